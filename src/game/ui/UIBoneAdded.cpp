#include "game/ui/UIBoneAdded.h"

#include <cmath>
#include <cstdio>
#include <string>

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
  engine::Sequence s = tw.NewSequence();
  s.Append(tw.Scale(n, vectorScale, kGrowSeconds));
  s.Append(tw.Scale(n, glm::vec3(0.0f), kShrinkSeconds));
  s.AppendCallback([&n] { n.SetActive(false); });
  s.SetLink(n);
}

void UIBoneAdded::Update() { FollowTarget(); }

}  // namespace game
