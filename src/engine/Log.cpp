#include "engine/Log.h"

#include <algorithm>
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

}  // namespace

const char* LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "Info";
    case LogLevel::Warning: return "Warning";
    case LogLevel::Error: return "Error";
  }
  return "Info";
}

void Log::Write(LogLevel level, const std::string& text) {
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
