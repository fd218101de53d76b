#pragma once
// Moves its node along a SplineContainer at maxSpeed world units per second, on scaled time.
// Duration() is the time one pass takes at the current speed (length / maxSpeed). The position
// is written each Update as a world position; with alignToTangent the node also turns about z to
// face along the curve (a 2D game in the XY plane).
#include <functional>
#include <limits>

#include "engine/anim/Ease.h"
#include "engine/core/Component.h"

namespace engine {

class SplineContainer;

enum class SplineLoopMode { Once, Loop, PingPong };

class SplineAnimate : public Component {
 public:
  SplineContainer* container = nullptr;
  float maxSpeed = 10.0f;  // world units per second
  SplineLoopMode loopMode = SplineLoopMode::Once;
  Ease easing = Ease::Linear;  // applied to the normalised time of each pass
  bool playOnAwake = false;
  bool alignToTangent = false;
  float rotationOffset = 0.0f;  // degrees added to the tangent's angle when aligning
  // Runs when a Once pass reaches the end (and after each pass of the looping modes).
  std::function<void()> onComplete;

  // Seconds for one pass; infinity when the speed is zero or less (the node then stays put),
  // zero for a curve without length.
  float Duration() const;
  bool IsPlaying() const { return playing_; }
  // 0..1 through the current pass (before easing).
  float NormalizedTime() const;
  void SetNormalizedTime(float t);
  float ElapsedTime() const { return elapsed_; }

  void Play();
  void Pause();
  // Back to the start of the curve (placing the node there); plays when autoplay.
  void Restart(bool autoplay = true);
  // Puts the node where the current time says, without advancing.
  void Apply();

 protected:
  void Awake() override;
  void Update() override;

 private:
  // NormalizedTime and Apply for a duration already measured (the container is set).
  float NormalizedTimeFor(float duration) const;
  void ApplyAt(float duration);

  float elapsed_ = 0.0f;  // seconds into the current pass
  bool playing_ = false;
  bool reverse_ = false;  // ping-pong: on the way back
};

}  // namespace engine
