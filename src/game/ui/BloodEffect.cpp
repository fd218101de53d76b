#include "game/ui/BloodEffect.h"

#include "engine/core/World.h"
#include "game/foundation/TimeUtil.h"
#include "game/ui/Widgets.h"

namespace game {

void BloodEffect::AddBlood(float bloodAdded, glm::vec2 pointSpawn) {
  engine::Node& self = node();
  ui::MoveToCanvasPoint(self, pointSpawn);
  ui::SetText(txtBloodAdded, "+" + TimeUtil::ConvertFloatToString(bloodAdded, "{0:0.00}"));
  self.localScale = glm::vec3(1.0f);
  vectorMoveY = self.localPosition + offSetVecorMove;
  self.SetActive(true);
  engine::TweenRunner& tweens = world().tweens();
  engine::Node* n = &self;
  engine::Sequence pop = tweens.NewSequence();
  pop.Append(tweens.Scale(self, vectorScale, 0.25f))
      .Append(tweens.Scale(self, glm::vec3(0.0f), 0.3f))
      .AppendCallback([n] { n->SetActive(false); })
      .SetLink(self);
  tweens.LocalMove(self, vectorMoveY, 0.5f);
}

}  // namespace game
