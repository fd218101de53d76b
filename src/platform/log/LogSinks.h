#pragma once
// Where log lines go: the terminal, a file in the data directory, and the in-game debug console.
// Register them with engine::Log::AddSink; all logging happens on the main thread.
#include <cstdint>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <string>

#include "engine/services/Log.h"

namespace platform {

// "[Warning] text" lines, the same shape the engine prints when no sink is registered. Lines
// below `minLevel` are left out (the game passes Warning, so the terminal shows only trouble).
class StderrLogSink final : public engine::ILogSink {
 public:
  explicit StderrLogSink(std::FILE* stream = stderr, engine::LogLevel minLevel = engine::LogLevel::Debug)
      : stream_(stream), minLevel_(minLevel) {}
  void Write(engine::LogLevel level, std::string_view line) override;

 private:
  std::FILE* stream_;
  engine::LogLevel minLevel_;
};

// Appends "2026-12-23T10:15:00.123Z [Info] text" lines to heartflow.log in the data directory,
// flushed line by line so a crash keeps everything logged before it. When a line would take the
// file past `maxBytes`, the file rotates: heartflow.log becomes heartflow.log.1, .1 becomes .2
// and so on, and the oldest beyond `keepOld` files is dropped; so the log never holds more than
// about (keepOld + 1) * maxBytes.
class FileLogSink final : public engine::ILogSink {
 public:
  static constexpr const char* kFileName = "heartflow.log";
  static constexpr std::uintmax_t kDefaultMaxBytes = 2u * 1024u * 1024u;
  static constexpr int kDefaultKeepOld = 2;

  // Throws std::runtime_error naming the file when it cannot be opened for appending.
  explicit FileLogSink(const std::filesystem::path& dataDir, std::uintmax_t maxBytes = kDefaultMaxBytes,
                       int keepOld = kDefaultKeepOld);
  ~FileLogSink() override;
  FileLogSink(const FileLogSink&) = delete;
  FileLogSink& operator=(const FileLogSink&) = delete;

  void Write(engine::LogLevel level, std::string_view line) override;
  const std::filesystem::path& Path() const { return path_; }
  // heartflow.log.N, the N-th newest of the rotated files (N from 1).
  std::filesystem::path OldPath(int n) const;

 private:
  void Rotate();

  std::filesystem::path path_;
  std::uintmax_t maxBytes_;
  int keepOld_;
  std::FILE* file_ = nullptr;
  std::uintmax_t size_ = 0;  // bytes in the current file
  bool reportedFailure_ = false;
};

// Keeps the last `capacity` lines for the debug console to draw.
class ConsoleLogSink final : public engine::ILogSink {
 public:
  struct Line {
    engine::LogLevel level;
    std::string text;
  };
  explicit ConsoleLogSink(size_t capacity = 200) : capacity_(capacity ? capacity : 1) {}
  void Write(engine::LogLevel level, std::string_view line) override;

  const std::deque<Line>& Lines() const { return lines_; }  // oldest first
  void Clear() { lines_.clear(); }
  size_t Capacity() const { return capacity_; }
  // Grows with every line written, so the console redraws only when something changed.
  unsigned long Revision() const { return revision_; }

 private:
  size_t capacity_;
  std::deque<Line> lines_;
  unsigned long revision_ = 0;
};

}  // namespace platform
