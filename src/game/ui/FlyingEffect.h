#pragma once
// A burst of small pictures that fly from one canvas point to another: coins to the coin
// counter, an organ's icon to the dryer button. Reports the first arrival (the counter shakes
// then) and hides itself when the last one lands, which frees it for its pool.
#include <functional>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"

namespace engine {
class UIParticles;
}

namespace game {

struct Sprite;

class FlyingEffect : public engine::Component {
 public:
  engine::UIParticles* particles = nullptr;

  // From and to are canvas points; a null sprite keeps the particles' own picture (coins).
  void Play(glm::vec2 from, glm::vec2 to, const Sprite* sprite, std::function<void()> onFirstArrive);
};

}  // namespace game
