#pragma once
// The log lines written while it lives, for checking what a store reported and how often.
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Log.h"

namespace platform_test {

class CapturedLog final : public engine::ILogSink {
 public:
  CapturedLog() { engine::Log::AddSink(this); }
  ~CapturedLog() override { engine::Log::RemoveSink(this); }
  CapturedLog(const CapturedLog&) = delete;
  CapturedLog& operator=(const CapturedLog&) = delete;

  void Write(engine::LogLevel, std::string_view line) override {
    std::lock_guard<std::mutex> lock(mutex_);
    lines_.emplace_back(line);
  }
  // Lines containing `part`.
  int Count(std::string_view part) const {
    std::lock_guard<std::mutex> lock(mutex_);
    int n = 0;
    for (const auto& l : lines_) n += l.find(part) != std::string::npos;
    return n;
  }
  std::string Text() const {
    std::lock_guard<std::mutex> lock(mutex_);
    std::string all;
    for (const auto& l : lines_) all += l + "\n";
    return all;
  }

 private:
  mutable std::mutex mutex_;
  std::vector<std::string> lines_;
};

}  // namespace platform_test
