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
  // How far the text floats, in canvas pixels, in the interface's y-up layout space: up the screen.
  glm::vec3 offSetVecorMove{0.0f, 110.0f, 0.0f};

  // `pointSpawn` is a canvas point.
  void AddBlood(float bloodAdded, glm::vec2 pointSpawn);

  // Blood arriving where this text has just appeared joins it instead of piling a second text
  // over it: with many veins drops reach an organ several times a second. True when taken.
  bool TryMerge(float bloodAdded, glm::vec2 pointSpawn);
  // Blood whose new text would be drawn over this one, wherever this one is now in its rise,
  // joins its sum and leaves its rise and fade as they are. `half` is half a new text's size.
  // True when taken.
  bool TakeInOver(float bloodAdded, glm::vec2 pointSpawn, glm::vec2 half);

  // How near and how young a text takes in new blood.
  static constexpr float kMergeDistanceX = 160.0f;
  static constexpr float kMergeDistanceY = 90.0f;
  static constexpr float kMergeSeconds = 0.35f;

 private:
  void Play();

  glm::vec2 spawnPoint_{0.0f};
  float amount_ = 0.0f;
  double bornAt_ = -1.0;
};

}  // namespace game
