#include "game/save/ResourseSave.h"

namespace game {

void ResourseSave::LoadData() {
  SetStringSave(kKey);
  ResourseSave stored;
  if (!ReadStored(*this, stored)) {
    firstGame = true;
    IsMarkChangeData();
    SaveData();
    return;
  }
  RestoreFields(*this, stored, {"firstGame", "noAds"});
  SaveData();  // a repaired record (see ReadStored) is written at once
}

void ResourseSave::PlayFirstGame() {
  firstGame = false;
  IsMarkChangeData();
  SaveData();
}

void ResourseSave::GetNoAds() {
  noAds = true;
  IsMarkChangeData();
  SaveData();
}

}  // namespace game
