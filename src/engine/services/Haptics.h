#pragma once
#include <string>

namespace engine {

// Haptic patterns a phone can play; "success", "warning", "failure".
class IHaptics {
 public:
  virtual ~IHaptics() = default;
  virtual void Play(const std::string& pattern) = 0;
};

}  // namespace engine
