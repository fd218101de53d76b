#include "platform/services/LogHaptics.h"

#include "engine/Log.h"

namespace platform {

void LogHaptics::Play(const std::string& pattern) {
  ++plays_;
  engine::Log::Info("haptics: " + pattern);
}

}  // namespace platform
