#include "platform/services/RunClock.h"

#include "engine/core/World.h"

namespace platform {

std::chrono::system_clock::time_point RunClock::Now() const {
  if (world_ == nullptr) return start_;
  const auto ran = std::chrono::duration<double>(world_->time().realtimeSinceStartup);
  return start_ + std::chrono::duration_cast<std::chrono::system_clock::duration>(ran);
}

}  // namespace platform
