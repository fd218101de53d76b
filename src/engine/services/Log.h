#pragma once
// The log: game and engine write plain lines; sinks (stderr, file, in-game console) receive them.
#include <string>
#include <string_view>

namespace engine {

// In rising order of importance; Debug is for routine lines (one per heartbeat and the like).
enum class LogLevel { Debug, Info, Warning, Error };

class ILogSink {
 public:
  virtual ~ILogSink() = default;
  virtual void Write(LogLevel level, std::string_view line) = 0;
};

}  // namespace engine
