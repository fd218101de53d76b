#pragma once
// Stand-ins for the mode managers and scenes whose own issues come later: each records what the
// game manager asks of it, so the tests can check the order and count of those calls. Register
// them under their resource paths with ScopedPrefab for one test.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Prefabs.h"
#include "engine/core/World.h"
#include "engine/spatial/Camera.h"
#include "game/circulation/BodyPathType.h"
#include "game/dryer/OrganDryManager.h"
#include "game/flow/GameBoot.h"
#include "game/heartattack/HeartAttackManager.h"
#include "game/presentation/EndingManager.h"
#include "game/presentation/OpeningManager.h"
#include "game/repair/MiniGameMouseVirusManager.h"
#include "game/repair/MiniGameShootVirussManager.h"
#include "game/skeleton/SkeletonConstructManager.h"
#include "game/tutorial/TutorialManager.h"
#include "game/ui/UIPanel.h"

namespace game::testing {

// Every recorded call of the running test, in order ("dryer.Init", "opening.StartScene", ...).
inline std::vector<std::string>& Calls() {
  static std::vector<std::string> calls;
  return calls;
}
inline void Record(std::string call) { Calls().push_back(std::move(call)); }
inline int CountOf(const std::string& call) {
  int n = 0;
  for (const auto& c : Calls()) n += c == call ? 1 : 0;
  return n;
}

// Registers a prefab for the life of the object and puts back what was there before.
class ScopedPrefab {
 public:
  ScopedPrefab(std::string path, engine::PrefabFactory factory) : path_(std::move(path)) {
    RegisterGame();  // the game's own prefabs first, so a boot does not put them back over this one
    if (engine::Prefabs::Has(path_)) previous_ = engine::Prefabs::Get(path_);
    engine::Prefabs::Register(path_, std::move(factory));
  }
  ~ScopedPrefab() {
    if (previous_) engine::Prefabs::Register(path_, previous_);
    else engine::Prefabs::Unregister(path_);
  }
  ScopedPrefab(const ScopedPrefab&) = delete;
  ScopedPrefab& operator=(const ScopedPrefab&) = delete;

 private:
  std::string path_;
  engine::PrefabFactory previous_;
};

inline engine::Camera* MakeModeCamera(engine::Node& root, const char* name) {
  engine::Node& cam = root.CreateChild(name);
  cam.localPosition = {0.0f, 0.0f, -10.0f};
  cam.SetActive(false);
  return &cam.AddComponent<engine::Camera>();
}

class RecordingDryer : public OrganDryManager {
 public:
  void Init() override { Record("dryer.Init"); }
  void DeactiveMode() override { Record("dryer.DeactiveMode"); }
  void SetNewData() override { Record("dryer.SetNewData"); }
};

class RecordingSkeleton : public SkeletonConstructManager {
 public:
  void Init() override { Record("skeleton.Init"); }
  void DeactiveMode() override { Record("skeleton.DeactiveMode"); }
  void SetNewData() override { Record("skeleton.SetNewData"); }
};

class RecordingShooting : public MiniGameShootVirussManager {
 public:
  void InitViruss(BodyPathType bodyType) override { Record("shooting.InitViruss " + std::string(EnumName(bodyType))); }
};

class RecordingTapping : public MiniGameMouseVirusManager {
 public:
  void InitViruss(BodyPathType bodyType) override { Record("tapping.InitViruss " + std::string(EnumName(bodyType))); }
};

class RecordingHeartAttack : public HeartAttackManager {
 public:
  void StartHeartAttackMode() override { Record("heartAttack.Start"); }
};

class RecordingOpening : public OpeningManager {
 public:
  void StartScene() override { Record("opening.StartScene"); }
};

class RecordingEnding : public EndingManager {
 public:
  void StartScene() override { Record("ending.StartScene"); }
};

class FixedTutorial : public TutorialManager {
 public:
  std::vector<TutorialType> finished;
  bool CheckTutorialFinished(TutorialType type) const override {
    for (TutorialType t : finished)
      if (t == type) return true;
    return false;
  }
};

// A switch-mode panel that keeps its action until the test runs it (as the fade would).
class HeldSwitchPanel : public UIPanel {
 public:
  HeldSwitchPanel() : UIPanel(UIPanelType::PanelSwitchMode) {}
  static inline std::function<void()> held;
  void InitData(std::function<void()> actionCallBack) override { held = std::move(actionCallBack); }
};

// All mode managers registered, with cameras where the camera manager takes them.
struct ModeManagerPrefabs {
  ScopedPrefab dryer{OrganDryManager::kPrefab, [](engine::World&, engine::Node& root) {
                       root.AddComponent<RecordingDryer>().dryerCam = MakeModeCamera(root, "DryerCamera");
                     }};
  ScopedPrefab skeleton{SkeletonConstructManager::kPrefab, [](engine::World&, engine::Node& root) {
                          root.AddComponent<RecordingSkeleton>().skeletonCam = MakeModeCamera(root, "SkeletonCamera");
                        }};
  ScopedPrefab shooting{MiniGameShootVirussManager::kPrefab, [](engine::World&, engine::Node& root) {
                          root.AddComponent<RecordingShooting>().cameraMode = MakeModeCamera(root, "ShootingCamera");
                        }};
  ScopedPrefab tapping{MiniGameMouseVirusManager::kPrefab, [](engine::World&, engine::Node& root) {
                         root.AddComponent<RecordingTapping>().cameraMode = MakeModeCamera(root, "TappingCamera");
                       }};
  ScopedPrefab ending{EndingManager::kPrefab,
                      [](engine::World&, engine::Node& root) { root.AddComponent<RecordingEnding>(); }};
  ScopedPrefab opening{OpeningManager::kPrefab,
                       [](engine::World&, engine::Node& root) { root.AddComponent<RecordingOpening>(); }};

  ModeManagerPrefabs() { Calls().clear(); }
};

}  // namespace game::testing
