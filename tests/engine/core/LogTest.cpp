#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Log.h"

namespace engine {
namespace {

struct CollectSink : ILogSink {
  std::vector<std::pair<LogLevel, std::string>> lines;
  void Write(LogLevel level, std::string_view line) override { lines.emplace_back(level, std::string(line)); }
};

// Removes itself on its first line, as a console closing during a write would.
struct OneShotSink : ILogSink {
  int writes = 0;
  void Write(LogLevel, std::string_view) override {
    ++writes;
    Log::RemoveSink(this);
  }
};

TEST(LogTest, EverySinkGetsEveryLineWithItsLevel) {
  CollectSink a, b;
  Log::AddSink(&a);
  Log::AddSink(&b);
  Log::AddSink(&a);  // twice is once
  Log::Info("Update RemoteConfig");
  Log::Warning("w");
  Log::Error("e");
  Log::RemoveSink(&b);
  Log::Info("only a");
  Log::RemoveSink(&a);
  ASSERT_EQ(a.lines.size(), 4u);
  EXPECT_EQ(a.lines[0], (std::pair<LogLevel, std::string>{LogLevel::Info, "Update RemoteConfig"}));
  EXPECT_EQ(a.lines[1].first, LogLevel::Warning);
  EXPECT_EQ(a.lines[2].first, LogLevel::Error);
  EXPECT_EQ(b.lines.size(), 3u);
  EXPECT_FALSE(Log::HasSinks());
}

TEST(LogTest, WithoutSinksLinesGoToStderr) {
  ::testing::internal::CaptureStderr();
  Log::Warning("no sink here");
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(err, "[Warning] no sink here\n");
}

TEST(LogTest, SinkMayRemoveItselfWhileWriting) {
  OneShotSink once;
  CollectSink after;
  Log::AddSink(&once);
  Log::AddSink(&after);
  Log::Info("one");
  Log::Info("two");
  Log::RemoveSink(&after);
  EXPECT_EQ(once.writes, 1);
  EXPECT_EQ(after.lines.size(), 2u);
}

}  // namespace
}  // namespace engine
