#include "game/circulation/VirusMarker.h"

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/spatial/SplineFollower.h"

namespace game {

void VirusMarker::SetSpline(engine::SplineContainer* curve, BodyPathType type, int indexVeinNeedFix) {
  bodyType = type;
  myIndex = indexVeinNeedFix;
  follower_ = GetComponent<engine::SplineFollower>();
  // Markers of one path sit at different places, so several broken veins do not look like one.
  base_ = 0.3f + 0.1f * static_cast<float>(indexVeinNeedFix % 4);
  time_ = base_;
  if (follower_) {
    follower_->SetContainer(curve);
    follower_->SetTime(time_);
  }
}

void VirusMarker::Update() {
  const float step = kCrawlSpeed * world().time().deltaTime;
  time_ += back_ ? -step : step;
  if (time_ >= base_ + kCrawlSpan) back_ = true;
  if (time_ <= base_) back_ = false;
  if (follower_) follower_->SetTime(time_);
}

}  // namespace game
