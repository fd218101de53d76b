#include "platform/services/SystemClock.h"

#include <ctime>

namespace platform {

std::chrono::system_clock::time_point SystemClock::Now() const { return std::chrono::system_clock::now(); }

std::chrono::minutes SystemClock::UtcOffset() const {
  const std::time_t now = std::chrono::system_clock::to_time_t(Now());
  std::tm local{};
  if (!localtime_r(&now, &local)) return std::chrono::minutes(0);
  return std::chrono::minutes(local.tm_gmtoff / 60);
}

}  // namespace platform
