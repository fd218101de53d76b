#include "game/ui/UIBoneAdded.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include <glm/common.hpp>

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "game/skeleton/BoneConstructTool.h"
#include "game/ui/Widgets.h"

namespace game {

namespace {

// Early payouts are fractions of a coin; the short form would round them to "+0", so small
// amounts keep one decimal.
std::string PayoutText(BigNumber amount) {
  const double value = amount.ToDouble();
  if (value >= 100.0 || value <= 0.0) return amount.ToString();
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", std::floor(value * 10.0) / 10.0);
  std::string out(text);
  if (out.size() > 2 && out.compare(out.size() - 2, 2, ".0") == 0) out.resize(out.size() - 2);
  return out;
}

}  // namespace

void UIBoneAdded::AddBone(BigNumber addedAmount) {
  ui::SetText(addedAmountTxt, "+" + PayoutText(addedAmount));
  if (tool != nullptr) SetTarget(&tool->ShownModel());
  engine::Node& n = node();
  auto& tw = world().tweens();
  tw.KillTweensOf(n);
  n.localScale = glm::vec3(1.0f);
  n.SetActive(true);
  FollowTarget();
  // A text shown now has not started: it looks at every text on screen at once.
  if (!KeepsClear(true)) {
    tw.KillTweensOf(n);
    n.SetActive(false);
    return;
  }
  engine::Sequence s = tw.NewSequence();
  s.Append(tw.Scale(n, vectorScale, kGrowSeconds));
  s.Append(tw.Scale(n, glm::vec3(0.0f), kShrinkSeconds));
  s.AppendCallback([&n] { n.SetActive(false); });
  s.SetLink(n);
}

void UIBoneAdded::Update() {}

void UIBoneAdded::LateUpdate() {
  // After every update of the frame, payouts included, so the texts placed this frame are seen.
  FollowTarget();
  if (!KeepsClear(false)) {
    world().tweens().KillTweensOf(node());
    node().SetActive(false);
  }
}

bool UIBoneAdded::KeepsClear(bool everyOther) {
  // Tools of different constructors can hover side by side. A payout text keeps to the band
  // between the panel's bars, and one that would cover another on screen (one shown before it,
  // in slot order, or any at all when it is new) gives way: the coin is paid all the same.
  // Measured at the size a text grows to, so two never meet while either grows.
  const auto halfSize = [](const UIBoneAdded& w) {
    return glm::vec2(kHalfWidth, kHalfHeight) * std::max(w.vectorScale.x, 1.0f);
  };
  const glm::vec2 mine = halfSize(*this);
  glm::vec2 here = Anchored();
  here.y = std::clamp(here.y, bottom + mine.y, std::max(bottom + mine.y, top - mine.y));
  const float side = std::max(0.0f, screenSize.x / 2 - mine.x - 4.0f);
  here.x = std::clamp(here.x, -side, side);
  SetAnchored(here);
  engine::Node* parent = node().parent();
  if (parent == nullptr) return true;
  for (size_t i = 0; i < parent->ChildCount(); ++i) {
    engine::Node* child = parent->GetChild(i);
    if (child == &node()) {
      if (!everyOther) break;
      continue;
    }
    if (!child->ActiveSelf()) continue;
    const UIBoneAdded* other = child->GetComponent<UIBoneAdded>();
    if (other == nullptr) continue;
    const glm::vec2 reach = mine + halfSize(*other);
    const glm::vec2 gap = glm::abs(here - other->Anchored());
    if (gap.x < reach.x && gap.y < reach.y) return false;
  }
  return true;
}

}  // namespace game
