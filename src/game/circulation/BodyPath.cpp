#include "game/circulation/BodyPath.h"

#include <cmath>

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "game/circulation/BodyDataConfig.h"
#include "game/circulation/BodyDataSave.h"
#include "game/circulation/CirculationContext.h"
#include "game/circulation/BodyLook.h"
#include "game/circulation/IBodyOverlay.h"
#include "game/foundation/EventManager.h"

namespace game {

void BodyPath::Awake() {
  EventManager::AddListener(EventName::AddBloodCountOnBodyPath, this, &BodyPath::CheckUpdateBodyPathBlood);
  EventManager::AddListener(EventName::AddBodyPath, this, &BodyPath::AddBodyPathCall);
  EventManager::AddListener(EventName::LevelUp, this, &BodyPath::ActiveButtonAddToDry);
  if (canvasBody) canvasBody->Bind(type, [this] { Unlock(); });
}

void BodyPath::InitData() {
  bloodMax = circulation::BodyConfig().GetBloodRequire(type);
  CheckShowPanel();
  CheckUpdateBodyPathBlood(type);
  if (objIceLock) objIceLock->SetActive(!circulation::Save().IsHaveBodyPath(type));
  if (objCrackStay) objCrackStay->SetActive(false);
  if (objIceUnlock) objIceUnlock->SetActive(false);
}

void BodyPath::CheckShowPanel() {
  if (canvasBody) canvasBody->CheckShowPanel();
}

void BodyPath::AddBodyPathCall(const std::any& path) {
  CheckShowPanel();
  CheckUpdateBodyPathBlood(path);
}

void BodyPath::CheckUpdateBodyPathBlood(const std::any& path) {
  if (type == BodyPathType::Heart) return;
  const auto* t = std::any_cast<BodyPathType>(&path);
  if (t == nullptr || *t != type) return;
  fillAmount = circulation::Save().GetBloodCountOfPath(type);
  // A requirement of 0 gives NaN: the organ then shows no progress.
  ChangeMaterial(fillAmount / static_cast<float>(bloodMax));
}

void BodyPath::ChangeMaterial(float x) {
  if (std::isnan(x)) return;
  shownFill_ = x;
  if (canvasBody) canvasBody->SetProgress(x);
  // The organ's own mesh shows the same fill, so the body reads at a glance without the overlay.
  if (meshFill) BodyLook::SetFill(*meshFill, std::min(x, 1.0f));
}

void BodyPath::ActiveButtonAddToDry() {
  const BodyDataSave& save = circulation::Save();
  if (type == BodyPathType::Lungs1 && save.nextBodyPath == BodyPathType::Lungs1 &&
      save.currentLevel >= circulation::BodyConfig().GetLevelUnlock(type)) {
    circulation::AddBodyPath(type);
    Unlock();
    return;
  }
  CheckShowPanel();
}

void BodyPath::Unlock() {
  if (objIceLock) objIceLock->SetActive(false);
  if (objCrackStay) objCrackStay->SetActive(true);
  auto& w = world();
  w.DelayedCall(0.5f, [this] {
     if (objCrackStay) objCrackStay->SetActive(false);
     if (objIceUnlock) objIceUnlock->SetActive(true);
   }).SetLink(node());
  w.DelayedCall(0.7f, [this] { circulation::ShowPanelUnlockOrgan(type); }).SetLink(node());
  w.DelayedCall(3.5f, [this] {
     if (objIceUnlock) objIceUnlock->SetActive(false);
   }).SetLink(node());
}

void BodyPath::DoAnimShake() {
  if (shaking_) return;
  BodyLook::FireShake(*this);
  shaking_ = true;
  world().DelayedCall(kShakeSeconds, [this] { shaking_ = false; }).SetLink(node());
}

void BodyPath::CallAnimationOutlineOn() {
  if (objOutline) objOutline->SetActive(true);
  BodyLook::SetOutlineShake(*this, true);
}

void BodyPath::CallAnimationOutlineOff() {
  if (objOutline) {
    objOutline->SetActive(false);
    objOutline->localScale = glm::vec3(0.0f);
  }
  BodyLook::SetOutlineShake(*this, false);
  ChangeOutlineOnMaterial(0);
}

void BodyPath::ChangeOutlineOnMaterial(float outlineWidth) {
  outlineWidth_ = outlineWidth;
  if (meshFill) BodyLook::SetOutline(*meshFill, outlineWidth);
}

}  // namespace game
