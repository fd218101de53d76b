#include "game/heartattack/HeartAttackManager.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "game/circulation/BodyDataConfig.h"
#include "game/circulation/BodyManager.h"
#include "game/circulation/HeartPath.h"
#include "game/flow/GameManager.h"
#include "game/heartattack/PanelHeartAttack.h"
#include "game/heartattack/ShockStick.h"
#include "game/presentation/AudioManager.h"
#include "game/presentation/SoundId.h"
#include "game/save/ProfileManager.h"
#include "game/ui/UIManager.h"

namespace game {

namespace {

const HeartAttackData& Data() { return ProfileManager::Instance().dataConfig.bodyDataConfig.heartAttackData; }

int PointsOf(ShockStatus status) {
  const HeartAttackData& d = Data();
  switch (status) {
    case ShockStatus::Perfect: return d.perfectShockPoint;
    case ShockStatus::Good: return d.goodShockPoint;
    case ShockStatus::Bad: return d.badShockPoint;
    case ShockStatus::Worst: return d.worstShockPoint;
    case ShockStatus::None: return 0;
  }
  return 0;
}

}  // namespace

void HeartAttackManager::Awake() {
  if (shockStictObj != nullptr) shockStictObj->SetActive(false);
  shockPointRequire = Data().shockPointRequire;
}

HeartPath* HeartAttackManager::Heart() {
  GameManager* game = GameManager::Find();
  if (game == nullptr || game->bodyManager == nullptr) return nullptr;
  return game->bodyManager->heartPath;
}

PanelHeartAttack* HeartAttackManager::Panel() {
  if (panelHeartAttack == nullptr)
    panelHeartAttack = UIManager::Instance().GetPanelComponent<PanelHeartAttack>(UIPanelType::PanelHeartAttack);
  return panelHeartAttack;
}

void HeartAttackManager::StartHeartAttackMode() {
  needHeartAttack = false;
  if (shockStictObj != nullptr) shockStictObj->SetActive(true);
  currentShockPoint = 0;
}

void HeartAttackManager::OnShock(ShockStatus shockStatus) {
  if (shockStatus == ShockStatus::None) currentShockPoint = 0;
  else currentShockPoint += PointsOf(shockStatus);
  if (shockStick != nullptr) shockStick->OnShock();
  world().DelayedCall(kRechargeSeconds, [this] { Recharge(); }).SetLink(node());
}

void HeartAttackManager::Recharge() {
  GameManager* game = GameManager::Find();
  if (game != nullptr && game->audioManager != nullptr) game->audioManager->PlaySoundEffect(SoundId::SFX_HeartBeat, 1.0f);

  const bool restarted = currentShockPoint >= shockPointRequire;
  HeartPath* heart = Heart();
  if (heart != nullptr) {
    const float require = static_cast<float>(std::max(shockPointRequire, 1));
    heart->ChangeMaterial(std::min(static_cast<float>(currentShockPoint) / require, 1.0f));
    if (!restarted) {
      world().DelayedCall(kFillDropSeconds, [] {
        if (HeartPath* h = Heart()) h->ChangeMaterial(0.0f);
      }).SetLink(node());
    }
    heart->DoAnimShake();
  }

  PanelHeartAttack* panel = Panel();
  if (panel != nullptr) panel->OnChangeProcess(static_cast<float>(currentShockPoint));
  if (!restarted) {
    if (panel != nullptr) {
      panel->OnRechargeShock();
      panel->OnChangeProcess(static_cast<float>(currentShockPoint));
    }
    return;
  }
  if (heart != nullptr) heart->RestartHeart();
  world().DelayedCall(kEndSeconds, [this] { EndMode(); }).SetLink(node());
}

void HeartAttackManager::EndMode() {
  if (shockStictObj != nullptr) shockStictObj->SetActive(false);
  if (PanelHeartAttack* panel = Panel()) panel->OnClose();
  if (HeartPath* heart = Heart()) heart->bloodCount = heart->bloodCountSetting;
  if (GameManager* game = GameManager::Find()) game->SwitchMode(PlayMode::VeinConnector);
}

}  // namespace game
