#pragma once
// The floating "+amount" shown where blood arrives: it swells, shrinks away and rises.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace engine {
class Text;
}

namespace game {

class BloodEffect : public engine::Component {
 public:
  engine::Text* txtBloodAdded = nullptr;
  glm::vec3 vectorScale{1.1f, 1.1f, 1.1f};
  glm::vec3 vectorMoveY{0.0f, 0.0f, 0.0f};
  // How far the text floats, in canvas pixels (negative y is up the screen).
  glm::vec3 offSetVecorMove{0.0f, -110.0f, 0.0f};

  // `pointSpawn` is a canvas point.
  void AddBlood(float bloodAdded, glm::vec2 pointSpawn);
};

}  // namespace game
