#include "game/circulation/CirculationContext.h"

#include "engine/Log.h"
#include "engine/core/World.h"
#include "game/circulation/BodyDataSave.h"
#include "game/circulation/BodyManager.h"
#include "game/circulation/DrawLineManager.h"
#include "game/circulation/HeartPath.h"
#include "game/boosts/WatchADSManager.h"
#include "game/flow/GameManager.h"
#include "game/foundation/EventManager.h"
#include "game/heartattack/HeartAttackManager.h"
#include "game/presentation/AudioManager.h"
#include "game/presentation/CameraManager.h"
#include "game/save/ProfileManager.h"
#include "game/tutorial/TutorialManager.h"
#include "game/ui/PanelVeinConnector.h"
#include "game/ui/UIManager.h"

namespace game::circulation {

namespace {
GameManager* Game() { return GameManager::Find(); }
}  // namespace

BodyDataSave& Save() { return ProfileManager::Instance().playerData.bodyDataSave; }
const BodyDataConfig& BodyConfig() { return ProfileManager::Instance().dataConfig.bodyDataConfig; }
const UpgradeDataConfig& UpgradeConfig() { return ProfileManager::Instance().dataConfig.upgradeDataConfig; }

void Log(const std::string& line) { engine::Log::Info(line); }
void Trigger(EventName name) { EventManager::TriggerEvent(name); }
void Trigger(EventName name, const std::any& param) { EventManager::TriggerEvent(name, param); }

int RandomIndex(int n) {
  engine::World* world = engine::World::Current();
  return world ? world->random().Range(0, n) : 0;
}

SystemTime Now() {
  engine::World* world = engine::World::Current();
  return world ? world->services().Clock().Now() : std::chrono::system_clock::now();
}

std::chrono::minutes UtcOffset() {
  engine::World* world = engine::World::Current();
  return world ? world->services().Clock().UtcOffset() : std::chrono::minutes{0};
}

bool InMainMode() {
  GameManager* game = Game();
  return game == nullptr || game->GetPlayMode() == PlayMode::VeinConnector;
}

PanelVeinConnector* Hud() {
  UIManager* ui = UIManager::Find();
  return ui ? ui->panelVeinConnector : nullptr;
}

DrawLineManager* DrawLine() {
  GameManager* game = Game();
  if (game && game->drawLineManager) return game->drawLineManager;
  engine::World* world = engine::World::Current();
  return world ? world->Find<DrawLineManager>(true) : nullptr;
}

BodyManager* Body() {
  GameManager* game = Game();
  if (game && game->bodyManager) return game->bodyManager;
  engine::World* world = engine::World::Current();
  return world ? world->Find<BodyManager>(true) : nullptr;
}

HeartPath* Heart() {
  BodyManager* body = Body();
  return body ? body->heartPath : nullptr;
}

bool TutorialFinished(TutorialType type) {
  GameManager* game = Game();
  // Without a tutorial there is nothing to wait for.
  if (game == nullptr || game->tutorialManager == nullptr) return true;
  return game->tutorialManager->CheckTutorialFinished(type);
}

void PlaySound(SoundId id) {
  if (GameManager* game = Game(); game && game->audioManager) game->audioManager->PlaySoundEffect(id, 1.0f);
}

void PlayWarning() {
  if (GameManager* game = Game(); game && game->audioManager) game->audioManager->PlayWarningSource();
}

void SuccessVibration() {
  if (GameManager* game = Game()) game->SuccessVibration();
}

void SuccessWarning() {
  if (GameManager* game = Game()) game->SuccessWarning();
}

void BeginHeartAttack() {
  GameManager* game = Game();
  if (game == nullptr) return;
  if (game->GetPlayMode() == PlayMode::VeinConnector) {
    game->SwitchMode(PlayMode::HeartAttack);
  } else if (game->heartAttackManager) {
    game->heartAttackManager->needHeartAttack = true;
  }
}

void BodyComplete() {
  if (GameManager* game = Game()) game->BodyComplete();
}

void AddBodyPath(BodyPathType type) {
  if (GameManager* game = Game()) game->AddBodyPath(type);
  else Save().AddBodyPath(type);
}

void AddBloodForBodyPath(BodyPathType type, float amount) {
  if (GameManager* game = Game()) game->AddBloodForBodyPath(type, amount);
  else Save().AddBloodForBodyPath(type, amount);
}

void AddBloodCoin(glm::vec3 worldPoint, float amount) {
  if (GameManager* game = Game()) game->AddBloodCoin(worldPoint, amount);
  else Save().AddBloodCoin(amount);
}

void ShowVeinConnectorPanel() {
  if (UIManager* ui = UIManager::Find()) ui->ShowPanelVeinConnector();
}

void CloseVeinNeedFixPanel() {
  if (UIManager* ui = UIManager::Find()) ui->ClosePanelVeinNeedFix();
}

void ShowPanelUnlockOrgan(BodyPathType type) {
  if (UIManager* ui = UIManager::Find())
    ui->ShowPanelUnlockOrgan(ProfileManager::Instance().dataConfig.spriteDataConfig.GetBodyPartSprite(type));
}

void ZoomCameraToDefault() {
  if (GameManager* game = Game(); game && game->cameraManager) game->cameraManager->ZoomVeinCameraDefault();
}

void StopHeartAndDrops() {
  if (HeartPath* heart = Heart()) {
    heart->StopHeart();
    heart->StopAllBlood();
  }
}

void RebuildBody() {
  BodyManager* body = Body();
  if (body == nullptr) return;
  body->InitData();
  if (body->heartPath) body->heartPath->InitVeins();
}

void RemoveAllVirusMarkers() {
  if (HeartPath* heart = Heart()) heart->RemoveAllVeinNeedFix();
}

std::optional<float> AutoClickTimeLeft() {
  WatchADSManager* boosts = WatchADSManager::Find();
  if (boosts == nullptr) return std::nullopt;
  return boosts->GetTimeRemain(WatchVideoRewardType::AutoClick);
}

std::optional<float> DopingTimeLeft() {
  WatchADSManager* boosts = WatchADSManager::Find();
  if (boosts == nullptr) return std::nullopt;
  return boosts->GetTimeRemain(WatchVideoRewardType::Doping);
}

void AutoClickDone() {
  if (WatchADSManager* boosts = WatchADSManager::Find()) boosts->AutoClickDone();
}

void DopingDone() {
  if (WatchADSManager* boosts = WatchADSManager::Find()) boosts->DoPingDone();
}

}  // namespace game::circulation
