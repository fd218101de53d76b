#include "game/flow/GameManager.h"

#include <algorithm>
#include <string>

#include "engine/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/services/Haptics.h"
#include "game/circulation/BodyDataSave.h"
#include "game/circulation/BodyManager.h"
#include "game/circulation/DrawLineManager.h"
#include "game/circulation/HeartPath.h"
#include "game/dryer/OrganDryManager.h"
#include "game/foundation/BigNumber.h"
#include "game/foundation/EventManager.h"
#include "game/heartattack/HeartAttackManager.h"
#include "game/presentation/AudioManager.h"
#include "game/presentation/CameraManager.h"
#include "game/presentation/EndingManager.h"
#include "game/presentation/OpeningManager.h"
#include "game/repair/MiniGameMouseVirusManager.h"
#include "game/repair/MiniGameShootVirussManager.h"
#include "game/save/ProfileManager.h"
#include "game/skeleton/SkeletonConstructManager.h"
#include "game/tutorial/TutorialManager.h"
#include "game/ui/PanelVeinConnector.h"
#include "game/ui/UIManager.h"

namespace game {

namespace {

PanelVeinConnector* Hud() {
  UIManager* ui = UIManager::Find();
  return ui != nullptr ? ui->panelVeinConnector : nullptr;
}

}  // namespace

// ---------------------------------------------------------------- lifecycle

void GameManager::Awake() {
  Singleton<GameManager>::Awake();
  BindSceneReferences();
}

void GameManager::Start() {
  // The scene is complete now: pick up what was made after this component.
  BindSceneReferences();
  world().time().sleepTimeout = engine::kSleepNeverSleep;
  StartRoutine(StartUp());
}

void GameManager::Update() {
  // The debug key ends the playthrough at once, so it is a tester's tool only: in a player's
  // build a stray key press must not throw away a whole playthrough.
  if (world().input().KeyDown("s") && ProfileManager::Instance().IsShowDebug()) ShowEndGame();
}

void GameManager::BindSceneReferences() {
  engine::World& w = world();
  if (cameraManager == nullptr) cameraManager = w.Find<CameraManager>(true);
  if (audioManager == nullptr) audioManager = w.Find<AudioManager>(true);
  if (tutorialManager == nullptr) tutorialManager = w.Find<TutorialManager>(true);
  if (bodyManager == nullptr) bodyManager = w.Find<BodyManager>(true);
  if (drawLineManager == nullptr) drawLineManager = w.Find<DrawLineManager>(true);
  if (heartAttackManager == nullptr) heartAttackManager = w.Find<HeartAttackManager>(true);
}

engine::Routine GameManager::StartUp() {
  co_await engine::NextFrame{};
  SwitchMode(PlayMode::VeinConnector);
  if (bodyManager != nullptr) bodyManager->InitData();
  co_await engine::NextFrame{};
  // Visiting each side mode once brings its manager and panel to life from the start.
  SwitchMode(PlayMode::OrganDryer);
  co_await engine::NextFrame{};
  SwitchMode(PlayMode::SkeletonConstructor);
  co_await engine::NextFrame{};
  SwitchMode(PlayMode::VeinConnector);
  co_await engine::NextFrame{};
  if (bodyManager != nullptr && bodyManager->heartPath != nullptr) bodyManager->heartPath->InitVeins();
  CheckFirstPlayGame();
  startUpDone_ = true;
}

void GameManager::CheckFirstPlayGame() {
  PlayerData& data = ProfileManager::Instance().playerData;
  if (!data.resourseSave.firstGame) {
    inited = true;
    // The heart may have stopped in its first beat just now (InitVeins): then the heart attack
    // is the first screen, with its camera and music, and the main mode waits for its end.
    SwitchMode(playMode == PlayMode::HeartAttack ? PlayMode::HeartAttack : PlayMode::VeinConnector);
    return;
  }
  data.CheckFirstGame();
  data.resourseSave.PlayFirstGame();
  OpeningManager* opening = GetOpeningManager();
  if (cameraManager != nullptr) cameraManager->TurnOffAllCamera();
  UIManager::Instance().ClosePanelVeinConnector();
  if (opening != nullptr) {
    opening->StartScene();
  } else {
    // Without an opening scene the first run goes straight to play, as the opening would.
    BackToMainGame();
  }
}

// ---------------------------------------------------------------- modes

void GameManager::SwitchMode(PlayMode mode) {
  if (organDryManager != nullptr) organDryManager->DeactiveMode();
  if (skeletonConstructManager != nullptr) skeletonConstructManager->DeactiveMode();
  playMode = mode;

  switch (mode) {
    case PlayMode::VeinConnector:
      EnterMainMode();
      if (bodyManager != nullptr) bodyManager->CheckOnUnlock();
      if (heartAttackManager != nullptr && heartAttackManager->needHeartAttack) {
        SwitchMode(PlayMode::HeartAttack);
        return;
      }
      EventManager::TriggerEvent(EventName::ChangePlayModeToVeinConnect);
      // Pop-ups that opened during a heart attack waited for this.
      UIManager::Instance().ShowHeldPopUp();
      break;
    case PlayMode::OrganDryer:
      if (OrganDryManager* dryer = GetOrganDryManager()) dryer->Init();
      UIManager::Instance().ShowPanelOrganDryer();
      break;
    case PlayMode::SkeletonConstructor:
      if (SkeletonConstructManager* skeleton = GetSkeletonConstructManager()) skeleton->Init();
      UIManager::Instance().ShowPanelSkeletonConstructor();
      break;
    case PlayMode::HeartAttack:
      if (heartAttackManager != nullptr) heartAttackManager->node().SetActive(true);
      if (bodyManager != nullptr) bodyManager->node().SetActive(true);
      if (heartAttackManager != nullptr) heartAttackManager->StartHeartAttackMode();
      else LogMissingOnce("HeartAttackManager");
      UIManager::Instance().ShowPanelHeartAttack();
      break;
    case PlayMode::MiniGameShooting:
      DrawMiniGame();
      if (audioManager != nullptr) audioManager->PlayBGAudio(PlayMode::MiniGameShooting, 1.0f);
      // The camera moves when the switch-mode panel runs its action; the laser is the game's.
      return;
    case PlayMode::MuscleConstructor:
      break;
  }

  if (inited) {
    SwitchCameraFor(mode);
    if (audioManager != nullptr) audioManager->PlayBGAudio(mode, 1.0f);
  }
  if (playMode != PlayMode::SkeletonConstructor && audioManager != nullptr) audioManager->StopLaszerSource();
}

void GameManager::EnterMainMode() {
  UIManager& ui = UIManager::Instance();
  ui.ShowPanelVeinConnector();
  if (Body().IsOnVeinNeedFix()) ui.ShowPanelVeinNeedFix();
  if (ui.panelVeinConnector != nullptr) ui.panelVeinConnector->CallOnLoadMode();
  if (bodyManager != nullptr) bodyManager->node().SetActive(true);
  if (heartAttackManager != nullptr) heartAttackManager->node().SetActive(true);
}

void GameManager::SwitchCameraFor(PlayMode mode) {
  if (cameraManager == nullptr) return;
  switch (mode) {
    case PlayMode::VeinConnector: cameraManager->SwitchCamToVeinMode(); break;
    case PlayMode::OrganDryer: cameraManager->SwitchCamToDryMode(); break;
    case PlayMode::SkeletonConstructor: cameraManager->SwitchCamToSkeletonMode(); break;
    case PlayMode::HeartAttack: cameraManager->SwitchCamToHeartMode(); break;
    case PlayMode::MiniGameShooting: cameraManager->SwitchCamToMiniGame(); break;
    case PlayMode::MuscleConstructor: break;  // keeps whatever camera was on
  }
}

void GameManager::BackToMainGame() {
  inited = true;
  SwitchMode(PlayMode::VeinConnector);
}

void GameManager::PlayNewGame() { SwitchMode(PlayMode::VeinConnector); }

void GameManager::DrawMiniGame() {
  miniGameMode = world().random().Range(0, 2);
  engine::Log::Info(std::to_string(miniGameMode));
  if (miniGameMode == 1)
    UIManager::Instance().ShowPanelSwitchMode([this] { ActiveMiniGameMouseMode(); });
  else
    UIManager::Instance().ShowPanelSwitchMode([this] { ActiveMiniGameShootingMode(); });
}

void GameManager::ActiveMiniGameMouseMode() {
  MiniGameMouseVirusManager* game = GetMiniGameMouseVirusManager();
  if (game == nullptr) return;
  if (cameraManager != nullptr) cameraManager->SwitchCamToMiniGame();
  game->InitViruss(currentBodyType);
}

void GameManager::ActiveMiniGameShootingMode() {
  MiniGameShootVirussManager* game = GetMiniGameShootVirussManager();
  if (game == nullptr) return;
  if (cameraManager != nullptr) cameraManager->SwitchCamToMiniGame();
  game->InitViruss(currentBodyType);
}

// ---------------------------------------------------------------- lazily created managers

void GameManager::LogMissingOnce(const std::string& what) {
  if (std::find(missingLogged_.begin(), missingLogged_.end(), what) != missingLogged_.end()) return;
  missingLogged_.push_back(what);
  engine::Log::Info("GameManager: no " + what + " in this build; skipped");
}

template <class M>
M* GameManager::ObtainLazy(M*& field, const char* path) {
  if (field != nullptr) {
    field->node().SetActive(true);
    return field;
  }
  if (!world().HasPrefab(path) || std::find(missingLogged_.begin(), missingLogged_.end(), path) != missingLogged_.end()) {
    LogMissingOnce(path);
    return nullptr;
  }
  engine::Node& made = world().Instantiate(path, &node());
  field = made.GetComponentInChildren<M>(true);
  if (field == nullptr) {
    // A prefab without its manager is an authoring fault: say so once and keep playing.
    engine::Log::Error(std::string("GameManager: prefab \"") + path + "\" carries no manager component");
    missingLogged_.push_back(path);
    made.Destroy();
  }
  return field;
}

OpeningManager* GameManager::GetOpeningManager() { return ObtainLazy(openingManager, OpeningManager::kPrefab); }
EndingManager* GameManager::GetEndingManager() { return ObtainLazy(endingManager, EndingManager::kPrefab); }
OrganDryManager* GameManager::GetOrganDryManager() { return ObtainLazy(organDryManager, OrganDryManager::kPrefab); }
SkeletonConstructManager* GameManager::GetSkeletonConstructManager() {
  return ObtainLazy(skeletonConstructManager, SkeletonConstructManager::kPrefab);
}
MiniGameMouseVirusManager* GameManager::GetMiniGameMouseVirusManager() {
  return ObtainLazy(miniGameMouseVirusManager, MiniGameMouseVirusManager::kPrefab);
}
MiniGameShootVirussManager* GameManager::GetMiniGameShootVirussManager() {
  return ObtainLazy(miniGameShootVirussManager, MiniGameShootVirussManager::kPrefab);
}

// ---------------------------------------------------------------- end of a playthrough

void GameManager::CheckEndGame() {
  const PlayerData& data = ProfileManager::Instance().playerData;
  if (data.skeletonConstructSave.completed && data.bodyDataSave.isComplete) ShowEndGame();
}

void GameManager::ShowEndGame() {
  EndingManager* ending = GetEndingManager();
  if (cameraManager != nullptr) cameraManager->TurnOffAllCamera();
  UIManager::Instance().CloseAllPopUp(false);
  if (ending != nullptr) ending->StartScene();
  SetNewGamePlusData();
  // Without an ending scene the next playthrough starts at once, as the ending would start it.
  if (ending == nullptr) PlayNewGame();
}

void GameManager::SetNewGamePlusData() {
  // Each record starts afresh even in a build without its mode's scene.
  if (skeletonConstructManager != nullptr) skeletonConstructManager->SetNewData();
  else ProfileManager::Instance().playerData.skeletonConstructSave.SetNewData();
  if (organDryManager != nullptr) organDryManager->SetNewData();
  else ProfileManager::Instance().playerData.organDryerSave.SetNewData();
  if (bodyManager != nullptr) bodyManager->SetNewData();
}

bool GameManager::CheckAbleToClaimBodyComplete() { return Body().CheckAbleToClaimBodyComplete(); }

void GameManager::ClaimBodyComplete() {
  Body().ClaimBodyComplete();
  CheckEndGame();
}

void GameManager::BodyComplete() {
  if (playMode != PlayMode::VeinConnector) return;
  if (PanelVeinConnector* hud = Hud()) hud->ShowPopupComplete();
}

// ---------------------------------------------------------------- economy

BodyDataSave& GameManager::Body() { return ProfileManager::Instance().playerData.bodyDataSave; }

void GameManager::LevelUpVein() { Body().LevelUpVeinLevel(); }
void GameManager::LevelUpBloodCount() { Body().LevelUpBloodCount(); }
void GameManager::LevelUpProfit() { Body().LevelUpProfit(); }
void GameManager::AddProfit(float income) { Body().AddProfitAmount(income); }

void GameManager::AddBloodCoin(glm::vec3 pointSpawnEffect, float amount) {
  if (PanelVeinConnector* hud = Hud()) hud->AddBloodEffect(pointSpawnEffect, amount);
  Body().AddBloodCoin(amount);
}

void GameManager::ConsumeBloodCoin(float amount) { Body().ConsumeBloodCoin(amount); }

bool GameManager::IsEnoughCoin(float coinCheck) { return Body().bloodCoin.IsBigger(BigNumber(coinCheck)); }

void GameManager::AddBodyPath(BodyPathType bodyPathType) { Body().AddBodyPath(bodyPathType); }

void GameManager::AddBloodForBodyPath(BodyPathType bodyPathTarget, float bloodCoinAdd) {
  Body().AddBloodForBodyPath(bodyPathTarget, bloodCoinAdd);
}

bool GameManager::OnAddVein(BodyPathType bodyPathType) {
  if (bodyManager == nullptr || !bodyManager->CheckBodyPathAbleToAddVein(bodyPathType)) return false;
  Body().AddVens(bodyPathType);
  if (bodyManager->heartPath != nullptr) bodyManager->heartPath->AddVeins(bodyPathType, 1);
  return true;
}

void GameManager::OnMerge() {
  const BodyPathType merged = Body().OnMerge();
  if (merged == BodyPathType::None) return;
  if (bodyManager != nullptr && bodyManager->heartPath != nullptr)
    bodyManager->heartPath->OnMerge(merged, Body().bestLevelMerge);
}

void GameManager::OnAutoClick() {
  if (bodyManager != nullptr) bodyManager->OnAutoClick();
}

void GameManager::OnDoping() {
  BodyManager* body = bodyManager;
  auto burst = [body] {
    if (body != nullptr) body->OnDopoing();
  };
  if (cameraManager != nullptr) cameraManager->ZoomVeinCamera(kDopingZoomSize, kDopingZoomSeconds, burst);
  else burst();
  UIManager::Instance().ClosePanelVeinConnector();
}

// ---------------------------------------------------------------- haptics and ads

void GameManager::PlayHaptic(const char* pattern) {
  if (!ProfileManager::Instance().playerData.settingDataSave.vibrationOn) return;
  engine::IHaptics& haptics = vibrationManager != nullptr ? *vibrationManager : world().services().Haptics();
  haptics.Play(pattern);
}

void GameManager::SuccessVibration() { PlayHaptic("success"); }
void GameManager::SuccessWarning() { PlayHaptic("warning"); }
void GameManager::NoticeVibration() { PlayHaptic("failure"); }

bool GameManager::GoodToShowInter() {
  if (ProfileManager::Instance().playerData.resourseSave.noAds) return false;
  // Without the tutorial nothing counts as finished, so no interstitial interrupts the player.
  return tutorialManager != nullptr && tutorialManager->CheckTutorialFinished(TutorialType::DryOrgan2);
}

}  // namespace game
