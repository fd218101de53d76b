#include "game/ui/BloodEffect.h"

#include <algorithm>

#include <cmath>

#include "engine/core/World.h"
#include "game/foundation/TimeUtil.h"
#include "game/ui/Widgets.h"

namespace game {

void BloodEffect::AddBlood(float bloodAdded, glm::vec2 pointSpawn) {
  engine::Node& self = node();
  ui::MoveToCanvasPoint(self, pointSpawn);
  spawnPoint_ = pointSpawn;
  amount_ = bloodAdded;
  bornAt_ = world().time().time;
  ui::SetText(txtBloodAdded, "+" + TimeUtil::ConvertFloatToString(bloodAdded, "{0:0.00}"));
  self.localScale = glm::vec3(1.0f);
  vectorMoveY = self.localPosition + offSetVecorMove;
  self.SetActive(true);
  Play();
  world().tweens().LocalMove(self, vectorMoveY, 0.5f);
}

bool BloodEffect::TryMerge(float bloodAdded, glm::vec2 pointSpawn) {
  if (!node().ActiveInHierarchy() || bornAt_ < 0.0) return false;
  if (world().time().time - bornAt_ > kMergeSeconds) return false;
  if (std::abs(pointSpawn.x - spawnPoint_.x) > kMergeDistanceX || std::abs(pointSpawn.y - spawnPoint_.y) > kMergeDistanceY)
    return false;
  amount_ += bloodAdded;
  ui::SetText(txtBloodAdded, "+" + TimeUtil::ConvertFloatToString(amount_, "{0:0.00}"));
  // The swell starts again, so the sum is seen; the text goes on rising from where it is.
  world().tweens().KillTweensOf(node());
  node().localScale = glm::vec3(1.0f);
  Play();
  world().tweens().LocalMove(node(), vectorMoveY, 0.5f);
  return true;
}

bool BloodEffect::TakeInOver(float bloodAdded, glm::vec2 pointSpawn, glm::vec2 half) {
  if (!node().ActiveInHierarchy() || bornAt_ < 0.0) return false;
  const glm::vec2 at = ui::CanvasPointOf(node());
  const float scale = std::max(node().localScale.x, 0.0f);
  // Its box now: a new text's size, scaled as this one is.
  if (std::abs(pointSpawn.x - at.x) >= half.x * (1.0f + scale) || std::abs(pointSpawn.y - at.y) >= half.y * (1.0f + scale))
    return false;
  amount_ += bloodAdded;
  ui::SetText(txtBloodAdded, "+" + TimeUtil::ConvertFloatToString(amount_, "{0:0.00}"));
  return true;
}

void BloodEffect::Play() {
  engine::Node& self = node();
  engine::TweenRunner& tweens = world().tweens();
  engine::Node* n = &self;
  engine::Sequence pop = tweens.NewSequence();
  pop.Append(tweens.Scale(self, vectorScale, 0.25f))
      .Append(tweens.Scale(self, glm::vec3(0.0f), 0.3f))
      .AppendCallback([n] { n->SetActive(false); })
      .SetLink(self);
}

}  // namespace game
