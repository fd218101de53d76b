#pragma once
// The hub of the running game: owns the play mode and is the only place that switches it, runs
// the start-up routine that brings every mode's scene objects to life once, decides between the
// first-run opening and normal play, ends a playthrough, and is the entry point through which the
// HUD, the bot and the drops change the circulation economy. It keeps no economy state: every
// amount lives in the circulation record.
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/anim/Routine.h"
#include "game/circulation/BodyPathType.h"
#include "game/flow/PlayMode.h"
#include "game/flow/Singleton.h"

namespace engine {
class IHaptics;
class Node;
}  // namespace engine

namespace game {

class AudioManager;
class BodyDataSave;
class BodyManager;
class CameraManager;
class DrawLineManager;
class EndingManager;
class HeartAttackManager;
class MiniGameMouseVirusManager;
class MiniGameShootVirussManager;
class OpeningManager;
class OrganDryManager;
class SkeletonConstructManager;
class TutorialManager;
class WatchADSManager;

class GameManager : public Singleton<GameManager> {
 public:
  static constexpr const char* kSingletonName = "GameManager";
  // The zoom of the doping boost.
  static constexpr float kDopingZoomSize = 3.0f;
  static constexpr float kDopingZoomSeconds = 0.25f;

  // --- fields, in the order the scene declares them ---
  PlayMode playMode = PlayMode::VeinConnector;
  CameraManager* cameraManager = nullptr;
  AudioManager* audioManager = nullptr;
  TutorialManager* tutorialManager = nullptr;
  OpeningManager* openingManager = nullptr;          // created on first use
  EndingManager* endingManager = nullptr;            // created on first use
  OrganDryManager* organDryManager = nullptr;        // created on first use
  BodyManager* bodyManager = nullptr;
  DrawLineManager* drawLineManager = nullptr;
  HeartAttackManager* heartAttackManager = nullptr;  // may be empty
  MiniGameShootVirussManager* miniGameShootVirussManager = nullptr;  // created on first use
  // The mini-game drawn last: 0 = shooting, 1 = tapping.
  int miniGameMode = 0;
  SkeletonConstructManager* skeletonConstructManager = nullptr;      // created on first use
  MiniGameMouseVirusManager* miniGameMouseVirusManager = nullptr;    // created on first use
  WatchADSManager* watchADSManager = nullptr;
  // The haptics player; the World's haptics service when left empty.
  engine::IHaptics* vibrationManager = nullptr;
  // False until the first regular entry into the main mode (after start-up, or after the
  // opening); while false, switches move neither the cameras nor the music.
  bool inited = false;
  // The organ path whose broken veins the next mini-game repairs.
  BodyPathType currentBodyType = BodyPathType::None;

  // --- mode control ---
  void SwitchMode(PlayMode mode);
  PlayMode GetPlayMode() const { return playMode; }
  // The opening scene ended.
  void BackToMainGame();
  // The ending scene ended.
  void PlayNewGame();
  void SetCurrentVeinNeedFixID(BodyPathType bodyType) { currentBodyType = bodyType; }
  // The actions the switch-mode panel runs once its fade covers the screen.
  void ActiveMiniGameMouseMode();
  void ActiveMiniGameShootingMode();

  // --- start-up ---
  void CheckFirstPlayGame();
  // The start-up routine has run to its end.
  bool StartUpDone() const { return startUpDone_; }

  // --- end of a playthrough ---
  void CheckEndGame();
  void ShowEndGame();
  void SetNewGamePlusData();
  bool CheckAbleToClaimBodyComplete();
  void ClaimBodyComplete();
  // The circulation record filled its last organ.
  void BodyComplete();

  // --- economy entry points (forwarded to the circulation record) ---
  void LevelUpVein();
  void LevelUpBloodCount();
  void LevelUpProfit();
  void AddProfit(float income);
  // Shows the HUD's coin effect at the world point, then adds the coin.
  void AddBloodCoin(glm::vec3 pointSpawnEffect, float amount);
  void ConsumeBloodCoin(float amount);
  bool IsEnoughCoin(float coinCheck);
  void AddBodyPath(BodyPathType bodyPathType);
  void AddBloodForBodyPath(BodyPathType bodyPathTarget, float bloodCoinAdd);
  // Adds a vein to the path when it can take one; returns whether it could.
  bool OnAddVein(BodyPathType bodyPathType);
  void OnMerge();
  void OnAutoClick();
  void OnDoping();

  // --- haptics, each only with vibration on in the settings ---
  void SuccessVibration();
  void SuccessWarning();
  void NoticeVibration();

  // --- ads ---
  // Whether an interstitial may be shown now.
  bool GoodToShowInter();

  // --- lazily created managers: the existing one re-activated, else built from its resource
  // under this node; nullptr while no prefab is registered there (logged once per path) ---
  OpeningManager* GetOpeningManager();
  EndingManager* GetEndingManager();
  OrganDryManager* GetOrganDryManager();
  SkeletonConstructManager* GetSkeletonConstructManager();
  MiniGameMouseVirusManager* GetMiniGameMouseVirusManager();
  MiniGameShootVirussManager* GetMiniGameShootVirussManager();

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  engine::Routine StartUp();
  void EnterMainMode();
  void SwitchCameraFor(PlayMode mode);
  void DrawMiniGame();
  void PlayHaptic(const char* pattern);
  BodyDataSave& Body();
  // Resolves the scene references left empty by the scene.
  void BindSceneReferences();
  template <class M>
  M* ObtainLazy(M*& field, const char* path);
  void LogMissingOnce(const std::string& what);

  bool startUpDone_ = false;
  std::vector<std::string> missingLogged_;
};

}  // namespace game
