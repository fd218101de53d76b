#pragma once
// The machine's clock and time zone (TZ and the system zone, as the C library sees them).
#include "engine/services/Clock.h"

namespace platform {

class SystemClock final : public engine::IClock {
 public:
  std::chrono::system_clock::time_point Now() const override;
  // The offset in force now, so it follows daylight-saving changes during a run.
  std::chrono::minutes UtcOffset() const override;
};

}  // namespace platform
