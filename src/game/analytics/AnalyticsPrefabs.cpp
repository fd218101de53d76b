/*
 * Builds the analytics managers, each on a node of its own named after its singleton.
 */
#include "game/analytics/AnalyticsPrefabs.h"

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "game/analytics/ZunoAnalyticsManager.h"
#include "game/analytics/ZunoAppsflyerManager.h"
#include "game/analytics/ZunoFirebaseManager.h"

namespace game {

void CreateAnalyticsKit(engine::World& world) {
  // ZunoFirebaseManager is created last, so finding it means the whole kit was already built, and
  // a second call adds nothing. Keep it last if managers are added.
  if (ZunoFirebaseManager::Find() != nullptr) return;
  world.CreateNode(FacebookManager::kSingletonName).AddComponent<FacebookManager>();
  world.CreateNode(ZunoAnalyticsManager::kSingletonName).AddComponent<ZunoAnalyticsManager>();
  world.CreateNode(ZunoAppsflyerManager::kSingletonName).AddComponent<ZunoAppsflyerManager>();
  world.CreateNode(FirebaseDataManager::kSingletonName).AddComponent<FirebaseDataManager>();
  world.CreateNode(ZunoFirebaseManager::kSingletonName).AddComponent<ZunoFirebaseManager>();
}

}  // namespace game
