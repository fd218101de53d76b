#include "game/repair/VeinNeedFix.h"

#include <cmath>
#include <unordered_set>

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/spatial/SplineFollower.h"
#include "game/flow/GameManager.h"
#include "game/ui/UIManager.h"

namespace game {

namespace {

std::unordered_set<const VeinNeedFix*>& Live() {
  static std::unordered_set<const VeinNeedFix*> live;
  return live;
}

}  // namespace

bool VeinNeedFix::IsAlive(const VeinNeedFix* marker) {
  return marker != nullptr && Live().count(marker) > 0 && !marker->IsDestroying();
}

void VeinNeedFix::Awake() { Live().insert(this); }

void VeinNeedFix::OnDestroy() {
  settle_.Kill();
  Live().erase(this);
}

void VeinNeedFix::SetSpline(engine::SplineContainer* curve, BodyPathType type, int indexVeinNeedFix) {
  follower_ = GetComponent<engine::SplineFollower>();
  if (follower_ != nullptr) {
    follower_->SetContainer(curve);
    follower_->SetEnabled(true);
  }
  bodyType = type;
  myIndex = indexVeinNeedFix;
  // The veins of one path lie close together: markers after the first start further along and
  // every other one crawls the other way, so they read as several viruses, not one.
  timeOnSpline = minTime + std::fmod(kPhaseStep * static_cast<float>(indexVeinNeedFix), maxTime - minTime);
  onMinus = indexVeinNeedFix % 2 == 1;
  crawling_ = false;
  settle_.Kill();
  buttonAsked_ = false;
  settle_ = world().DelayedCall(kSettleSeconds, [this] {
    if (follower_ != nullptr) follower_->SetTime(timeOnSpline);
    crawling_ = true;
    AskForButton();
  });
  settle_.SetLink(node());
}

void VeinNeedFix::AskForButton() {
  // One button per path, beside its first marker. Outside the main mode the panel adds none, so
  // a marker laid just before the player left asks again when the main mode is back.
  if (myIndex != 0 || buttonAsked_) return;
  const GameManager* game = GameManager::Find();
  if (game == nullptr || game->GetPlayMode() != PlayMode::VeinConnector) return;
  buttonAsked_ = true;
  UIManager::Instance().ShowPanelVeinNeedFix(&node(), bodyType);
}

void VeinNeedFix::Update() {
  if (!crawling_) return;
  AskForButton();
  if (timeOnSpline <= minTime) onMinus = false;
  if (timeOnSpline >= maxTime) onMinus = true;
  const float step = speed * world().time().deltaTime;
  timeOnSpline += onMinus ? -step : step;
  if (follower_ != nullptr) follower_->SetTime(timeOnSpline);
}

}  // namespace game
