#pragma once
// Frame timing of a World. The world writes the frame values at the start of each Frame(dt);
// game code reads them and may set timeScale, fixedDeltaTime, targetFrameRate and sleepTimeout.

namespace engine {

// Screen sleep timeout values (seconds otherwise).
constexpr int kSleepNeverSleep = -1;
constexpr int kSleepSystemSetting = -2;

struct Time {
  // Seconds of this frame after the time scale. Inside FixedUpdate it reads fixedDeltaTime.
  float deltaTime = 0.0f;
  // Real seconds of this frame, ignoring the time scale.
  float unscaledDeltaTime = 0.0f;
  // Scaled seconds since the world started, this frame's deltaTime included.
  double time = 0.0;
  // Real seconds since the world started.
  double realtimeSinceStartup = 0.0;
  // 1 = normal, 0 freezes scaled time (scaled tweens, delays, routines and fixed steps stop).
  float timeScale = 1.0f;
  // Scaled seconds per physics step.
  float fixedDeltaTime = 0.02f;
  // Frames begun so far; the first Frame() call is frame 1.
  int frameCount = 0;
  // True while FixedUpdate callbacks run.
  bool inFixedTimeStep = false;

  // Frames per second the window loop aims for; -1 = the platform default.
  int targetFrameRate = -1;
  // Screen sleep timeout (kSleepNeverSleep keeps the screen on); the platform applies it.
  int sleepTimeout = kSleepSystemSetting;
  // Refresh rate the platform reports for the display.
  int screenRefreshRate = 60;
};

}  // namespace engine
