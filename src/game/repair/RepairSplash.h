#pragma once
// A splash of goo where a virus burst: it pops out when shown, fades, and hides itself so its
// pool can use it again.
#include "engine/anim/Tween.h"
#include "engine/core/Component.h"

namespace engine {
class ShapeRenderer;
}

namespace game {

class RepairSplash : public engine::Component {
 public:
  static constexpr float kPopSeconds = 0.18f;
  static constexpr float kFadeSeconds = 0.45f;

  engine::ShapeRenderer* shape = nullptr;
  float size = 1.0f;  // the popped-out scale

 protected:
  void OnEnable() override;

 private:
  engine::Tween play_;
};

}  // namespace game
