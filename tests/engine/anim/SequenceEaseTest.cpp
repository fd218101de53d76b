#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"

namespace engine {
namespace {

constexpr Ease kAllEases[] = {
    Ease::Linear,    Ease::InSine,     Ease::OutSine,     Ease::InOutSine,  Ease::InQuad,    Ease::OutQuad,
    Ease::InOutQuad, Ease::InCubic,    Ease::OutCubic,    Ease::InOutCubic, Ease::InQuart,   Ease::OutQuart,
    Ease::InOutQuart, Ease::InQuint,   Ease::OutQuint,    Ease::InOutQuint, Ease::InExpo,    Ease::OutExpo,
    Ease::InOutExpo, Ease::InCirc,     Ease::OutCirc,     Ease::InOutCirc,  Ease::InBack,    Ease::OutBack,
    Ease::InOutBack, Ease::InElastic,  Ease::OutElastic,  Ease::InOutElastic, Ease::InBounce, Ease::OutBounce,
    Ease::InOutBounce,
};

TEST(EaseTest, EveryEaseIsPinnedAtBothEndsAndContinuousNearThem) {
  for (Ease e : kAllEases) {
    EXPECT_EQ(EaseValue(e, 0.0f), 0.0f) << EaseName(e);
    EXPECT_EQ(EaseValue(e, 1.0f), 1.0f) << EaseName(e);
    EXPECT_NEAR(EaseValue(e, 0.001f), 0.0f, 0.05f) << EaseName(e);
    EXPECT_NEAR(EaseValue(e, 0.999f), 1.0f, 0.05f) << EaseName(e);
    Ease parsed;
    ASSERT_TRUE(ParseEase(EaseName(e), parsed));
    EXPECT_EQ(parsed, e);
  }
  Ease ignored;
  EXPECT_FALSE(ParseEase("OutWobble", ignored));
}

TEST(EaseTest, KnownMidpointsAndShapes) {
  EXPECT_FLOAT_EQ(EaseValue(Ease::Linear, 0.25f), 0.25f);
  EXPECT_FLOAT_EQ(EaseValue(Ease::InQuad, 0.5f), 0.25f);
  EXPECT_FLOAT_EQ(EaseValue(Ease::OutQuad, 0.5f), 0.75f);
  EXPECT_FLOAT_EQ(EaseValue(Ease::InOutQuad, 0.5f), 0.5f);
  EXPECT_FLOAT_EQ(EaseValue(Ease::InOutSine, 0.5f), 0.5f);
  EXPECT_FLOAT_EQ(EaseValue(Ease::InCubic, 0.5f), 0.125f);
  EXPECT_GT(EaseValue(Ease::OutBack, 0.8f), 1.0f);  // overshoots
  EXPECT_LT(EaseValue(Ease::InBack, 0.2f), 0.0f);
  for (float t = 0.0f; t <= 1.0f; t += 0.01f) {
    ASSERT_GE(EaseValue(Ease::OutBounce, t), 0.0f);
    ASSERT_LE(EaseValue(Ease::OutBounce, t), 1.0f + 1e-6f);
  }
}

class SequenceTest : public ::testing::Test {
 protected:
  World world;
  TweenRunner& tw = world.tweens();
  std::vector<std::string> log;
  void Frames(int n, float dt = 0.1f) {
    for (int i = 0; i < n; ++i) world.Frame(dt);
  }
};

TEST_F(SequenceTest, AppendJoinInsertAndCallbacksKeepTheirPlaces) {
  Node& n = world.CreateNode("N");
  float extra = 0.0f;
  Sequence s = tw.NewSequence();
  s.Append(tw.LocalMoveX(n, 1.0f, 1.0f).SetEase(Ease::Linear))
      .Join(tw.To([&] { return extra; }, [&](float v) { extra = v; }, 5.0f, 0.5f).SetEase(Ease::Linear))
      .AppendCallback([&] { log.push_back("after-move@" + std::to_string(world.time().frameCount)); })
      .AppendInterval(0.5f)
      .Append(tw.LocalMoveY(n, 2.0f, 1.0f).SetEase(Ease::Linear))
      .InsertCallback(0.25f, [&] { log.push_back("quarter@" + std::to_string(world.time().frameCount)); })
      .OnComplete([&] { log.push_back("done@" + std::to_string(world.time().frameCount)); });
  EXPECT_FLOAT_EQ(s.Duration(), 2.5f);
  Frames(5);
  EXPECT_NEAR(n.localPosition.x, 0.5f, 1e-4f);
  EXPECT_EQ(extra, 5.0f);  // the joined tween ended at 0.5 s
  Frames(15);
  EXPECT_NEAR(n.localPosition.y, 1.0f, 1e-4f);  // 2.0 s: halfway through the second move
  Frames(10);
  EXPECT_EQ(n.localPosition, glm::vec3(1.0f, 2.0f, 0.0f));
  EXPECT_EQ(log, (std::vector<std::string>{"quarter@3", "after-move@10", "done@25"}));
  EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, ChildDelayShiftsItsPlaceAndNestedSequencesWork) {
  float a = 0.0f;
  Sequence inner = tw.NewSequence();
  inner.AppendInterval(0.3f).AppendCallback([&] { log.push_back("inner"); });
  Sequence outer = tw.NewSequence();
  outer.Append(tw.To([&] { return a; }, [&](float v) { a = v; }, 1.0f, 0.2f).SetDelay(0.3f))
      .Append(inner)
      .AppendCallback([&] { log.push_back("outer"); });
  EXPECT_FLOAT_EQ(outer.Duration(), 0.8f);
  Frames(3);
  EXPECT_EQ(a, 0.0f);  // still within the child's delay
  Frames(2);
  EXPECT_EQ(a, 1.0f);
  Frames(3);
  EXPECT_EQ(log, (std::vector<std::string>{"inner", "outer"}));
}

TEST_F(SequenceTest, RestartLoopsReplayCallbacksAndRewindValues) {
  float v = 0.0f;
  int beats = 0;
  Sequence s = tw.NewSequence();
  s.Append(tw.To([&] { return v; }, [&](float x) { v = x; }, 1.0f, 0.5f).SetEase(Ease::Linear))
      .AppendCallback([&] { ++beats; })
      .SetLoops(3);
  Frames(7);  // 0.7 s: second loop, 0.2 s in
  EXPECT_NEAR(v, 0.4f, 1e-4f);
  EXPECT_EQ(beats, 1);
  Frames(10);
  EXPECT_EQ(beats, 3);
  EXPECT_EQ(v, 1.0f);
  EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, YoyoSequencePlaysBackwardWithoutReplayingCallbacks) {
  Node& n = world.CreateNode("N");
  int calls = 0;
  Sequence s = tw.NewSequence();
  s.Append(tw.Scale(n, 2.0f, 1.0f).SetEase(Ease::Linear)).AppendCallback([&] { ++calls; }).SetLoops(2, LoopType::Yoyo);
  Frames(15);
  EXPECT_NEAR(n.localScale.x, 1.5f, 1e-4f);
  Frames(6);
  EXPECT_EQ(n.localScale, glm::vec3(1.0f));
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, HeartIconBeatAsAYoyoOfScales) {
  Node& icon = world.CreateNode("Icon");
  Sequence s = tw.NewSequence();
  s.Append(tw.Scale(icon, 0.75f, 0.5f).SetEase(Ease::InSine)).Append(tw.Scale(icon, 1.0f, 0.5f).SetEase(Ease::InSine));
  Frames(5);
  EXPECT_EQ(icon.localScale, glm::vec3(0.75f));
  Frames(5);
  EXPECT_EQ(icon.localScale, glm::vec3(1.0f));
}

TEST_F(SequenceTest, KillingTheSequenceStopsItsChildrenAndCompleteRunsPendingCallbacks) {
  Node& n = world.CreateNode("N");
  Sequence s = tw.NewSequence();
  Tween child = tw.LocalMoveX(n, 4.0f, 1.0f);
  s.Append(child).AppendCallback([&] { log.push_back("cb"); }).OnComplete([&] { log.push_back("complete"); });
  Frames(2);
  EXPECT_TRUE(child.IsActive());
  s.Kill(true);
  EXPECT_EQ(n.localPosition.x, 4.0f);
  EXPECT_EQ(log, (std::vector<std::string>{"cb", "complete"}));
  EXPECT_FALSE(child.IsActive());
}

TEST_F(SequenceTest, DestroyingTheLinkedNodeKillsTheItemOnly) {
  Node& n = world.CreateNode("N");
  Sequence s = tw.NewSequence();
  s.Append(tw.LocalMoveX(n, 4.0f, 0.5f)).AppendCallback([&] { log.push_back("cb"); });
  Frames(1);
  n.Destroy();
  Frames(10);  // the move's setter would touch a freed node if it still ran
  EXPECT_EQ(log, (std::vector<std::string>{"cb"}));
}

TEST_F(SequenceTest, ATweenAlreadyPlayingCannotJoin) {
  float v = 0.0f;
  Tween running = tw.To([&] { return v; }, [&](float x) { v = x; }, 1.0f, 1.0f);
  Frames(1);
  Sequence s = tw.NewSequence();
  s.Append(running);
  EXPECT_FLOAT_EQ(s.Duration(), 0.0f);
  Frames(10);
  EXPECT_EQ(v, 1.0f);  // it kept playing on its own
}

}  // namespace
}  // namespace engine
