#pragma once
// Places its node at a time position on a curve (0..1 by distance) and, optionally, turns it
// about z to face along the curve. Nothing moves by itself: set the time and it is applied at
// once and again each LateUpdate (so it stays on a curve whose node moves).
#include "engine/core/Component.h"

namespace engine {

class SplineContainer;

class SplineFollower : public Component {
 public:
  SplineContainer* container = nullptr;
  bool alignToTangent = false;
  float rotationOffset = 0.0f;  // degrees

  void SetContainer(SplineContainer* c);
  float Time() const { return time_; }
  void SetTime(float t);
  void Apply();

 protected:
  void LateUpdate() override { Apply(); }

 private:
  float time_ = 0.0f;
};

}  // namespace engine
