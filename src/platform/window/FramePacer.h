#pragma once
// Frame pacing for the window loop. With vsync the present call waits for the display, so the
// loop runs at the refresh rate; a lower frame-rate lock of the game (or a missing vsync) is kept
// by sleeping after the present until the frame's slot has passed.
#include <chrono>

namespace platform {

class FramePacer {
 public:
  using Clock = std::chrono::steady_clock;

  // refreshHz <= 0 means unknown and counts as 60. targetFps <= 0 means no lock.
  void Configure(double refreshHz, int targetFps, bool vsync);
  // Seconds between frame starts that the pacer enforces; 0 never happens (see the .cpp).
  double Period() const { return period_; }

  // Call right after presenting a frame; returns how long to sleep before starting the next.
  // Frames are kept on a steady grid so sleeps do not drift; a late frame resets the grid
  // instead of rushing the frames after it.
  Clock::duration AfterPresent(Clock::time_point now);

 private:
  double period_ = 1.0 / 120.0;
  bool started_ = false;
  Clock::time_point slot_{};
};

}  // namespace platform
