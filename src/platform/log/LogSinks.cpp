#include "platform/log/LogSinks.h"

#include "engine/Log.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <stdexcept>
#include <system_error>

namespace platform {
namespace {

// UTC with milliseconds, ISO 8601, so lines of runs on different machines sort together.
std::string Timestamp() {
  const auto now = std::chrono::system_clock::now();
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  const std::time_t t = std::chrono::system_clock::to_time_t(now);
  std::tm tm{};
  gmtime_r(&t, &tm);
  char date[32];
  const size_t n = std::strftime(date, sizeof date, "%Y-%m-%dT%H:%M:%S", &tm);
  std::string stamp(date, n);
  const int m = static_cast<int>(ms < 0 ? -ms : ms);
  stamp += '.';
  stamp += static_cast<char>('0' + m / 100);
  stamp += static_cast<char>('0' + m / 10 % 10);
  stamp += static_cast<char>('0' + m % 10);
  stamp += 'Z';
  return stamp;
}

}  // namespace

void StderrLogSink::Write(engine::LogLevel level, std::string_view line) {
  if (level < minLevel_) return;
  std::fprintf(stream_, "[%s] %.*s\n", engine::LogLevelName(level), static_cast<int>(line.size()), line.data());
}

FileLogSink::FileLogSink(const std::filesystem::path& dataDir, std::uintmax_t maxBytes, int keepOld)
    : path_(dataDir / kFileName), maxBytes_(maxBytes), keepOld_(keepOld < 0 ? 0 : keepOld) {
  file_ = std::fopen(path_.c_str(), "a");
  if (!file_) throw std::runtime_error("log file " + path_.string() + ": cannot open: " + std::strerror(errno));
  std::setvbuf(file_, nullptr, _IOLBF, 4096);
  std::error_code ec;
  const auto existing = std::filesystem::file_size(path_, ec);
  size_ = ec ? 0 : existing;
}

FileLogSink::~FileLogSink() {
  if (file_) std::fclose(file_);
}

std::filesystem::path FileLogSink::OldPath(int n) const {
  // Appended piece by piece: "." + std::string trips a false -Wrestrict in GCC 12's Release build.
  std::string name = path_.string();
  name += '.';
  name += std::to_string(n);
  return name;
}

void FileLogSink::Rotate() {
  std::fclose(file_);
  file_ = nullptr;
  // Oldest first, so no rename overwrites a file still to be moved.
  std::error_code ec;
  if (keepOld_ == 0) {
    std::filesystem::remove(path_, ec);
  } else {
    std::filesystem::remove(OldPath(keepOld_), ec);
    for (int n = keepOld_ - 1; n >= 1; --n) {
      if (std::filesystem::exists(OldPath(n), ec)) std::filesystem::rename(OldPath(n), OldPath(n + 1), ec);
    }
    std::filesystem::rename(path_, OldPath(1), ec);
  }
  if (ec && !reportedFailure_) {
    // Not through the log: this sink is inside a write of it. Logging goes on in the full file.
    std::fprintf(stderr, "[Warning] log file %s: cannot rotate: %s; appending\n", path_.c_str(),
                 ec.message().c_str());
    reportedFailure_ = true;
  }
  file_ = std::fopen(path_.c_str(), "a");
  if (!file_) {
    if (!reportedFailure_) {
      std::fprintf(stderr, "[Warning] log file %s: cannot reopen: %s; no more lines are written to it\n",
                   path_.c_str(), std::strerror(errno));
      reportedFailure_ = true;
    }
    return;
  }
  std::setvbuf(file_, nullptr, _IOLBF, 4096);
  // After a failed rename the old text is still there; count afresh so the next attempt waits
  // for another full file rather than retrying on every line.
  size_ = 0;
}

void FileLogSink::Write(engine::LogLevel level, std::string_view line) {
  std::string text = Timestamp();
  text += " [";
  text += engine::LogLevelName(level);
  text += "] ";
  text += line;
  text += '\n';
  if (file_ && size_ > 0 && size_ + text.size() > maxBytes_) Rotate();
  if (!file_) return;
  std::fwrite(text.data(), 1, text.size(), file_);
  size_ += text.size();
}

void ConsoleLogSink::Write(engine::LogLevel level, std::string_view line) {
  lines_.push_back({level, std::string(line)});
  while (lines_.size() > capacity_) lines_.pop_front();
  ++revision_;
}

}  // namespace platform
