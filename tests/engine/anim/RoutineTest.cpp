#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "support/TestNames.h"

namespace engine {
namespace {

// A component whose routines note each step with the frame it ran in.
class Stepper : public Component {
 public:
  std::vector<std::string> log;
  bool flag = false;

  void Note(const std::string& what) { log.push_back(what + "@" + std::to_string(world().time().frameCount)); }

  Routine Frames() {
    Note("a");
    co_await NextFrame{};
    Note("b");
    co_await NextFrame{};
    Note("c");
  }
  Routine Scaled(float s) {
    co_await Seconds{s};
    Note("scaled");
  }
  Routine Real(float s) {
    co_await SecondsRealtime{s};
    Note("real");
  }
  Routine Until() {
    co_await WaitUntil{[this] { return flag; }};
    Note("until");
    co_await WaitWhile{[this] { return flag; }};
    Note("while");
  }
  Routine Child(int n) {
    for (int i = 0; i < n; ++i) co_await NextFrame{};
    Note("child");
  }
  Routine Parent() {
    Note("parent-start");
    co_await Child(2);
    Note("parent-end");
  }
  Routine Forever() {
    for (;;) {
      Note("tick");
      co_await NextFrame{};
    }
  }
  Routine Thrower() {
    co_await NextFrame{};
    throw std::runtime_error("broken step");
  }
  Routine CatchChild() {
    try {
      co_await Thrower();
    } catch (const std::runtime_error& e) {
      Note(std::string("caught ") + e.what());
    }
  }
  Routine DeactivateSelf() {
    co_await NextFrame{};
    node().SetActive(false);  // stops this very routine once it suspends
    Note("after-deactivate");
    co_await NextFrame{};
    Note("never");
  }
};

class RoutineTest : public ::testing::Test {
 protected:
  World world;
  Stepper& s = world.CreateNode("S").AddComponent<Stepper>();
  void Frames(int n, float dt = 0.1f) {
    for (int i = 0; i < n; ++i) world.Frame(dt);
  }
  using Log = std::vector<std::string>;
};

TEST_F(RoutineTest, RunsAtOnceToTheFirstWaitThenOneStepPerFrame) {
  RoutineHandle h = s.StartRoutine(s.Frames());
  EXPECT_EQ(s.log, (Log{"a@0"}));
  EXPECT_TRUE(h.IsRunning());
  Frames(3);
  EXPECT_EQ(s.log, (Log{"a@0", "b@1", "c@2"}));
  EXPECT_FALSE(h.IsRunning());
}

struct WaitCase {
  float timeScale;
  int scaledFrame;  // frame at which Seconds{0.5} resumes; 0 = not within 30 frames
  int realFrame;    // frame at which SecondsRealtime{0.5} resumes
};

class RoutineWaits : public RoutineTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(RoutineWaits, SecondsFollowScaledTimeAndRealtimeIgnoresIt) {
  const WaitCase c = GetParam();
  world.time().timeScale = c.timeScale;
  s.StartRoutine(s.Scaled(0.5f));
  s.StartRoutine(s.Real(0.5f));
  Frames(30);
  Log expected;
  if (c.realFrame && (c.scaledFrame == 0 || c.realFrame < c.scaledFrame)) expected.push_back("real@" + std::to_string(c.realFrame));
  if (c.scaledFrame) expected.push_back("scaled@" + std::to_string(c.scaledFrame));
  if (c.realFrame && c.scaledFrame && c.realFrame >= c.scaledFrame) expected.push_back("real@" + std::to_string(c.realFrame));
  EXPECT_EQ(s.log, expected);
}

INSTANTIATE_TEST_SUITE_P(TimeScales, RoutineWaits,
                         ::testing::Values(WaitCase{1.0f, 5, 5}, WaitCase{0.5f, 10, 5}, WaitCase{0.0f, 0, 5}),
                         [](const auto& info) { return "Scale" + testnames::Number(info.param.timeScale); });

TEST_F(RoutineTest, ZeroSecondsEndsAtTheNextFrame) {
  s.StartRoutine(s.Scaled(0.0f));
  EXPECT_TRUE(s.log.empty());
  world.time().timeScale = 0.0f;
  Frames(1);
  EXPECT_EQ(s.log, (Log{"scaled@1"}));
}

TEST_F(RoutineTest, WaitUntilAndWhile) {
  s.StartRoutine(s.Until());
  Frames(2);
  EXPECT_TRUE(s.log.empty());
  s.flag = true;
  Frames(1);
  EXPECT_EQ(s.log, (Log{"until@3"}));
  s.flag = false;
  Frames(1);
  EXPECT_EQ(s.log, (Log{"until@3", "while@4"}));
}

TEST_F(RoutineTest, SatisfiedConditionDoesNotWait) {
  s.flag = true;
  s.StartRoutine(s.Until());
  EXPECT_EQ(s.log, (Log{"until@0"}));
}

TEST_F(RoutineTest, AwaitingARoutineRunsItToItsEnd) {
  s.StartRoutine(s.Parent());
  Frames(3);
  EXPECT_EQ(s.log, (Log{"parent-start@0", "child@2", "parent-end@2"}));
}

TEST_F(RoutineTest, StopsWhenTheNodeIsDeactivatedAndDoesNotRestart) {
  RoutineHandle h = s.StartRoutine(s.Forever());
  Frames(2);
  s.node().SetActive(false);
  EXPECT_FALSE(h.IsRunning());
  s.node().SetActive(true);
  Frames(2);
  EXPECT_EQ(s.log, (Log{"tick@0", "tick@1", "tick@2"}));
}

TEST_F(RoutineTest, DisablingTheComponentKeepsItsRoutines) {
  RoutineHandle h = s.StartRoutine(s.Forever());
  s.SetEnabled(false);
  Frames(1);
  EXPECT_TRUE(h.IsRunning());
  EXPECT_EQ(s.log.size(), 2u);
}

TEST_F(RoutineTest, StopsWhenTheNodeIsDestroyed) {
  RoutineHandle h = s.StartRoutine(s.Forever());
  s.node().Destroy();
  Frames(1);
  EXPECT_FALSE(h.IsRunning());
  EXPECT_EQ(world.routines().Count(), 0);
}

TEST_F(RoutineTest, RoutineThatDeactivatesItsOwnNodeEndsAtItsNextWait) {
  RoutineHandle h = s.StartRoutine(s.DeactivateSelf());
  Frames(3);
  EXPECT_EQ(s.log, (Log{"after-deactivate@1"}));
  EXPECT_FALSE(h.IsRunning());
}

TEST_F(RoutineTest, StopByHandleAndStopAll) {
  RoutineHandle a = s.StartRoutine(s.Forever());
  RoutineHandle b = s.StartRoutine(s.Frames());
  a.Stop();
  EXPECT_FALSE(a.IsRunning());
  EXPECT_TRUE(b.IsRunning());
  s.StopAllRoutines();
  EXPECT_FALSE(b.IsRunning());
  Frames(2);
  EXPECT_EQ(s.log, (Log{"tick@0", "a@0"}));
}

TEST_F(RoutineTest, InactiveOwnerCannotStartARoutine) {
  s.node().SetActive(false);
  RoutineHandle h = world.StartRoutine(&s, s.Frames());
  EXPECT_FALSE(h.IsRunning());
  EXPECT_TRUE(s.log.empty());
}

TEST_F(RoutineTest, ChildExceptionReachesTheParent) {
  s.StartRoutine(s.CatchChild());
  Frames(2);
  EXPECT_EQ(s.log, (Log{"caught broken step@1"}));
}

TEST_F(RoutineTest, UncaughtExceptionLeavesTheFrameAndEndsTheRoutine) {
  RoutineHandle h = s.StartRoutine(s.Thrower());
  EXPECT_THROW(world.Frame(0.1f), std::runtime_error);
  EXPECT_FALSE(h.IsRunning());
  Frames(1);  // the world goes on
}

Routine WorldLevel(std::vector<int>* out, int count) {
  for (int i = 0; i < count; ++i) {
    out->push_back(i);
    co_await NextFrame{};
  }
}

TEST_F(RoutineTest, RoutineWithoutOwnerBelongsToTheWorld) {
  std::vector<int> out;
  world.StartRoutine(nullptr, WorldLevel(&out, 3));
  Frames(5);
  EXPECT_EQ(out, (std::vector<int>{0, 1, 2}));
}

TEST_F(RoutineTest, PendingRoutinesAreFreedWithTheWorld) {
  std::vector<int> out;
  {
    World w;
    Stepper& other = w.CreateNode("S").AddComponent<Stepper>();
    other.StartRoutine(other.Parent());
    w.StartRoutine(nullptr, WorldLevel(&out, 100));
  }  // under ASan a leaked or twice-destroyed frame shows here
  EXPECT_EQ(out.size(), 1u);
}

}  // namespace
}  // namespace engine
