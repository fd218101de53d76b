#pragma once
// The floating text over a skeleton tool that shows what each payout brought: "+" and the
// amount, growing out and shrinking away.
#include <glm/vec3.hpp>

#include "game/foundation/BigNumber.h"
#include "game/ui/UIFloating.h"

namespace engine {
class Text;
}

namespace game {

class BoneConstructTool;

class UIBoneAdded : public UIFloating {
 public:
  static constexpr float kGrowSeconds = 0.45f;
  static constexpr float kShrinkSeconds = 0.3f;

  engine::Text* addedAmountTxt = nullptr;
  glm::vec3 vectorScale{1.6f, 1.6f, 1.6f};
  // The tool it stands over; it follows the tool's shown model.
  BoneConstructTool* tool = nullptr;
  // The band the text keeps to (anchored y of its edges), clear of the panel's bars.
  float top = 1e9f;
  float bottom = -1e9f;

  void AddBone(BigNumber addedAmount);

 protected:
  void Update() override;
  void LateUpdate() override;

 private:
  // Half the room a payout text takes at size 1, canvas pixels (the longest, "+99.9").
  static constexpr float kHalfWidth = 60.0f;
  static constexpr float kHalfHeight = 18.0f;
  // Whether the text may stay on screen where it follows its tool.
  bool KeepsClear(bool everyOther);
};

}  // namespace game
