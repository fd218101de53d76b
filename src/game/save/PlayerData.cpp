#include "game/save/PlayerData.h"

namespace game {

void PlayerData::LoadData() {
  resourseSave.LoadData();
  organDryerSave.LoadData();
  bodyDataSave.LoadData();
  settingDataSave.LoadData();
  // TODO(save): GameManager::Instance().audioManager->PlayAudio() once the flow folder lands.
}

void PlayerData::OnUpdate(float deltaTime) { bodyDataSave.OnUpdate(deltaTime); }

void PlayerData::CheckFirstGame() { bodyDataSave.CheckFirstGame(); }

}  // namespace game
