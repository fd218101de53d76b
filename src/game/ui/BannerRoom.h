#pragma once
// Room for the ads banner. The banner is laid over the bottom edge of the screen by the ads
// service, as an SDK lays its banner over the game, so what sits at the bottom moves up by the
// banner's height while one shows and back when it goes (ads-free, banner off).
#include <glm/vec2.hpp>

#include "engine/core/Component.h"

namespace game {

// Canvas pixels the banner takes at the bottom of the screen now; 0 with none.
float BannerRoom();

// Lifts its node by the banner's room: its anchored position is the authored one plus the room.
class LiftOverBanner : public engine::Component {
 public:
  // Lifted now, canvas pixels.
  float lifted() const { return lifted_; }

 protected:
  void Awake() override;
  void OnEnable() override { Apply(); }
  void LateUpdate() override { Apply(); }

 private:
  void Apply();
  glm::vec2 base_{0.0f, 0.0f};
  float lifted_ = 0.0f;
};

}  // namespace game
