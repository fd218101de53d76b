#include "game/ui/UIBoneAdded.h"

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "game/skeleton/BoneConstructTool.h"
#include "game/ui/Widgets.h"

namespace game {

void UIBoneAdded::AddBone(BigNumber addedAmount) {
  ui::SetText(addedAmountTxt, "+" + addedAmount.ToString());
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
