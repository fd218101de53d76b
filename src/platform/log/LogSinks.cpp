#include "platform/log/LogSinks.h"

#include "engine/Log.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <stdexcept>

namespace platform {
namespace {

// UTC with milliseconds, ISO 8601, so lines of runs on different machines sort together.
std::string Timestamp() {
  const auto now = std::chrono::system_clock::now();
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  const std::time_t t = std::chrono::system_clock::to_time_t(now);
  std::tm tm{};
  gmtime_r(&t, &tm);
  char buf[40];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", tm.tm_year + 1900, tm.tm_mon + 1,
                tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, static_cast<int>(ms));
  return buf;
}

}  // namespace

void StderrLogSink::Write(engine::LogLevel level, std::string_view line) {
  std::fprintf(stream_, "[%s] %.*s\n", engine::LogLevelName(level), static_cast<int>(line.size()), line.data());
}

FileLogSink::FileLogSink(const std::filesystem::path& dataDir) : path_(dataDir / kFileName) {
  file_ = std::fopen(path_.c_str(), "a");
  if (!file_) throw std::runtime_error("log file " + path_.string() + ": cannot open: " + std::strerror(errno));
  std::setvbuf(file_, nullptr, _IOLBF, 4096);
}

FileLogSink::~FileLogSink() {
  if (file_) std::fclose(file_);
}

void FileLogSink::Write(engine::LogLevel level, std::string_view line) {
  const std::string stamp = Timestamp();
  std::fprintf(file_, "%s [%s] %.*s\n", stamp.c_str(), engine::LogLevelName(level), static_cast<int>(line.size()),
               line.data());
}

void ConsoleLogSink::Write(engine::LogLevel level, std::string_view line) {
  lines_.push_back({level, std::string(line)});
  while (lines_.size() > capacity_) lines_.pop_front();
  ++revision_;
}

}  // namespace platform
