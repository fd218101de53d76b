#include <gtest/gtest.h>

#include "platform/window/FramePacer.h"
#include "platform/window/ProcessClock.h"

namespace {

using platform::FramePacer;
using namespace std::chrono_literals;

TEST(FramePacerTest, PeriodFollowsTheDisplayAndALowerLock) {
  const struct {
    double refresh;
    int target;
    bool vsync;
    double period;
  } cases[] = {
      {60, 0, true, 0.5 / 60},    // vsync paces; the floor only catches a vsync that does not block
      {60, 60, true, 0.5 / 60},   // a lock at the display rate is what vsync gives anyway
      {60, 30, true, 1.0 / 30},   // the game's lower lock
      {144, 60, true, 1.0 / 60},
      {0, 30, true, 1.0 / 30},    // unknown refresh counts as 60
      {0, 0, false, 1.0 / 60},
      {60, 120, false, 1.0 / 60}, // without vsync, never faster than the display
      {120, 90, false, 1.0 / 90},
  };
  for (const auto& c : cases) {
    FramePacer p;
    p.Configure(c.refresh, c.target, c.vsync);
    EXPECT_DOUBLE_EQ(p.Period(), c.period) << c.refresh << " Hz, lock " << c.target << ", vsync " << c.vsync;
  }
}

TEST(FramePacerTest, SleepsKeepFramesOnAGridAndLateFramesResetIt) {
  FramePacer p;
  p.Configure(60, 25, true);  // 40 ms frames
  FramePacer::Clock::time_point t{};
  EXPECT_EQ(p.AfterPresent(t), 0ms) << "the first frame never waits";
  t += 10ms;  // a frame that took 10 ms waits out the other 30
  EXPECT_EQ(p.AfterPresent(t), 30ms);
  t += 30ms + 12ms;  // woke on time at 40, took 12 ms
  EXPECT_EQ(p.AfterPresent(t), 28ms);
  t += 28ms + 100ms;  // a long frame: no wait, and no rush afterwards
  EXPECT_EQ(p.AfterPresent(t), 0ms);
  t += 5ms;
  EXPECT_EQ(p.AfterPresent(t), 35ms);
}

TEST(ProcessClockTest, StartTimeIsReadFromTheSystem) {
  const long ms = platform::MillisecondsSinceProcessStart();
  ASSERT_GE(ms, 0);
  EXPECT_LT(ms, 10 * 60 * 1000) << "this test process cannot be that old";
}

}  // namespace
