#pragma once
// The log: game and engine write plain lines; sinks (stderr, file, in-game console) receive them.
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

class ILogSink {
 public:
  virtual ~ILogSink() = default;
  virtual void Write(LogLevel level, std::string_view line) = 0;
};

}  // namespace engine
