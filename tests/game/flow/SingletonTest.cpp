// Single-instance managers resolve through the World being run, and the event bus lives on a
// host that stays unique per World.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "game/flow/EventBusHost.h"
#include "game/flow/Singleton.h"

namespace game {
namespace {

class Counter : public Singleton<Counter> {
 public:
  static constexpr const char* kSingletonName = "Counter";
  int value = 0;
};

class Unnamed : public Singleton<Unnamed> {};

TEST(Singleton, InstanceCreatesOneNamedNodeAndThenKeepsReturningIt) {
  engine::World world;
  EXPECT_EQ(Counter::Find(), nullptr);
  Counter& first = Counter::Instance();
  EXPECT_EQ(first.node().name, "Counter");
  first.value = 7;
  EXPECT_EQ(&Counter::Instance(), &first);
  EXPECT_EQ(world.FindAllByPath("Counter").size(), 1u);
  EXPECT_EQ(Unnamed::Instance().node().name, "Singleton");
}

TEST(Singleton, FindsAManagerPlacedInTheSceneEvenOnAnInactiveNode) {
  engine::World world;
  engine::Node& holder = world.CreateNode("Managers");
  holder.SetActive(false);
  Counter& placed = holder.AddComponent<Counter>();
  EXPECT_EQ(&Counter::Instance(), &placed);
  EXPECT_EQ(world.FindAllByPath("Counter", true).size(), 0u);
}

TEST(Singleton, EachWorldHasItsOwnAndADestroyedWorldLeavesNothingBehind) {
  engine::World outer;
  Counter& outerCounter = Counter::Instance();
  outerCounter.value = 1;
  {
    engine::World inner;
    Counter& innerCounter = Counter::Instance();
    EXPECT_NE(&innerCounter, &outerCounter);
    EXPECT_EQ(innerCounter.value, 0);
  }
  // The outer World is current again, and its manager is the one found.
  EXPECT_EQ(&Counter::Instance(), &outerCounter);
  for (int i = 0; i < 3; ++i) {
    engine::World fresh;
    EXPECT_EQ(Counter::Instance().value, 0);
    Counter::Instance().value = 5;
  }
  EXPECT_EQ(Counter::Instance().value, 1);
}

TEST(Singleton, ADestroyedManagerIsReplacedByANewOne) {
  engine::World world;
  Counter& first = Counter::Instance();
  first.node().Destroy();
  world.Frame(0.016f);
  Counter& second = Counter::Instance();
  EXPECT_EQ(second.value, 0);
  EXPECT_EQ(world.FindAllByPath("Counter").size(), 1u);
}

TEST(Singleton, ALaterDuplicateTakesOverByDefault) {
  engine::World world;
  Counter& first = Counter::Instance();
  Counter& later = world.CreateNode("Other").AddComponent<Counter>();
  EXPECT_EQ(&Counter::Instance(), &later);
  EXPECT_FALSE(first.IsDestroying());
}

TEST(EventBusHost, ADuplicateHostDestroysItselfAndTheFirstBusStays) {
  EventBusHost::InstallResolver();
  engine::World world;
  EventBusHost& first = EventBusHost::Instance();
  int heard = 0;
  EventManager::AddListener("Ping", EventListener(&heard, "OnPing", [&] { ++heard; }));
  engine::Node& dupNode = world.CreateNode("EventManager");
  dupNode.AddComponent<EventBusHost>();
  EXPECT_TRUE(dupNode.IsDestroying());
  world.Frame(0.016f);
  EXPECT_EQ(&EventBusHost::Instance(), &first);
  EventManager::TriggerEvent("Ping");
  EXPECT_EQ(heard, 1);
  EXPECT_EQ(world.FindAllByPath("EventManager").size(), 1u);
}

TEST(EventBusHost, EveryWorldHasItsOwnBus) {
  EventBusHost::InstallResolver();
  engine::World a;
  int heardA = 0;
  EventManager::AddListener("Ping", EventListener(&heardA, "OnPing", [&] { ++heardA; }));
  {
    engine::World b;
    int heardB = 0;
    EventManager::AddListener("Ping", EventListener(&heardB, "OnPing", [&] { ++heardB; }));
    EventManager::TriggerEvent("Ping");
    EXPECT_EQ(heardA, 0);
    EXPECT_EQ(heardB, 1);
  }
  EventManager::TriggerEvent("Ping");
  EXPECT_EQ(heardA, 1);
}

TEST(EventBusHost, RaisingWithoutABusMakesNone) {
  EventBusHost::InstallResolver();
  engine::World world;
  EventManager::TriggerEvent("Nobody");
  EXPECT_EQ(EventBusHost::Find(), nullptr);
}

// Queues during its Update, as a component reacting to an SDK callback would.
class Queuer : public engine::Component {
 public:
  std::vector<std::string>* log = nullptr;
  int ExecutionOrder() const override { return 50; }

 protected:
  void Update() override {
    log->push_back("update " + std::to_string(world().time().frameCount));
    EventManager::AddEventNextFrame([l = log, f = world().time().frameCount] { l->push_back("queued " + std::to_string(f)); });
  }
};

TEST(EventBusHost, TheQueueDrainsOncePerFrameAfterTheOtherUpdates) {
  EventBusHost::InstallResolver();
  engine::World world;
  EventBusHost::Instance();
  std::vector<std::string> log;
  world.CreateNode("Q").AddComponent<Queuer>().log = &log;
  world.Frame(0.016f);
  world.Frame(0.016f);
  EXPECT_EQ(log, (std::vector<std::string>{"update 1", "queued 1", "update 2", "queued 2"}));
}

}  // namespace
}  // namespace game
