#include "game/save/PlayerData.h"

#include "game/flow/GameManager.h"
#include "game/presentation/AudioManager.h"

namespace game {

void PlayerData::LoadData() {
  aLManagerAndSave.LoadData();
  resourseSave.LoadData();
  tutorialSave.LoadData();
  organDryerSave.LoadData();
  bodyDataSave.LoadData();
  skeletonConstructSave.LoadData();
  settingDataSave.LoadData();
  // Found, never created: loading the saves must not build a game manager of its own. The boot
  // makes the game manager and its audio manager before the profile manager.
  if (GameManager* game = GameManager::Find(); game != nullptr && game->audioManager != nullptr)
    game->audioManager->PlayAudio();
}

void PlayerData::OnUpdate(float deltaTime) {
  bodyDataSave.OnUpdate(deltaTime);
  aLManagerAndSave.OnUpdate(deltaTime);
}

void PlayerData::CheckFirstGame() {
  aLManagerAndSave.CheckFirstGame();
  bodyDataSave.CheckFirstGame();
}

}  // namespace game
