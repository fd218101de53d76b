#include "game/flow/GameBoot.h"

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "game/ads/AdsPrefabs.h"
#include "game/analytics/AnalyticsPrefabs.h"
#include "game/boosts/WatchADSManager.h"
#include "game/circulation/BodyManager.h"
#include "game/circulation/BodyScene.h"
#include "game/circulation/CirculationPrefabs.h"
#include "game/circulation/CirculationPrefabs.h"
#include "game/debug/PanelCheatControl.h"
#include "game/dryer/DryerPrefabs.h"
#include "game/dryer/DryerScene.h"
#include "game/circulation/DrawLineManager.h"
#include "game/flow/EventBusHost.h"
#include "game/flow/FPSLock.h"
#include "game/flow/GameManager.h"
#include "game/heartattack/HeartAttackManager.h"
#include "game/presentation/PushNotificationManager.h"
#include "game/heartattack/HeartAttackPrefabs.h"
#include "game/presentation/AudioManager.h"
#include "game/presentation/CameraManager.h"
#include "game/repair/RepairPrefabs.h"
#include "game/repair/RepairScene.h"
#include "game/save/DataConfig.h"
#include "game/save/ProfileManager.h"
#include "game/tutorial/TutorialManager.h"
#include "game/scenes/ScenePrefabs.h"
#include "game/skeleton/SkeletonPrefabs.h"
#include "game/skeleton/SkeletonScene.h"
#include "game/tutorial/TutorialPrefabs.h"
#include "game/ui/UIManager.h"
#include "game/ui/UiPrefabs.h"

namespace game {

void RegisterGame() {
  // Once per process: a test that puts its own prefab over a path keeps it across boots.
  static const bool registered = [] {
    EventBusHost::InstallResolver();
    // Each subsystem registers its prefabs here, one call per folder.
    RegisterCirculationPrefabs();
    RegisterUiPrefabs();
    RegisterHeartAttackPrefabs();
    RegisterDryerPrefabs();
    RegisterSkeletonPrefabs();
    RegisterTutorialPrefabs();
    RegisterScenePrefabs();
    RegisterAdsPrefabs();
    RegisterBoostPrefabs();
    RegisterRepairPrefabs();
    return true;
  }();
  (void)registered;
}

namespace {

// Builds `T` on a new node that stays inactive until the caller has set it up, so its Awake
// sees the finished set-up (as a scene loaded from the editor would).
template <class T>
T& MakeInactive(engine::World& world, const char* name, engine::Node* parent = nullptr) {
  engine::Node& node = world.CreateNode(name, parent);
  node.SetActive(false);
  return node.AddComponent<T>();
}

template <class T>
T* InstantiateIfRegistered(engine::World& world, const char* path, engine::Node* parent) {
  if (!world.HasPrefab(path)) return nullptr;
  return world.Instantiate(path, parent).GetComponentInChildren<T>(true);
}

}  // namespace

GameManager& BootGame(engine::World& world, const GameBootOptions& options) {
  RegisterGame();
  // Every asset first: a broken one stops the game here, before any scene object exists.
  DataConfig::Shared();
  CameraFramings::Shared();
  BodyScene::Shared();
  DryerScene::Shared();
  RepairScene::Shared();
  SkeletonScene::Shared();

  world.MakeCurrent();
  EventBusHost::Instance();
  // The ads kit comes before the game, as its listeners must be in place first.
  CreateAdsManager(world);
  CreateAnalyticsKit(world);

  // The game manager and the two presentation managers it holds, wired as the scene would be.
  GameManager& game = MakeInactive<GameManager>(world, GameManager::kSingletonName);
  engine::Node& gameNode = game.node();
  game.audioManager = &gameNode.CreateChild("AudioManager").AddComponent<AudioManager>();
  game.cameraManager = &gameNode.CreateChild("CameraManager").AddComponent<CameraManager>();
  gameNode.AddComponent<FPSLock>();
  gameNode.CreateChild(PushNotificationManager::kSingletonName).AddComponent<PushNotificationManager>();
  gameNode.SetActive(true);

  // Loading the records asks the game manager's audio manager to apply the sound setting, so
  // the profile comes after them.
  ProfileManager& profile = MakeInactive<ProfileManager>(world, ProfileManager::kSingletonName);
  profile.versionStatus = options.versionStatus;
  profile.node().SetActive(true);

  UIManager& uiManager = UIManager::Instance();
  // Test builds' cheats; in any other build the panel switches itself off as it is created.
  CreateCheatPanel(world, *uiManager.mainCanvas);

  if (BodyManager* body = InstantiateIfRegistered<BodyManager>(world, BodyManager::kPrefab, nullptr)) {
    game.bodyManager = body;
    game.drawLineManager = world.Find<DrawLineManager>(true);
  }
  game.tutorialManager = InstantiateIfRegistered<TutorialManager>(world, TutorialManager::kPrefab, nullptr);
  game.heartAttackManager = InstantiateIfRegistered<HeartAttackManager>(world, HeartAttackManager::kPrefab, nullptr);
  game.watchADSManager = InstantiateIfRegistered<WatchADSManager>(world, WatchADSManager::kPrefab, nullptr);
  return game;
}

}  // namespace game
