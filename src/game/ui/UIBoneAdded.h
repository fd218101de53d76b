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

  void AddBone(BigNumber addedAmount);

 protected:
  void Update() override;
};

}  // namespace game
