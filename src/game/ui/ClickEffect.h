#pragma once
// A tap spark that hides itself a moment after it is shown, which frees it for its pool.
#include "engine/core/Component.h"

namespace game {

class ClickEffect : public engine::Component {
 public:
  float timeDisable = 0.25f;

 protected:
  void OnEnable() override;
};

}  // namespace game
