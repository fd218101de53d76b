#include "game/save/ProfileManager.h"

#include "engine/core/World.h"

namespace game {

void ProfileManager::Awake() {
  Singleton<ProfileManager>::Awake();
  // The records' first-run set-up reads the configuration, so it is in place before they load.
  dataConfig = DataConfig::Shared();
  playerData.LoadData();
}

void ProfileManager::Update() { playerData.OnUpdate(world().time().deltaTime); }

}  // namespace game
