#include "platform/services/LogHaptics.h"

#include "engine/Log.h"

namespace platform {

void LogHaptics::Play(const std::string& pattern) {
  ++plays_;
  // One per heartbeat in play: a routine line, written only when the log is at debug level.
  if (engine::Log::Enabled(engine::LogLevel::Debug)) engine::Log::Debug("haptics: " + pattern);
}

}  // namespace platform
