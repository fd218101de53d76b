#include "platform/window/FramePacer.h"

#include <algorithm>

namespace platform {

void FramePacer::Configure(double refreshHz, int targetFps, bool vsync) {
  const double refresh = refreshHz > 0 ? refreshHz : 60.0;
  if (targetFps > 0 && targetFps < refresh) period_ = 1.0 / targetFps;
  // Vsync paces by itself; the half-period floor only stops a driver that ignores vsync
  // (common under virtual displays) from spinning thousands of frames a second.
  else if (vsync) period_ = 0.5 / refresh;
  else period_ = 1.0 / (targetFps > 0 ? std::min<double>(targetFps, refresh) : refresh);
  started_ = false;
}

FramePacer::Clock::duration FramePacer::AfterPresent(Clock::time_point now) {
  const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(period_));
  if (!started_) {
    started_ = true;
    slot_ = now;
    return Clock::duration::zero();
  }
  const Clock::time_point next = slot_ + period;
  if (now >= next) {
    slot_ = now;
    return Clock::duration::zero();
  }
  slot_ = next;
  return next - now;
}

}  // namespace platform
