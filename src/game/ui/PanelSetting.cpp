#include "game/ui/PanelSetting.h"

#include "game/save/ProfileManager.h"
#include "game/ui/SwitchButton.h"
#include "game/ui/UIManager.h"
#include "game/ui/Widgets.h"

namespace game {

namespace {
SettingDataSave& Settings() { return ProfileManager::Instance().playerData.settingDataSave; }
}  // namespace

void PanelSetting::Awake() {
  UIPanel::Awake();
  ui::OnClick(btnSound, [this] { ChangeSoundStatus(); });
  ui::OnClick(btnVibration, [this] { ChangeVibrationStatus(); });
  ui::OnClick(btnExit, [this] { ExitPanel(); });
  InitData();
}

void PanelSetting::InitData() {
  soundOn = Settings().soundOn;
  vibrationOn = Settings().vibrationOn;
  if (btnSoundSwitch != nullptr) btnSoundSwitch->SetActive(soundOn, kInitSwitchSeconds);
  if (btnVibrationSwitch != nullptr) btnVibrationSwitch->SetActive(vibrationOn, kInitSwitchSeconds);
}

void PanelSetting::ChangeSoundStatus() {
  soundOn = !soundOn;
  Settings().ChangeSoundStatus(soundOn);
  if (btnSoundSwitch != nullptr) btnSoundSwitch->SetActive(soundOn, kToggleSwitchSeconds);
}

void PanelSetting::ChangeVibrationStatus() {
  vibrationOn = !vibrationOn;
  Settings().ChangeVibrationStatus(vibrationOn);
  if (btnVibrationSwitch != nullptr) btnVibrationSwitch->SetActive(vibrationOn, kToggleSwitchSeconds);
}

void PanelSetting::ExitPanel() { UIManager::Instance().ClosePanelSetting(); }

}  // namespace game
