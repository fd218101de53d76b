#include "game/heartattack/PanelHeartAttack.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/flow/GameManager.h"
#include "game/heartattack/HeartAttackManager.h"
#include "game/ui/UIManager.h"
#include "game/ui/Widgets.h"

namespace game {

float PanelHeartAttack::AnchoredX(const engine::Node* node) {
  if (node == nullptr) return 0.0f;
  const auto* rect = node->GetComponent<engine::RectTransform>();
  return rect != nullptr ? rect->anchoredPosition.x : node->localPosition.x;
}

void PanelHeartAttack::SetAnchoredX(engine::Node* node, float x) {
  if (node == nullptr) return;
  if (auto* rect = node->GetComponent<engine::RectTransform>()) rect->anchoredPosition.x = x;
  else node->localPosition.x = x;
}

float PanelHeartAttack::Width(const engine::Node* node) {
  if (node == nullptr) return 0.0f;
  const auto* rect = node->GetComponent<engine::RectTransform>();
  return rect != nullptr ? rect->Size().x : 0.0f;
}

void PanelHeartAttack::Awake() {
  UIPanel::Awake();
  ui::OnClick(shockBtn, [this] { OnShockClick(); });
}

void PanelHeartAttack::Start() {
  perfectRange = Width(perfectRect);
  goodRange = Width(goodRect);
  badRange = Width(badRect);
  Sweep(true);
}

void PanelHeartAttack::Sweep(bool toRight) {
  engine::Node* target = toRight ? rightPos : leftPos;
  if (movePointer == nullptr || target == nullptr) return;
  const float to = AnchoredX(target);
  engine::Node* marker = movePointer;
  // Linear and snapped to whole pixels; each leg takes the same time, then turns round, for as
  // long as the game runs (opening the panel again does not restart it).
  sweep_ = world()
               .tweens()
               .To([marker] { return AnchoredX(marker); }, [marker](float x) { SetAnchoredX(marker, std::round(x)); }, to,
                   kSweepSeconds)
               .SetEase(engine::Ease::Linear)
               .SetLink(node())
               .OnComplete([this, toRight] { Sweep(!toRight); });
}

void PanelHeartAttack::OnEnable() {
  stoped = true;
  ui::SetActive(movePointer, true);
  ableToShock = false;
  engine::World& w = world();
  w.DelayedCall(kFollowDelay, [this] { stoped = false; }).SetLink(node());
  w.DelayedCall(kArmDelay, [this] { ableToShock = true; }).SetLink(node());
  heartRate = 0.0f;
  ui::SetText(processText, ProgressText(0.0f));
  ui::SetFill(processImg, 0.0f);
  node().SetAsLastSibling();
}

void PanelHeartAttack::Update() {
  if (!stoped && showPointer != nullptr) SetAnchoredX(showPointer, AnchoredX(movePointer) + AnchoredX(refPointer));
  if (processImg != nullptr && processImg->fillAmount < heartRate)
    processImg->fillAmount = std::min(processImg->fillAmount + world().time().deltaTime, 1.0f);
}

float PanelHeartAttack::PointerX() const { return AnchoredX(showPointer); }

ShockStatus PanelHeartAttack::CurrentGrade() const { return GradeShock(PointerX(), perfectRange, goodRange, badRange); }

float PanelHeartAttack::ProgressFill() const { return processImg != nullptr ? processImg->fillAmount : 0.0f; }

void PanelHeartAttack::OnShockClick() {
  if (!ableToShock) return;
  // The sweeping ghost goes for the rest of this heart attack; the displayed marker stays.
  ui::SetActive(movePointer, false);
  if (stoped) return;
  stoped = true;
  const ShockStatus grade = CurrentGrade();
  GameManager* game = GameManager::Find();
  if (game != nullptr && game->heartAttackManager != nullptr) game->heartAttackManager->OnShock(grade);
}

void PanelHeartAttack::OnChangeProcess(float process) {
  const float p = ProgressPercent(process);
  ui::SetText(processText, ProgressText(p));
  const bool wasResting = heartRate == 0.0f;
  heartRate = p / 100.0f;
  if (wasResting && heartRate > 0.0f && !beating_) HalfBeat(true);
}

void PanelHeartAttack::HalfBeat(bool shrink) {
  if (heartIconTrs == nullptr) return;
  beating_ = true;
  float d = 1.0f - heartRate;
  if (d <= 0.0f) d = 0.1f;
  world()
      .tweens()
      .Scale(*heartIconTrs, shrink ? kBeatScale : 1.0f, d)
      .SetEase(engine::Ease::InSine)
      .OnComplete([this, shrink] {
        // A heart at rest finishes the half-beat it was in, then stops.
        if (heartRate > 0.0f) HalfBeat(!shrink);
        else beating_ = false;
      });
}

void PanelHeartAttack::OnClose() {
  stoped = false;
  heartRate = 0.0f;
  UIManager::Instance().ClosePanelHeartAttack();
}

}  // namespace game
