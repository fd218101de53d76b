#include "engine/Log.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdio>
#include <mutex>
#include <vector>

namespace engine {
namespace {

// Function-local statics so logging works during static initialisation and teardown.
std::recursive_mutex& SinkMutex() {
  static std::recursive_mutex m;
  return m;
}
std::vector<ILogSink*>& Sinks() {
  static std::vector<ILogSink*> sinks;
  return sinks;
}

// Atomic: read on every line, from whichever thread logs, without taking the sink lock.
std::atomic<LogLevel>& MinLevel() {
  static std::atomic<LogLevel> level{LogLevel::Info};
  return level;
}

}  // namespace

const char* LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Debug: return "Debug";
    case LogLevel::Info: return "Info";
    case LogLevel::Warning: return "Warning";
    case LogLevel::Error: return "Error";
  }
  return "Info";
}

std::optional<LogLevel> LogLevelFromName(std::string_view name) {
  std::string lower(name);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (LogLevel level : {LogLevel::Debug, LogLevel::Info, LogLevel::Warning, LogLevel::Error}) {
    std::string n = LogLevelName(level);
    n[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(n[0])));
    if (lower == n) return level;
  }
  return std::nullopt;
}

void Log::SetLevel(LogLevel level) { MinLevel() = level; }
LogLevel Log::Level() { return MinLevel(); }

void Log::Write(LogLevel level, const std::string& text) {
  if (!Enabled(level)) return;
  // Recursive: a sink that itself logs must not deadlock. A copy of the list lets a sink remove
  // itself while being called.
  std::lock_guard lock(SinkMutex());
  const std::vector<ILogSink*> sinks = Sinks();
  if (sinks.empty()) {
    std::fprintf(stderr, "[%s] %s\n", LogLevelName(level), text.c_str());
    return;
  }
  for (ILogSink* sink : sinks) sink->Write(level, text);
}

void Log::Debug(const std::string& text) { Write(LogLevel::Debug, text); }
void Log::Info(const std::string& text) { Write(LogLevel::Info, text); }
void Log::Warning(const std::string& text) { Write(LogLevel::Warning, text); }
void Log::Error(const std::string& text) { Write(LogLevel::Error, text); }

void Log::AddSink(ILogSink* sink) {
  if (!sink) return;
  std::lock_guard lock(SinkMutex());
  auto& sinks = Sinks();
  if (std::find(sinks.begin(), sinks.end(), sink) == sinks.end()) sinks.push_back(sink);
}

void Log::RemoveSink(ILogSink* sink) {
  std::lock_guard lock(SinkMutex());
  auto& sinks = Sinks();
  sinks.erase(std::remove(sinks.begin(), sinks.end(), sink), sinks.end());
}

bool Log::HasSinks() {
  std::lock_guard lock(SinkMutex());
  return !Sinks().empty();
}

}  // namespace engine
