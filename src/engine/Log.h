#pragma once
// The engine's log facade. Game and engine code write plain lines; registered sinks (the
// platform's stderr/file sink, the in-game console) receive them. With no sink registered the
// line goes to stderr, so nothing is lost in a bare test or tool. The facade keeps no history.
// Lines below the log's level (Info unless set) are dropped before any sink sees them, so
// routine Debug lines cost nothing in a normal run.
#include <optional>
#include <string>
#include <string_view>

#include "engine/services/Log.h"

namespace engine {

class Log {
 public:
  static void Debug(const std::string& text);
  static void Info(const std::string& text);
  static void Warning(const std::string& text);
  static void Error(const std::string& text);
  static void Write(LogLevel level, const std::string& text);

  // Sinks are not owned; remove a sink before destroying it. Adding the same sink twice is a no-op.
  static void AddSink(ILogSink* sink);
  static void RemoveSink(ILogSink* sink);
  static bool HasSinks();

  // The least important level that is written; Info by default.
  static void SetLevel(LogLevel level);
  static LogLevel Level();
  static bool Enabled(LogLevel level) { return level >= Level(); }
};

// Name of a level as it appears in stderr lines: "Debug", "Info", "Warning", "Error".
const char* LogLevelName(LogLevel level);
// The level named "debug", "info", "warning" or "error" (any case); nothing for another text.
std::optional<LogLevel> LogLevelFromName(std::string_view name);

}  // namespace engine
