#pragma once
// Interface particles that burst from a point and fly to a target (coins to the coin counter,
// blood to an organ). Play(from) spawns `count` particles; each first bursts outwards for
// burstTime, then, after a random delay up to stagger, flies to the target over flyTime with the
// ease (accelerating by default). onFirstArrival runs when the first one lands, onLastArrival
// when the last one does. Positions are canvas pixels (y down). The target may be a fixed point or
// a RectTransform, whose centre is followed while the particles fly. The particles draw where
// this node sits in the interface hierarchy.
#include <functional>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/anim/Ease.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Random.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

class RectTransform;

class UIParticles : public Graphic {
 public:
  UIParticles() { raycastTarget = false; }

  int count = 10;
  float burstRadius = 120.0f;  // canvas pixels
  float burstTime = 0.25f;
  float stagger = 0.3f;
  float flyTime = 0.6f;
  Ease ease = Ease::InQuad;
  float particleSize = 48.0f;  // canvas pixels across
  SpritePtr sprite;            // nullptr: a disc in the colour
  bool unscaledTime = false;

  std::function<void()> onFirstArrival;
  std::function<void()> onLastArrival;
  // Each arrival, with the particle's index (0..count-1, in spawn order).
  std::function<void(int)> onParticleArrived;

  void SetTarget(glm::vec2 screen);
  void SetTarget(RectTransform* target);
  glm::vec2 Target() const;

  void Play(glm::vec2 from);
  void Stop();  // removes every particle without arrivals
  bool IsPlaying() const { return !particles_.empty(); }
  int AliveCount() const { return int(particles_.size()); }
  int ArrivedCount() const { return arrived_; }
  // Positions of the live particles (canvas pixels).
  std::vector<glm::vec2> Positions() const;

  bool HitTest(glm::vec2) const override { return false; }
  void Emit(const UIDrawContext& ctx) const override;

 protected:
  void Update() override;

 private:
  struct Particle {
    int index;
    glm::vec2 from, burst, position;
    float age, delay;
  };
  std::vector<Particle> particles_;
  glm::vec2 targetPoint_{0.0f};
  RectTransform* targetRect_ = nullptr;
  int arrived_ = 0;
  int spawned_ = 0;
  Random rng_{0x5eed};
};

}  // namespace engine
