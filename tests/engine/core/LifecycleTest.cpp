#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/World.h"

namespace engine {
namespace {

using Journal = std::vector<std::string>;

// Writes every hook it receives as "<tag>.<Hook>".
class Recorder : public Component {
 public:
  Recorder(Journal& j, std::string tag, int order = 0) : journal(j), tag(std::move(tag)), order(order) {}
  int ExecutionOrder() const override { return order; }

  Journal& journal;
  std::string tag;
  int order;
  std::function<void(Recorder&)> onUpdate;

 protected:
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void Update() override {
    Note("Update");
    if (onUpdate) onUpdate(*this);
  }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

 private:
  void Note(const char* hook) { journal.push_back(tag + "." + hook); }
};

// Starts disabled, as a component authored unchecked in a prefab would.
class DisabledRecorder : public Recorder {
 public:
  DisabledRecorder(Journal& j, std::string tag) : Recorder(j, std::move(tag)) { SetEnabled(false); }
};

class LifecycleTest : public ::testing::Test {
 protected:
  Journal log;  // before the world: teardown hooks still write to it
  World world;
  // A frame whose scaled time makes no fixed step, so only the hooks under test appear.
  void FrameNoFixed() {
    world.time().fixedDeltaTime = 1000.0f;
    world.Frame(0.01f);
  }
};

TEST_F(LifecycleTest, ActiveNodeAwakesAtCreationAndStartsBeforeFirstUpdate) {
  Node& n = world.CreateNode("A");
  n.AddComponent<Recorder>(log, "a");
  EXPECT_EQ(log, (Journal{"a.Awake", "a.OnEnable"}));
  log.clear();
  FrameNoFixed();
  EXPECT_EQ(log, (Journal{"a.Start", "a.Update", "a.LateUpdate"}));
  log.clear();
  FrameNoFixed();
  EXPECT_EQ(log, (Journal{"a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, ComponentOnInactiveNodeAwakesWhenNodeFirstActivates) {
  Node& n = world.CreateNode("A");
  n.SetActive(false);
  n.AddComponent<Recorder>(log, "a");
  FrameNoFixed();
  EXPECT_TRUE(log.empty());
  n.SetActive(true);
  EXPECT_EQ(log, (Journal{"a.Awake", "a.OnEnable"}));
  log.clear();
  n.SetActive(false);
  n.SetActive(true);
  EXPECT_EQ(log, (Journal{"a.OnDisable", "a.OnEnable"}));  // Awake once only
}

TEST_F(LifecycleTest, DisabledComponentAwakesButStartsOnlyOnceEnabled) {
  Node& n = world.CreateNode("A");
  auto& c = n.AddComponent<DisabledRecorder>(log, "a");
  EXPECT_EQ(log, (Journal{"a.Awake"}));
  log.clear();
  FrameNoFixed();
  FrameNoFixed();
  EXPECT_TRUE(log.empty());
  c.SetEnabled(true);
  EXPECT_EQ(log, (Journal{"a.OnEnable"}));
  log.clear();
  FrameNoFixed();
  EXPECT_EQ(log, (Journal{"a.Start", "a.Update", "a.LateUpdate"}));
  log.clear();
  c.SetEnabled(false);
  c.SetEnabled(true);
  FrameNoFixed();
  EXPECT_EQ(log, (Journal{"a.OnDisable", "a.OnEnable", "a.Update", "a.LateUpdate"}));  // Start once
}

TEST_F(LifecycleTest, DeactivatingAParentDisablesTheWholeSubtreeOnce) {
  Node& parent = world.CreateNode("P");
  Node& child = parent.CreateChild("C");
  Node& offChild = parent.CreateChild("Off");
  offChild.SetActive(false);
  child.AddComponent<Recorder>(log, "c");
  offChild.AddComponent<Recorder>(log, "off");
  log.clear();

  parent.SetActive(false);
  EXPECT_EQ(log, (Journal{"c.OnDisable"}));
  EXPECT_FALSE(child.ActiveInHierarchy());
  EXPECT_TRUE(child.ActiveSelf());
  log.clear();
  parent.SetActive(true);
  EXPECT_EQ(log, (Journal{"c.OnEnable"}));  // the child inactive by itself stays asleep
  EXPECT_FALSE(offChild.ActiveInHierarchy());
}

TEST_F(LifecycleTest, ComponentsCreatedDuringAFrameStartInTheNextFrame) {
  Node& n = world.CreateNode("A");
  auto& spawner = n.AddComponent<Recorder>(log, "spawner");
  bool spawned = false;
  spawner.onUpdate = [&](Recorder&) {
    if (spawned) return;
    spawned = true;
    world.CreateNode("B").AddComponent<Recorder>(log, "b");
  };
  log.clear();
  FrameNoFixed();
  EXPECT_EQ(log, (Journal{"spawner.Start", "spawner.Update", "b.Awake", "b.OnEnable", "spawner.LateUpdate"}));
  log.clear();
  FrameNoFixed();
  EXPECT_EQ(log, (Journal{"b.Start", "spawner.Update", "b.Update", "spawner.LateUpdate", "b.LateUpdate"}));
}

TEST_F(LifecycleTest, UpdatesRunInExecutionOrderThenCreationOrder) {
  world.CreateNode("game1").AddComponent<Recorder>(log, "game1", 0);
  world.CreateNode("kit").AddComponent<Recorder>(log, "kit", -100);
  world.CreateNode("game2").AddComponent<Recorder>(log, "game2", 0);
  world.CreateNode("late").AddComponent<Recorder>(log, "late", 10);
  world.CreateNode("kit2").AddComponent<Recorder>(log, "kit2", -50);
  log.clear();
  FrameNoFixed();
  Journal updates;
  for (const auto& line : log)
    if (line.ends_with(".Update")) updates.push_back(line);
  EXPECT_EQ(updates, (Journal{"kit.Update", "kit2.Update", "game1.Update", "game2.Update", "late.Update"}));
}

TEST_F(LifecycleTest, DestroyDuringUpdateIsDeferredToTheEndOfTheFrame) {
  Node& victim = world.CreateNode("Victim");
  victim.CreateChild("Child").AddComponent<Recorder>(log, "child");
  victim.AddComponent<Recorder>(log, "victim");
  auto& killer = world.CreateNode("Killer").AddComponent<Recorder>(log, "killer", -1);
  FrameNoFixed();
  log.clear();
  killer.onUpdate = [&](Recorder&) { victim.Destroy(); };
  FrameNoFixed();
  // After Destroy the victims get no more callbacks this frame; at the end OnDisable then OnDestroy.
  EXPECT_EQ(log, (Journal{"killer.Update", "killer.LateUpdate", "victim.OnDisable", "child.OnDisable",
                          "victim.OnDestroy", "child.OnDestroy"}));
  EXPECT_EQ(world.FindByPath("Victim", true), nullptr);
  EXPECT_EQ(world.Find<Recorder>(), &killer);
}

TEST_F(LifecycleTest, DestroyedNodeIsInvisibleToFindsBeforeItIsFreed) {
  Node& n = world.CreateNode("Gone");
  n.AddComponent<Recorder>(log, "gone");
  n.Destroy();
  EXPECT_TRUE(n.IsDestroying());
  EXPECT_TRUE(n.GetComponent<Recorder>()->IsDestroying());
  EXPECT_EQ(world.FindByPath("Gone"), nullptr);
  EXPECT_EQ(world.Find<Recorder>(), nullptr);
  FrameNoFixed();
  EXPECT_TRUE(world.TopLevelNodes().empty());
}

TEST_F(LifecycleTest, ParentAndChildDestroyedInOneFrameAreTornDownOnce) {
  Node& parent = world.CreateNode("P");
  Node& child = parent.CreateChild("C");
  child.AddComponent<Recorder>(log, "c");
  log.clear();
  child.Destroy();
  parent.Destroy();
  child.Destroy();
  FrameNoFixed();
  EXPECT_EQ(log, (Journal{"c.OnDisable", "c.OnDestroy"}));
}

// Destroys another node from its own OnDestroy, as a manager tearing down its panels would.
class ChainDestroyer : public Component {
 public:
  Node* next = nullptr;
  Journal* log = nullptr;
 protected:
  void OnDestroy() override {
    log->push_back(node().name + ".OnDestroy");
    if (next) next->Destroy();
  }
};

TEST_F(LifecycleTest, DestroyFromOnDestroyIsFlushedInTheSameFrame) {
  Node& a = world.CreateNode("a");
  Node& b = world.CreateNode("b");
  Node& c = world.CreateNode("c");
  auto& da = a.AddComponent<ChainDestroyer>();
  auto& db = b.AddComponent<ChainDestroyer>();
  auto& dc = c.AddComponent<ChainDestroyer>();
  da.log = db.log = dc.log = &log;
  da.next = &b;
  db.next = &c;
  a.Destroy();
  FrameNoFixed();
  EXPECT_EQ(log, (Journal{"a.OnDestroy", "b.OnDestroy", "c.OnDestroy"}));
  EXPECT_TRUE(world.TopLevelNodes().empty());
}

TEST_F(LifecycleTest, DestroyingAComponentKeepsTheNode) {
  Node& n = world.CreateNode("N");
  auto& a = n.AddComponent<Recorder>(log, "a");
  n.AddComponent<Recorder>(log, "b");
  log.clear();
  world.Destroy(a);
  EXPECT_EQ(n.GetComponent<Recorder>()->tag, "b");
  FrameNoFixed();
  EXPECT_EQ(log, (Journal{"b.Start", "b.Update", "b.LateUpdate", "a.OnDisable", "a.OnDestroy"}));
  EXPECT_EQ(n.Components().size(), 1u);
}

TEST_F(LifecycleTest, NeverAwakenedComponentGetsNoOnDestroy) {
  Node& n = world.CreateNode("N");
  n.SetActive(false);
  n.AddComponent<Recorder>(log, "a");
  n.Destroy();
  FrameNoFixed();
  EXPECT_TRUE(log.empty());
}

TEST_F(LifecycleTest, WorldTeardownDisablesAndDestroysEverything) {
  Journal outer;
  {
    World w;
    w.CreateNode("A").AddComponent<Recorder>(outer, "a");
    Node& off = w.CreateNode("Off");
    off.AddComponent<Recorder>(outer, "off");
    off.SetActive(false);
    outer.clear();
  }
  EXPECT_EQ(outer, (Journal{"a.OnDisable", "a.OnDestroy", "off.OnDestroy"}));
}

TEST_F(LifecycleTest, FixedStepsFollowScaledTime) {
  Node& n = world.CreateNode("N");
  int steps = 0;
  float seenDelta = 0.0f;
  struct Physics : Component {
    int* steps;
    float* seen;
    void FixedUpdate() override {
      ++*steps;
      *seen = world().time().deltaTime;
    }
  };
  auto& p = n.AddComponent<Physics>();
  p.steps = &steps;
  p.seen = &seenDelta;
  world.time().fixedDeltaTime = 0.02f;
  for (int i = 0; i < 10; ++i) world.Frame(0.01f);  // 0.1 s
  EXPECT_EQ(steps, 5);
  EXPECT_FLOAT_EQ(seenDelta, 0.02f);
  world.time().timeScale = 0.0f;
  world.Frame(1.0f);
  EXPECT_EQ(steps, 5);
  world.time().timeScale = 2.0f;
  world.Frame(0.05f);  // 0.1 s scaled
  EXPECT_EQ(steps, 10);
}

TEST_F(LifecycleTest, TimeAdvancesScaledAndUnscaled) {
  world.time().timeScale = 0.5f;
  world.Frame(0.2f);
  world.Frame(0.2f);
  EXPECT_EQ(world.time().frameCount, 2);
  EXPECT_FLOAT_EQ(world.time().deltaTime, 0.1f);
  EXPECT_FLOAT_EQ(world.time().unscaledDeltaTime, 0.2f);
  EXPECT_NEAR(world.time().time, 0.2, 1e-6);
  EXPECT_NEAR(world.time().realtimeSinceStartup, 0.4, 1e-6);
  world.Frame(-1.0f);  // a clock that jumped back is no time at all
  EXPECT_NEAR(world.time().realtimeSinceStartup, 0.4, 1e-6);
}

TEST_F(LifecycleTest, ExceptionFromUpdateLeavesTheFrameAndTheWorldGoesOn) {
  Node& n = world.CreateNode("N");
  auto& r = n.AddComponent<Recorder>(log, "a");
  bool thrown = false;
  r.onUpdate = [&](Recorder&) {
    if (thrown) return;
    thrown = true;
    throw std::runtime_error("bad asset");
  };
  Node& gone = world.CreateNode("Gone");
  gone.Destroy();
  EXPECT_THROW(FrameNoFixed(), std::runtime_error);
  log.clear();
  FrameNoFixed();  // not refused as re-entrant; the pending destroy is flushed now
  EXPECT_EQ(log, (Journal{"a.Update", "a.LateUpdate"}));
  EXPECT_EQ(world.TopLevelNodes().size(), 1u);
}

TEST_F(LifecycleTest, EndOfFrameHooksRunAfterUpdatesAndCanBeRemoved) {
  Node& n = world.CreateNode("N");
  n.AddComponent<Recorder>(log, "a");
  log.clear();
  int id = world.AddEndOfFrameHook([&] { log.push_back("hook"); });
  FrameNoFixed();
  EXPECT_EQ(log.back(), "hook");
  world.RemoveEndOfFrameHook(id);
  log.clear();
  FrameNoFixed();
  EXPECT_EQ(log, (Journal{"a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, NewestWorldIsCurrentAndTheOlderReturns) {
  EXPECT_EQ(World::Current(), &world);
  {
    World inner;
    EXPECT_EQ(World::Current(), &inner);
  }
  EXPECT_EQ(World::Current(), &world);
}

}  // namespace
}  // namespace engine
