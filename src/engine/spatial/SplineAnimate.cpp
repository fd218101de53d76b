#include "engine/spatial/SplineAnimate.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/spatial/SplineContainer.h"

namespace engine {

float SplineAnimate::Duration() const {
  if (!container) return 0.0f;
  float length = container->Length();
  if (length <= 0.0f) return 0.0f;
  if (!(maxSpeed > 0.0f)) return std::numeric_limits<float>::infinity();
  return length / maxSpeed;
}

float SplineAnimate::NormalizedTime() const { return NormalizedTimeFor(Duration()); }

float SplineAnimate::NormalizedTimeFor(float d) const {
  if (d <= 0.0f) return playing_ || elapsed_ > 0.0f ? 1.0f : 0.0f;
  if (std::isinf(d)) return 0.0f;
  return std::clamp(elapsed_ / d, 0.0f, 1.0f);
}

void SplineAnimate::SetNormalizedTime(float t) {
  float d = Duration();
  elapsed_ = (d > 0.0f && std::isfinite(d)) ? std::clamp(t, 0.0f, 1.0f) * d : 0.0f;
  Apply();
}

void SplineAnimate::Play() { playing_ = true; }
void SplineAnimate::Pause() { playing_ = false; }

void SplineAnimate::Restart(bool autoplay) {
  elapsed_ = 0.0f;
  reverse_ = false;
  playing_ = autoplay;
  Apply();
}

void SplineAnimate::Awake() {
  if (playOnAwake) Restart(true);
}

void SplineAnimate::Apply() {
  if (!container) return;
  ApplyAt(Duration());
}

void SplineAnimate::ApplyAt(float duration) {
  float t = EaseValue(easing, NormalizedTimeFor(duration));
  if (reverse_) t = 1.0f - t;
  SplineSample s = container->Evaluate(t);
  node().SetPosition(s.position);
  if (alignToTangent) AlignToDirection(node(), reverse_ ? -s.tangent : s.tangent, rotationOffset);
}

void SplineAnimate::Update() {
  if (!playing_ || !container) return;
  float d = Duration();
  if (std::isinf(d)) return;
  elapsed_ += world().time().deltaTime;
  // The curve does not change within this call: one measure of its duration serves throughout.
  if (elapsed_ < d) {
    ApplyAt(d);
    return;
  }
  switch (loopMode) {
    case SplineLoopMode::Once:
      elapsed_ = d;
      playing_ = false;
      ApplyAt(d);
      break;
    case SplineLoopMode::Loop:
    case SplineLoopMode::PingPong: {
      // Several passes can end in one long frame (or on a curve without length); keep the
      // remainder so the motion does not drift, but complete at most once per frame.
      float rest = d > 0.0f ? std::fmod(elapsed_, d) : 0.0f;
      if (loopMode == SplineLoopMode::PingPong && d > 0.0f) {
        int passes = int(elapsed_ / d);
        if (passes % 2 == 1) reverse_ = !reverse_;
      }
      elapsed_ = rest;
      ApplyAt(d);
      break;
    }
  }
  if (onComplete) {
    auto callback = onComplete;  // the callback may replace onComplete
    callback();
  }
}

}  // namespace engine
