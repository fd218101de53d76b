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

  // Blood arriving where this text has just appeared joins it instead of piling a second text
  // over it: with many veins drops reach an organ several times a second. True when taken.
  bool TryMerge(float bloodAdded, glm::vec2 pointSpawn);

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
