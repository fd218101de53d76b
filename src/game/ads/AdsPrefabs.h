#pragma once
namespace engine {
class World;
}

namespace game {

// Registers "Prefabs/Manager/AdsManager": the ads facade with one mediation controller serving
// all three kinds, keyed from the ads service's settings. The game's boot calls it once.
void RegisterAdsPrefabs();

// Builds the ads facade, and the app-open ads beside it, when its prefab is registered (the boot does it first of the scene's
// managers, as the ads kit runs ahead of the game).
void CreateAdsManager(engine::World& world);

}  // namespace game
