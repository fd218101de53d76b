#include "game/save/SettingDataSave.h"

#include "game/flow/GameManager.h"
#include "game/presentation/AudioManager.h"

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
  SaveData();  // a repaired record (see ReadStored) is written at once
}

void SettingDataSave::ChangeSoundStatus(bool on) {
  soundOn = on;
  if (GameManager* game = GameManager::Find(); game != nullptr && game->audioManager != nullptr)
    game->audioManager->ChangeMuteStatus(on);
  IsMarkChangeData();
  SaveData();
}

void SettingDataSave::ChangeVibrationStatus(bool on) {
  vibrationOn = on;
  IsMarkChangeData();
  SaveData();
}

}  // namespace game
