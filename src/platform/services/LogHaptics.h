#pragma once
// Haptics on a desktop: each pattern becomes the debug-level log line "haptics: <pattern>". A
// phone adapter would play the pattern behind the same interface.
#include "engine/services/Haptics.h"

namespace platform {

class LogHaptics final : public engine::IHaptics {
 public:
  void Play(const std::string& pattern) override;
  int PlayCount() const { return plays_; }

 private:
  int plays_ = 0;
};

}  // namespace platform
