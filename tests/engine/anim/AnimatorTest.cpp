#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/World.h"

namespace engine {
namespace {

// An organ-like animator: Idle, a 0.5 s "Shake" on a trigger, an "Outline" loop while a bool
// holds, and a "Doping" clip that reports its end.
class AnimatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    anim.AddState("Idle", {});
    anim.AddState("Shake", AnimClip::Of(
                               [](Node& n) {
                                 auto& tw = n.world().tweens();
                                 Sequence s = tw.NewSequence();
                                 s.Append(tw.Scale(n, 1.2f, 0.2f)).Append(tw.Scale(n, 1.0f, 0.3f));
                                 return Tween(s);
                               },
                               -1.0f, false, "ShakeEnd"));
    AnimClip outline;
    outline.duration = 0.4f;
    outline.loop = true;
    outline.endEvent = "OutlineLoop";
    anim.AddState("Outline", outline);
    AnimClip doping;
    doping.duration = 1.0f;
    doping.endEvent = "DoPing";
    doping.events = {{0.5f, "Half"}};
    anim.AddState("Doping", doping);

    anim.AddTransition("Idle", "Shake", {AnimCondition::Trigger("BloodTrigger")});
    anim.AddTransition("Shake", "Idle", {}, true);
    anim.AddTransition("Idle", "Outline", {AnimCondition::Bool("OutlineShake", true)});
    anim.AddTransition("Outline", "Idle", {AnimCondition::Bool("OutlineShake", false)});
    anim.AddAnyStateTransition("Doping", {AnimCondition::Trigger("Doping")});
    anim.AddTransition("Doping", "Idle", {}, true);
    anim.OnAnyEvent([this](const std::string& e) { events.push_back(e + "@" + std::to_string(world.time().frameCount)); });
  }
  void Frames(int n, float dt = 0.1f) {
    for (int i = 0; i < n; ++i) world.Frame(dt);
  }

  std::vector<std::string> events;
  World world;
  Node& organ = world.CreateNode("Brain");
  Animator& anim = organ.AddComponent<Animator>();
};

TEST_F(AnimatorTest, StartsInTheFirstStateAdded) { EXPECT_EQ(anim.CurrentState(), "Idle"); }

TEST_F(AnimatorTest, TriggerPlaysTheClipOnceAndReturnsAtItsEnd) {
  anim.SetTrigger("BloodTrigger");
  Frames(1);
  EXPECT_EQ(anim.CurrentState(), "Shake");
  EXPECT_FALSE(anim.GetTrigger("BloodTrigger"));  // consumed
  EXPECT_FLOAT_EQ(anim.ClipLength("Shake"), 0.5f);  // from its tween
  Frames(2);
  EXPECT_NEAR(organ.localScale.x, 1.2f, 1e-4f);
  Frames(3);
  EXPECT_EQ(anim.CurrentState(), "Idle");
  EXPECT_EQ(organ.localScale, glm::vec3(1.0f));
  EXPECT_EQ(events, (std::vector<std::string>{"ShakeEnd@6"}));
}

TEST_F(AnimatorTest, TriggerWaitsUntilAStateCanUseIt) {
  anim.SetBool("OutlineShake", true);
  Frames(1);
  ASSERT_EQ(anim.CurrentState(), "Outline");
  anim.SetTrigger("BloodTrigger");
  Frames(3);
  EXPECT_EQ(anim.CurrentState(), "Outline");
  EXPECT_TRUE(anim.GetTrigger("BloodTrigger"));
  anim.SetBool("OutlineShake", false);
  Frames(1);
  EXPECT_EQ(anim.CurrentState(), "Idle");
  Frames(1);
  EXPECT_EQ(anim.CurrentState(), "Shake");
  anim.ResetTrigger("BloodTrigger");
}

TEST_F(AnimatorTest, LoopingClipRaisesItsEventEachLoop) {
  anim.SetBool("OutlineShake", true);
  Frames(1);
  Frames(9);  // 0.9 s in Outline: loops end at 0.4 and 0.8
  EXPECT_EQ(events, (std::vector<std::string>{"OutlineLoop@5", "OutlineLoop@9"}));
}

TEST_F(AnimatorTest, AnyStateTransitionInterruptsAndSnapsTheShakeToRest) {
  anim.SetTrigger("BloodTrigger");
  Frames(2);
  ASSERT_EQ(anim.CurrentState(), "Shake");
  anim.SetTrigger("Doping");
  Frames(1);
  EXPECT_EQ(anim.CurrentState(), "Doping");
  EXPECT_EQ(organ.localScale, glm::vec3(1.0f));  // the interrupted shake ends at its rest pose
  Frames(10);
  EXPECT_EQ(anim.CurrentState(), "Idle");
  EXPECT_EQ(events, (std::vector<std::string>{"Half@8", "DoPing@13"}));
}

TEST_F(AnimatorTest, PlayJumpsAndUnknownStatesAreRefused) {
  anim.Play("Doping");
  EXPECT_EQ(anim.CurrentState(), "Doping");
  anim.Play("Nope");
  EXPECT_EQ(anim.CurrentState(), "Doping");
  EXPECT_EQ(anim.ClipLength("Nope"), 0.0f);
}

TEST_F(AnimatorTest, DisablingStopsItAndEnablingStartsOverKeepingParameters) {
  anim.Play("Doping");
  Frames(3);
  anim.SetEnabled(false);
  anim.SetBool("OutlineShake", true);
  Frames(20);
  EXPECT_TRUE(events.empty());
  anim.SetEnabled(true);
  EXPECT_EQ(anim.CurrentState(), "Idle");
  Frames(1);
  EXPECT_EQ(anim.CurrentState(), "Outline");
}

TEST_F(AnimatorTest, NamedEventListenerAndRemoval) {
  int pings = 0;
  const int id = anim.OnEvent("DoPing", [&] { ++pings; });
  anim.Play("Doping");
  Frames(11);
  EXPECT_EQ(pings, 1);
  anim.RemoveEventListener(id);
  anim.Play("Doping");
  Frames(11);
  EXPECT_EQ(pings, 1);
}

TEST_F(AnimatorTest, RealTimeAnimatorIgnoresTheTimeScale) {
  anim.unscaledTime = true;
  world.time().timeScale = 0.0f;
  anim.Play("Doping");
  Frames(11);
  EXPECT_EQ(anim.CurrentState(), "Idle");
}

TEST_F(AnimatorTest, FloatAndIntConditions) {
  anim.AddState("Fast", {});
  anim.AddState("Level3", {});
  anim.AddTransition("Idle", "Fast", {AnimCondition::FloatGreater("Speed", 2.0f)});
  anim.AddTransition("Fast", "Idle", {AnimCondition::FloatLess("Speed", 1.0f)});
  anim.AddTransition("Idle", "Level3", {AnimCondition::IntEquals("Level", 3)});
  anim.SetFloat("Speed", 2.0f);
  Frames(1);
  EXPECT_EQ(anim.CurrentState(), "Idle");  // strictly greater
  anim.SetFloat("Speed", 2.5f);
  Frames(1);
  EXPECT_EQ(anim.CurrentState(), "Fast");
  anim.SetFloat("Speed", 0.5f);
  anim.SetInteger("Level", 3);
  Frames(2);
  EXPECT_EQ(anim.CurrentState(), "Level3");
}

}  // namespace
}  // namespace engine
