#pragma once
// The mark a virus leaves on a broken vein: it sits on the vein's curve, each marker of a path a
// little further along, and crawls slowly back and forth so a broken path is seen at a glance.
#include "engine/core/Component.h"
#include "game/circulation/BodyPathType.h"

namespace engine {
class SplineContainer;
class SplineFollower;
}  // namespace engine

namespace game {

class VirusMarker : public engine::Component {
 public:
  static constexpr float kCrawlSpeed = 0.08f;  // curve time per second
  static constexpr float kCrawlSpan = 0.12f;

  BodyPathType bodyType = BodyPathType::None;
  int myIndex = 0;

  void SetSpline(engine::SplineContainer* curve, BodyPathType type, int indexVeinNeedFix);
  float TimeOnSpline() const { return time_; }

 protected:
  void Update() override;

 private:
  engine::SplineFollower* follower_ = nullptr;
  float base_ = 0.4f;
  float time_ = 0.4f;
  bool back_ = false;
};

}  // namespace game
