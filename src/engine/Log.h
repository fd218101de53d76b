#pragma once
// The engine's log facade. Game and engine code write plain lines; registered sinks (the
// platform's stderr/file sink, the in-game console) receive them. With no sink registered the
// line goes to stderr, so nothing is lost in a bare test or tool. The facade keeps no history.
#include <string>

#include "engine/services/Log.h"

namespace engine {

class Log {
 public:
  static void Info(const std::string& text);
  static void Warning(const std::string& text);
  static void Error(const std::string& text);
  static void Write(LogLevel level, const std::string& text);

  // Sinks are not owned; remove a sink before destroying it. Adding the same sink twice is a no-op.
  static void AddSink(ILogSink* sink);
  static void RemoveSink(ILogSink* sink);
  static bool HasSinks();
};

// Name of a level as it appears in stderr lines: "Info", "Warning", "Error".
const char* LogLevelName(LogLevel level);

}  // namespace engine
