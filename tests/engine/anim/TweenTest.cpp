#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Fadable.h"
#include "engine/core/World.h"
#include "support/TestNames.h"

namespace engine {
namespace {

class TweenTest : public ::testing::Test {
 protected:
  World world;
  TweenRunner& tw = world.tweens();
  // Runs frames of `dt` real seconds until `seconds` of real time have passed.
  void RunFor(float seconds, float dt = 0.1f) {
    const int frames = static_cast<int>(seconds / dt + 0.5f);
    for (int i = 0; i < frames; ++i) world.Frame(dt);
  }
};

// Frames after which a 1 s delayed call fires, at 0.1 s real frames, under a time scale.
struct ScaleCase {
  float timeScale;
  bool unscaled;
  int expectedFrame;  // 0 = never within 40 frames
};

class DelayedCallTiming : public TweenTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(DelayedCallTiming, FiresAfterTheRightAmountOfTime) {
  const ScaleCase c = GetParam();
  world.time().timeScale = c.timeScale;
  int firedAt = 0;
  world.DelayedCall(1.0f, [&] { firedAt = world.time().frameCount; }, c.unscaled);
  for (int i = 0; i < 40 && firedAt == 0; ++i) world.Frame(0.1f);
  EXPECT_EQ(firedAt, c.expectedFrame);
}

INSTANTIATE_TEST_SUITE_P(TimeScales, DelayedCallTiming,
                         ::testing::Values(ScaleCase{1.0f, false, 10}, ScaleCase{0.5f, false, 20},
                                           ScaleCase{0.0f, false, 0}, ScaleCase{0.0f, true, 10},
                                           ScaleCase{0.5f, true, 10}, ScaleCase{2.0f, false, 5}),
                         [](const auto& info) {
                           return "Scale" + testnames::Number(info.param.timeScale) + (info.param.unscaled ? "_Unscaled" : "");
                         });

TEST_F(TweenTest, CallMadeDuringAFrameCountsFromTheNextFrame) {
  struct Maker : Component {
    int firedAt = 0;
    bool made = false;
    void Update() override {
      if (made) return;
      made = true;
      world().DelayedCall(0.3f, [this] { firedAt = world().time().frameCount; });
    }
  };
  auto& m = world.CreateNode("M").AddComponent<Maker>();
  for (int i = 0; i < 10; ++i) world.Frame(0.1f);
  EXPECT_EQ(m.firedAt, 4);  // made in frame 1, frames 2..4 bring 0.3 s
}

TEST_F(TweenTest, ValueReachesExactlyTheEndAndFollowsTheEase) {
  Node& n = world.CreateNode("N");
  tw.LocalMove(n, {3.3f, -1.7f, 0.1f}, 1.0f).SetEase(Ease::Linear);
  RunFor(0.5f);
  EXPECT_NEAR(n.localPosition.x, 1.65f, 1e-4f);
  RunFor(0.6f);
  EXPECT_EQ(n.localPosition, glm::vec3(3.3f, -1.7f, 0.1f));
}

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
  float v = 0.0f;
  tw.To([&] { return v; }, [&](float x) { v = x; }, 1.0f, 1.0f);
  RunFor(0.5f);
  EXPECT_NEAR(v, 0.75f, 1e-4f);
}

TEST_F(TweenTest, TimeScaleSlowsAndFreezesScaledTweensButNotRealTimeOnes) {
  float scaled = 0.0f, real = 0.0f;
  tw.To([&] { return scaled; }, [&](float x) { scaled = x; }, 1.0f, 1.0f).SetEase(Ease::Linear);
  tw.To([&] { return real; }, [&](float x) { real = x; }, 1.0f, 1.0f).SetEase(Ease::Linear).SetUpdate(true);
  world.time().timeScale = 0.5f;
  RunFor(1.0f);
  EXPECT_NEAR(scaled, 0.5f, 1e-4f);
  EXPECT_EQ(real, 1.0f);
  world.time().timeScale = 0.0f;
  RunFor(1.0f);
  EXPECT_NEAR(scaled, 0.5f, 1e-4f);
}

TEST_F(TweenTest, StartValueIsReadWhenTheTweenStartsAfterItsDelay) {
  Node& n = world.CreateNode("N");
  tw.LocalMoveX(n, 1.0f, 1.0f).SetRelative().SetDelay(0.5f).SetEase(Ease::Linear);
  n.localPosition.x = 10.0f;  // moved before the tween starts
  RunFor(0.5f);
  EXPECT_FLOAT_EQ(n.localPosition.x, 10.0f);
  RunFor(1.0f);
  EXPECT_FLOAT_EQ(n.localPosition.x, 11.0f);
}

TEST_F(TweenTest, LoopsRestartYoyoAndIncremental) {
  struct Case {
    LoopType type;
    int loops;
    float at15;   // value after 1.5 s (linear, 0 -> 1 per loop of 1 s)
    float atEnd;  // value once finished
  } cases[] = {
      {LoopType::Restart, 2, 0.5f, 1.0f},
      {LoopType::Yoyo, 2, 0.5f, 0.0f},
      {LoopType::Yoyo, 3, 0.5f, 1.0f},
      {LoopType::Incremental, 2, 1.5f, 2.0f},
  };
  for (const auto& c : cases) {
    World w;
    float v = 0.0f;
    int completes = 0;
    w.tweens()
        .To([&] { return v; }, [&](float x) { v = x; }, 1.0f, 1.0f)
        .SetEase(Ease::Linear)
        .SetLoops(c.loops, c.type)
        .OnComplete([&] { ++completes; });
    for (int i = 0; i < 15; ++i) w.Frame(0.1f);
    EXPECT_NEAR(v, c.at15, 1e-4f) << static_cast<int>(c.type) << " x" << c.loops;
    for (int i = 0; i < 30; ++i) w.Frame(0.1f);
    EXPECT_EQ(v, c.atEnd) << static_cast<int>(c.type) << " x" << c.loops;
    EXPECT_EQ(completes, 1);
  }
}

TEST_F(TweenTest, InfiniteLoopRunsUntilKilled) {
  float v = 0.0f;
  Tween t = tw.To([&] { return v; }, [&](float x) { v = x; }, 1.0f, 0.2f).SetLoops(-1, LoopType::Yoyo);
  RunFor(10.0f);
  EXPECT_TRUE(t.IsActive());
  EXPECT_LT(t.Duration(), 0.0f);
  t.Kill();
  EXPECT_FALSE(t.IsActive());
  const float frozen = v;
  RunFor(1.0f);
  EXPECT_EQ(v, frozen);
}

TEST_F(TweenTest, KillLeavesTheValueAndCompleteJumpsToTheEnd) {
  float a = 0.0f, b = 0.0f;
  bool aDone = false, bDone = false;
  Tween ta = tw.To([&] { return a; }, [&](float x) { a = x; }, 1.0f, 1.0f).OnComplete([&] { aDone = true; });
  Tween tb = tw.To([&] { return b; }, [&](float x) { b = x; }, 1.0f, 1.0f).OnComplete([&] { bDone = true; });
  RunFor(0.3f);
  ta.Kill();
  tb.Kill(true);
  EXPECT_GT(a, 0.0f);
  EXPECT_LT(a, 1.0f);
  EXPECT_FALSE(aDone);
  EXPECT_EQ(b, 1.0f);
  EXPECT_TRUE(bDone);
  ta.Kill(true);  // a dead handle does nothing
  EXPECT_FALSE(aDone);
}

TEST_F(TweenTest, KilledBeforeItStartsNeverRuns) {
  bool fired = false;
  Tween t = world.DelayedCall(0.0f, [&] { fired = true; });
  t.Kill();
  world.Frame(0.1f);
  EXPECT_FALSE(fired);
}

TEST_F(TweenTest, TweensOfADestroyedNodeDie) {
  Node& n = world.CreateNode("N");
  Tween move = tw.LocalMove(n, {1, 1, 1}, 1.0f);
  Tween childMove = tw.Scale(n.CreateChild("Child"), 3.0f, 1.0f);
  int calls = 0;
  Tween linked = world.DelayedCall(0.5f, [&] { ++calls; }).SetLink(n);
  Tween free = world.DelayedCall(0.5f, [&] { ++calls; });
  world.Frame(0.1f);
  n.Destroy();
  world.Frame(0.1f);
  EXPECT_FALSE(move.IsActive());
  EXPECT_FALSE(childMove.IsActive());
  EXPECT_FALSE(linked.IsActive());
  EXPECT_TRUE(free.IsActive());
  RunFor(1.0f);
  EXPECT_EQ(calls, 1);
}

TEST_F(TweenTest, KillTweensOfCountsAndCanComplete) {
  Node& n = world.CreateNode("N");
  Node& other = world.CreateNode("O");
  tw.Scale(n, 2.0f, 1.0f);
  tw.LocalRotate(n, {0, 0, 90}, 1.0f);
  Tween keep = tw.Scale(other, 2.0f, 1.0f);
  world.Frame(0.1f);
  EXPECT_EQ(world.KillTweensOf(n, true), 2);
  EXPECT_EQ(n.localScale, glm::vec3(2.0f));
  EXPECT_EQ(n.localEulerAngles.z, 90.0f);
  EXPECT_TRUE(keep.IsActive());
  EXPECT_EQ(world.KillTweensOf(n), 0);
}

TEST_F(TweenTest, PauseHoldsTimeUntilPlay) {
  float v = 0.0f;
  Tween t = tw.To([&] { return v; }, [&](float x) { v = x; }, 1.0f, 1.0f).SetEase(Ease::Linear);
  RunFor(0.2f);
  t.Pause();
  RunFor(1.0f);
  EXPECT_NEAR(v, 0.2f, 1e-4f);
  EXPECT_FALSE(t.IsPlaying());
  t.Play();
  RunFor(0.8f);
  EXPECT_EQ(v, 1.0f);
}

TEST_F(TweenTest, OnCompleteMayStartTheNextTween) {
  Node& n = world.CreateNode("N");
  n.localScale = glm::vec3(1.0f);
  // The press animation of a button: down over 0.05 s, then back over 0.05 s.
  tw.Scale(n, 0.8f, 0.05f).OnComplete([&] { tw.Scale(n, 1.0f, 0.05f); });
  for (int i = 0; i < 3; ++i) world.Frame(0.05f);
  EXPECT_EQ(n.localScale, glm::vec3(1.0f));
  EXPECT_EQ(tw.ActiveCount(), 0);
}

struct FakeImage : Component, IFadable {
  float opacity = 1.0f;
  float GetOpacity() const override { return opacity; }
  void SetOpacity(float o) override { opacity = o; }
};

TEST_F(TweenTest, FadeDrivesTheFirstFadableOfTheNode) {
  Node& n = world.CreateNode("N");
  auto& img = n.AddComponent<FakeImage>();
  tw.Fade(n, 0.0f, 0.5f);
  RunFor(0.5f);
  EXPECT_EQ(img.opacity, 0.0f);
  Node& bare = world.CreateNode("Bare");
  EXPECT_FALSE(tw.Fade(bare, 0.0f, 0.5f).IsActive());
}

TEST_F(TweenTest, ColorTweenEndsOnTheColor) {
  Color c = Color::White();
  const Color target = Color::FromRGB(0xC81E1E);
  tw.To([&] { return c; }, [&](Color v) { c = v; }, target, 0.3f);
  RunFor(0.3f);
  EXPECT_EQ(c, target);
}

}  // namespace
}  // namespace engine
