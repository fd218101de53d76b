#include "game/save/SettingDataSave.h"

namespace game {

void SettingDataSave::LoadData() {
  SetStringSave(kKey);
  SettingDataSave stored;
  if (!ReadStored(*this, stored)) {
    soundOn = true;
    vibrationOn = true;
    IsMarkChangeData();
    SaveData();
    return;
  }
  RestoreFields(*this, stored, {"soundOn", "vibrationOn"});
}

void SettingDataSave::ChangeSoundStatus(bool on) {
  soundOn = on;
  // TODO(save): AudioManager::ChangeMuteStatus(on) through GameManager's audioManager, once
  // the flow folder provides them.
  IsMarkChangeData();
  SaveData();
}

void SettingDataSave::ChangeVibrationStatus(bool on) {
  vibrationOn = on;
  IsMarkChangeData();
  SaveData();
}

}  // namespace game
