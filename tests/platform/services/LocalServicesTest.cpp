#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "platform/services/LocalNetwork.h"
#include "platform/services/LogHaptics.h"
#include "platform/services/SystemClock.h"

namespace {

struct CapturingSink : engine::ILogSink {
  std::vector<std::string> lines;
  std::vector<engine::LogLevel> levels;
  void Write(engine::LogLevel level, std::string_view line) override {
    lines.emplace_back(line);
    levels.push_back(level);
  }
};

class LogCapture : public ::testing::Test {
 protected:
  void SetUp() override { engine::Log::AddSink(&sink_); }
  void TearDown() override {
    engine::Log::RemoveSink(&sink_);
    engine::Log::SetLevel(engine::LogLevel::Info);
  }
  CapturingSink sink_;
};

using LogHapticsTest = LogCapture;

TEST_F(LogHapticsTest, EachPatternIsOneDebugLine) {
  platform::LogHaptics haptics;
  engine::Log::SetLevel(engine::LogLevel::Debug);
  haptics.Play("success");
  haptics.Play("warning");
  EXPECT_EQ(sink_.lines, (std::vector<std::string>{"haptics: success", "haptics: warning"}));
  EXPECT_EQ(sink_.levels, (std::vector<engine::LogLevel>{engine::LogLevel::Debug, engine::LogLevel::Debug}));
  EXPECT_EQ(haptics.PlayCount(), 2);
}

TEST_F(LogHapticsTest, AtTheDefaultLevelPatternsAreCountedButNotLogged) {
  // One line per heartbeat would grow the log by megabytes a day.
  platform::LogHaptics haptics;
  haptics.Play("success");
  EXPECT_TRUE(sink_.lines.empty());
  EXPECT_EQ(haptics.PlayCount(), 1);
}

class SystemClockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* tz = std::getenv("TZ");
    hadTz_ = tz != nullptr;
    if (tz) savedTz_ = tz;
  }
  void TearDown() override {
    if (hadTz_) setenv("TZ", savedTz_.c_str(), 1);
    else unsetenv("TZ");
    tzset();
  }
  bool hadTz_ = false;
  std::string savedTz_;
};

TEST_F(SystemClockTest, OffsetFollowsTheTimeZone) {
  // POSIX TZ strings carry their own rules, so no zone database is needed; the sign is inverted.
  const struct {
    const char* tz;
    int minutes;
  } cases[] = {{"UTC0", 0}, {"IST-5:30", 330}, {"EST5", -300}, {"NPT-5:45", 345}, {"HST10", -600}};
  platform::SystemClock clock;
  for (const auto& c : cases) {
    setenv("TZ", c.tz, 1);
    tzset();
    EXPECT_EQ(clock.UtcOffset().count(), c.minutes) << c.tz;
  }
}

TEST_F(SystemClockTest, NowIsTheSystemTime) {
  platform::SystemClock clock;
  const auto before = std::chrono::system_clock::now();
  const auto now = clock.Now();
  EXPECT_GE(now, before);
  EXPECT_LT(now - before, std::chrono::seconds(5));
}

using LocalNetworkTest = LogCapture;

TEST_F(LocalNetworkTest, OfflineOnlyWhenTheSettingSaysSo) {
  const struct {
    const char* value;
    bool reachable;
    bool logged;
  } cases[] = {{nullptr, true, false}, {"1", false, false}, {"TRUE", false, false}, {"yes", false, false},
               {"0", true, false},     {"off", true, false}, {"", true, false},     {"maybe", true, true}};
  for (const auto& c : cases) {
    if (c.value) setenv("HEARTFLOW_OFFLINE", c.value, 1);
    else unsetenv("HEARTFLOW_OFFLINE");
    sink_.lines.clear();
    EXPECT_EQ(platform::LocalNetwork::FromEnvironment().IsReachable(), c.reachable) << (c.value ? c.value : "unset");
    EXPECT_EQ(!sink_.lines.empty(), c.logged) << (c.value ? c.value : "unset");
  }
  unsetenv("HEARTFLOW_OFFLINE");
  platform::LocalNetwork net;
  EXPECT_TRUE(net.IsReachable());
  net.SetOffline(true);
  EXPECT_FALSE(net.IsReachable());
}

}  // namespace
