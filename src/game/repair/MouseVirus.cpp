/*
 * One virus goes through a cycle here: OnCall places it off its hole and tweens it in, StartBusy
 * starts its time on show, and either that time running out or a tap leads to OnEmptyVirusNest,
 * whose tween ends in DelayDead. The virus and its hole are released together in DelayDead, so
 * both stay taken during the sinking. The rise and the sinking share one tween handle, move_, and
 * each start kills the tween before it.
 */
#include "game/repair/MouseVirus.h"

#include "engine/anim/Animator.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/render/ShapeRenderers.h"
#include "engine/render/TextRenderer.h"
#include "engine/spatial/Collider.h"
#include "game/foundation/ConstantValue.h"
#include "game/repair/MiniGameMouseVirusManager.h"

namespace game {

void MouseVirus::FirstInit() {
  free = true;
  SetCollider(false);
}

void MouseVirus::SetCollider(bool on) {
  if (collider != nullptr) collider->SetEnabled(on);
}

void MouseVirus::CustomeVirus() {
  virusType = VirusType::Bad;
  // With goodCellPercent at 30, a draw below 30 makes a good cell. At 0 the test stops early and
  // no random number is drawn.
  if (manager != nullptr && manager->goodCellPercent > 0 && world().random().Range(0, 100) < manager->goodCellPercent)
    virusType = VirusType::Good;
  // The hints show until the manager reports a dead virus, and then just the one that matches this
  // virus's kind.
  const bool firstPoints = manager == nullptr || !manager->HasVirusDied();
  if (tutorial != nullptr) tutorial->SetActive(firstPoints && virusType == VirusType::Bad);
  if (tutorial2 != nullptr) tutorial2->SetActive(firstPoints && virusType == VirusType::Good);
  for (int kind = 0; kind < 2; ++kind)
    if (virusModel[kind] != nullptr) virusModel[kind]->SetActive(kind == static_cast<int>(virusType));
}

void MouseVirus::OnCall(VirusNest& nest) {
  CustomeVirus();
  // The collider is on from the start of the rise, so a virus can be tapped before StartBusy has
  // run.
  SetCollider(true);
  node().SetActive(true);
  virusNest = &nest;
  nest.empty = false;
  SortFor(nest);
  showCounter = 0.0f;
  busy = false;
  free = false;
  if (animator != nullptr) animator->ResetTrigger(kHurtTrigger);
  node().localPosition = nest.position + ConstantValue::VEC3_VIRUS_SPAWN_DELTA;
  move_.Kill();
  move_ = world().tweens().LocalMove(node(), nest.position, kMoveSeconds).OnComplete([this] { StartBusy(); });
  move_.SetLink(node());
}

void MouseVirus::SortFor(const VirusNest& nest) {
  for (engine::Node* model : virusModel)
    if (model != nullptr)
      if (auto* shape = model->GetComponent<engine::ShapeRenderer>()) shape->sortingOrder = nest.virusOrder;
  for (engine::Node* hint : {tutorial, tutorial2})
    if (hint != nullptr)
      if (auto* text = hint->GetComponent<engine::TextRenderer>()) text->sortingOrder = nest.virusOrder + 2;
}

void MouseVirus::StartBusy() {
  busy = true;
  SetCollider(true);
}

void MouseVirus::Update() {
  // busy is still false during the rise, so showTime counts from the top: 0.5 s up, 0.75 s shown
  // by default, 0.5 s down.
  if (!busy || free) return;
  showCounter += world().time().deltaTime;
  if (showCounter > showTime) {
    showCounter = 0.0f;
    OnEmptyVirusNest();
  }
}

void MouseVirus::OnEmptyVirusNest() {
  SetCollider(false);
  busy = false;
  // A hint points at a virus that can be tapped; a sinking one cannot.
  for (engine::Node* hint : {tutorial, tutorial2})
    if (hint != nullptr) hint->SetActive(false);
  // A tap can come in mid-rise. If the rise kept running, its end would call StartBusy and turn
  // the collider on again for a sinking virus.
  move_.Kill();
  // The goal is measured from the hole, not from where the virus is now, so a half-risen virus
  // ends at the same depth.
  const glm::vec3 down = (virusNest != nullptr ? virusNest->position : node().localPosition) +
                         ConstantValue::VEC3_VIRUS_SPAWN_DELTA;
  move_ = world().tweens().LocalMove(node(), down, kMoveSeconds).OnComplete([this] { DelayDead(); });
  move_.SetLink(node());
}

void MouseVirus::DelayDead() {
  free = true;
  if (virusNest != nullptr) virusNest->empty = true;
  // Put away until it is called again.
  for (engine::Node* model : virusModel)
    if (model != nullptr) model->SetActive(false);
}

void MouseVirus::OnPointerDown() {
  // The first tap turns the collider off through Hit, so a second tap on the same virus scores
  // nothing.
  if (collider == nullptr || !collider->enabled()) return;
  if (virusType == VirusType::Bad) OnHitVirus();
  else OnHitGoodCell();
}

void MouseVirus::OnHitVirus() {
  if (manager != nullptr) manager->AddPoint();
  Hit();
}

void MouseVirus::OnHitGoodCell() {
  if (manager != nullptr) manager->SubPoint();
  Hit();
}

void MouseVirus::Hit() {
  if (manager != nullptr) manager->SpawnBloodEffect(node().Position());
  if (animator != nullptr) animator->SetTrigger(kHurtTrigger);
  OnEmptyVirusNest();
  // Gone at once; the sinking still frees it and its hole when it ends.
  for (engine::Node* model : virusModel)
    if (model != nullptr) model->SetActive(false);
}

}  // namespace game
