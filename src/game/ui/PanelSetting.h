#pragma once
// The settings: sound and vibration switches, each stored at once.
#include "game/ui/UIPanel.h"

namespace engine {
class Button;
}

namespace game {

class SwitchButton;

class PanelSetting : public UIPanel {
 public:
  static constexpr float kInitSwitchSeconds = 0.1f;
  static constexpr float kToggleSwitchSeconds = 0.25f;

  PanelSetting() : UIPanel(UIPanelType::PanelSetting) {}

  SwitchButton* btnSoundSwitch = nullptr;
  SwitchButton* btnVibrationSwitch = nullptr;
  engine::Button* btnSound = nullptr;
  engine::Button* btnVibration = nullptr;
  engine::Button* btnExit = nullptr;
  bool soundOn = true;
  bool vibrationOn = true;

  void InitData() override;
  void ChangeSoundStatus();
  void ChangeVibrationStatus();
  void ExitPanel();

 protected:
  void Awake() override;
};

}  // namespace game
