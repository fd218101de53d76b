#include "game/foundation/EventManager.h"

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

namespace game {
namespace {

// Each test gets its own bus, bound for the test's duration.
class EventBus : public ::testing::Test {
protected:
    EventManager bus;
    EventManager::Binding binding{bus};
    std::vector<std::string> log;

    EventListener Logger(const void* owner, const std::string& method, const std::string& line) {
        return EventListener(owner, method, [this, line] { log.push_back(line); });
    }
};

struct Hud {
    std::vector<std::string>* log;
    void OnCoin() { log->push_back("coin"); }
    void OnLevel() { log->push_back("level"); }
    void OnPath(int path) { log->push_back("path " + std::to_string(path)); }
    void OnAny(const std::any& a) { log->push_back(a.has_value() ? "any" : "empty"); }
};

TEST_F(EventBus, RaisingAnUnheardNameDoesNothing) {
    EventManager::TriggerEvent("Nobody");
    EventManager::TriggerEvent("Nobody", std::any(3));
    EXPECT_EQ(bus.ListenerCount("Nobody"), 0u);
    EXPECT_EQ(bus.ArgListenerCount("Nobody"), 0u);
}

TEST_F(EventBus, PlainAndArgumentListenersAreSeparateSpaces) {
    Hud hud{&log};
    EventManager::AddListener("AddBodyPath", &hud, &Hud::OnCoin);
    EventManager::AddListener("AddBodyPath", &hud, &Hud::OnPath);

    EventManager::TriggerEvent("AddBodyPath");
    EXPECT_EQ(log, (std::vector<std::string>{"coin"}));

    log.clear();
    EventManager::TriggerEvent("AddBodyPath", std::any(5));
    EXPECT_EQ(log, (std::vector<std::string>{"path 5"}));
}

TEST_F(EventBus, ListenersRunInOrderAndDuplicatesRunTwice) {
    Hud hud{&log};
    EventManager::AddListener(EventName::BloodCoinChange, &hud, &Hud::OnCoin);
    EventManager::AddListener(EventName::BloodCoinChange, Logger(this, "Other", "other"));
    EventManager::AddListener(EventName::BloodCoinChange, &hud, &Hud::OnCoin);
    EventManager::TriggerEvent(EventName::BloodCoinChange);
    EXPECT_EQ(log, (std::vector<std::string>{"coin", "other", "coin"}));
}

TEST_F(EventBus, EnumKeysAreTheMemberNameText) {
    Hud hud{&log};
    EventManager::AddListener(EventName::LevelUp, &hud, &Hud::OnLevel);
    EventManager::TriggerEvent("LevelUp");
    EventManager::AddListener("AddBloodCountOnBodyPath", &hud, &Hud::OnPath);
    EventManager::TriggerEvent(EventName::AddBloodCountOnBodyPath, std::any(2));
    EXPECT_EQ(log, (std::vector<std::string>{"level", "path 2"}));
    EXPECT_EQ(bus.ListenerCount("4"), 0u) << "never keyed by the number";
}

TEST_F(EventBus, RemovalTakesEveryRegistrationOfThatOwnerAndMethodOnly) {
    Hud a{&log};
    Hud b{&log};
    EventManager::AddListener("E", &a, &Hud::OnCoin);
    EventManager::AddListener("E", &a, &Hud::OnCoin);
    EventManager::AddListener("E", &a, &Hud::OnLevel);
    EventManager::AddListener("E", &b, &Hud::OnCoin);
    EventManager::AddListener("E", &a, &Hud::OnPath);  // argument space, same name

    EventManager::RemoveListener("E", &a, &Hud::OnCoin);
    EXPECT_EQ(bus.ListenerCount("E"), 2u);
    EventManager::TriggerEvent("E");
    EXPECT_EQ(log, (std::vector<std::string>{"level", "coin"}));  // a.OnLevel, b.OnCoin

    EXPECT_EQ(bus.ArgListenerCount("E"), 1u) << "a plain removal leaves the argument space alone";
    EventManager::RemoveListener("E", &a, &Hud::OnPath);
    EXPECT_EQ(bus.ArgListenerCount("E"), 0u);

    EventManager::RemoveListener("NotThere", &a, &Hud::OnCoin);  // ignored
}

TEST_F(EventBus, TextKeyedListenersRemoveByOwnerAndName) {
    int owner = 0;
    EventManager::AddListener("E", Logger(&owner, "OnE", "x"));
    EventManager::AddListener("E", Logger(&owner, "OnE", "y"));
    EventManager::AddListener("E", Logger(&owner, "OnOther", "z"));
    EventManager::RemoveListener("E", EventListener(ListenerKey(&owner, "OnE")));
    EventManager::TriggerEvent("E");
    EXPECT_EQ(log, (std::vector<std::string>{"z"}));
}

TEST_F(EventBus, ArgumentListenersReceiveTheValueAsRaised) {
    Hud hud{&log};
    EventManager::AddListener("A", &hud, &Hud::OnAny);
    EventManager::AddListener("A", EventArgListener(this, "Lambda", [this](const std::any& a) {
                                  log.push_back(std::any_cast<std::string>(a));
                              }));
    EventManager::TriggerEvent("A", std::any(std::string("hello")));
    EXPECT_EQ(log, (std::vector<std::string>{"any", "hello"}));
}

TEST_F(EventBus, ArgumentOfTheWrongTypeFailsLoudly) {
    Hud hud{&log};
    EventManager::AddListener("P", &hud, &Hud::OnPath);
    EXPECT_THROW(EventManager::TriggerEvent("P", std::any(std::string("no"))), std::bad_any_cast);
    // The bus is still usable after the failed raise.
    EventManager::TriggerEvent("P", std::any(1));
    EXPECT_EQ(log, (std::vector<std::string>{"path 1"}));
}

// ---------------------------------------------------------------- changes during a raise

TEST_F(EventBus, ListenerAddedDuringARaiseRunsFromTheNextRaise) {
    int owner = 0;
    EventManager::AddListener("E", EventListener(&owner, "Adder", [this, &owner] {
                                  log.push_back("adder");
                                  EventManager::AddListener("E", Logger(&owner, "Added", "added"));
                              }));
    EventManager::TriggerEvent("E");
    EXPECT_EQ(log, (std::vector<std::string>{"adder"}));
    log.clear();
    EventManager::TriggerEvent("E");
    EXPECT_EQ(log, (std::vector<std::string>{"adder", "added"}));
}

TEST_F(EventBus, ListenerRemovedDuringARaiseIsNotCalledAfterwards) {
    int owner = 0;
    EventManager::AddListener("E", EventListener(&owner, "Remover", [this, &owner] {
                                  log.push_back("remover");
                                  EventManager::RemoveListener("E", EventListener(ListenerKey(&owner, "Victim")));
                              }));
    EventManager::AddListener("E", Logger(&owner, "Victim", "victim"));
    EventManager::AddListener("E", Logger(&owner, "After", "after"));
    EventManager::TriggerEvent("E");
    EXPECT_EQ(log, (std::vector<std::string>{"remover", "after"}));
    EXPECT_EQ(bus.ListenerCount("E"), 2u);
}

TEST_F(EventBus, ListenerRemovingItselfAndRaisingAgainInside) {
    int owner = 0;
    int depth = 0;
    EventManager::AddListener("E", EventListener(&owner, "Once", [this, &owner, &depth] {
                                  log.push_back("once " + std::to_string(depth));
                                  EventManager::RemoveListener("E", EventListener(ListenerKey(&owner, "Once")));
                                  ++depth;
                                  EventManager::TriggerEvent("E");  // nested raise of the same event
                                  --depth;
                              }));
    EventManager::AddListener("E", EventListener(&owner, "Tail", [this, &depth] {
                                  log.push_back("tail " + std::to_string(depth));
                              }));
    EventManager::TriggerEvent("E");
    EXPECT_EQ(log, (std::vector<std::string>{"once 0", "tail 1", "tail 0"}));
    log.clear();
    EventManager::TriggerEvent("E");
    EXPECT_EQ(log, (std::vector<std::string>{"tail 0"}));
}

TEST_F(EventBus, ManyListenersAddedDuringARaiseDoNotDisturbIt) {
    // Appending enough to move the list's storage while it is walked.
    int owner = 0;
    int calls = 0;
    EventManager::AddListener("E", EventListener(&owner, "Grow", [&] {
                                  ++calls;
                                  for (int i = 0; i < 100; ++i) {
                                      EventManager::AddListener("E", EventListener(&owner, "N", [&calls] { ++calls; }));
                                  }
                              }));
    EventManager::TriggerEvent("E");
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(bus.ListenerCount("E"), 101u);
}

// ---------------------------------------------------------------- next-frame queue

TEST_F(EventBus, NextFrameQueueRunsOldestFirstAtTheDrain) {
    EventManager::AddEventNextFrame([this] { log.push_back("first"); });
    EventManager::AddEventNextFrame([this] {
        log.push_back("second");
        EventManager::AddEventNextFrame([this] { log.push_back("queued while draining"); });
    });
    EventManager::AddEventNextFrame([this] { log.push_back("third"); });
    EXPECT_TRUE(log.empty()) << "nothing runs before the drain";
    EXPECT_EQ(bus.QueuedCount(), 3u);

    bus.DrainNextFrameQueue();
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second", "third", "queued while draining"}));
    EXPECT_EQ(bus.QueuedCount(), 0u);

    log.clear();
    bus.DrainNextFrameQueue();
    EXPECT_TRUE(log.empty());
}

TEST_F(EventBus, AThrowingQueuedActionIsNotRetried) {
    EventManager::AddEventNextFrame([] { throw std::runtime_error("sdk"); });
    EventManager::AddEventNextFrame([this] { log.push_back("next"); });
    EXPECT_THROW(bus.DrainNextFrameQueue(), std::runtime_error);
    bus.DrainNextFrameQueue();
    EXPECT_EQ(log, (std::vector<std::string>{"next"}));
}

// ---------------------------------------------------------------- which bus is live

TEST(EventBusInstance, ResolverPicksTheBusPerWorldAndFindingCreatesNothing) {
    EventManager worldA;
    EventManager worldB;
    EventManager* active = &worldA;
    int creates = 0;
    bool exists = false;
    EventManager::SetResolver([&](bool create) -> EventManager* {
        if (!exists && !create) return nullptr;
        if (!exists) ++creates;
        exists = true;
        return active;
    });

    // No bus yet: a plain raise or removal finds none and makes none.
    EventManager::TriggerEvent("E");
    EventManager::RemoveListener("E", EventListener(ListenerKey(nullptr, "x")));
    EventManager::TriggerEvent("E", std::any(1));
    EXPECT_EQ(creates, 0);

    int heardA = 0;
    int heardB = 0;
    EventManager::AddListener("E", EventListener(&heardA, "A", [&] { ++heardA; }));
    EXPECT_EQ(creates, 1);
    active = &worldB;
    EventManager::AddListener("E", EventListener(&heardB, "B", [&] { ++heardB; }));
    EventManager::TriggerEvent("E");
    EXPECT_EQ(heardA, 0);
    EXPECT_EQ(heardB, 1);
    EXPECT_EQ(worldA.ListenerCount("E"), 1u);

    EventManager::SetResolver({});
}

TEST(EventBusInstance, ADestroyedBusIsNoLongerReached) {
    auto bus = std::make_unique<EventManager>();
    EventManager::SetCurrent(bus.get());
    int heard = 0;
    EventManager::AddListener("E", EventListener(&heard, "H", [&] { ++heard; }));
    EXPECT_EQ(EventManager::Current(), bus.get());
    const EventManager* gone = bus.get();
    bus.reset();
    EXPECT_NE(EventManager::Current(), gone);
    // At shutdown: removal and raise reach no destroyed bus.
    EventManager::RemoveListener("E", EventListener(ListenerKey(&heard, "H")));
    EventManager::TriggerEvent("E");
    EXPECT_EQ(heard, 0);
}

TEST(EventBusInstance, BindingRestoresThePreviousBus) {
    EventManager outer;
    EventManager inner;
    EventManager::Binding a(outer);
    {
        EventManager::Binding b(inner);
        EXPECT_EQ(EventManager::Current(), &inner);
        EXPECT_EQ(&EventManager::Instance(), &inner);
    }
    EXPECT_EQ(EventManager::Current(), &outer);
}

// ---------------------------------------------------------------- names

TEST(EventNameTable, EveryMemberHasItsNameAndValue) {
    const std::vector<std::pair<EventName, std::string_view>> expected = {
        {EventName::BloodCoinChange, "BloodCoinChange"},
        {EventName::LevelBloodCount, "LevelBloodCount"},
        {EventName::AddBloodCountOnBodyPath, "AddBloodCountOnBodyPath"},
        {EventName::AddBodyPath, "AddBodyPath"},
        {EventName::LevelUp, "LevelUp"},
        {EventName::ExpChange, "ExpChange"},
        {EventName::UpdateTutorial, "UpdateTutorial"},
        {EventName::LaserEnergyChange, "LaserEnergyChange"},
        {EventName::RemoveFixVein, "RemoveFixVein"},
        {EventName::ChangePlayModeToVeinConnect, "ChangePlayModeToVeinConnect"},
        {EventName::AddVein, "AddVein"},
        {EventName::PieceDryDone, "PieceDryDone"},
        {EventName::SkeletonCurrentcyChange, "SkeletonCurrentcyChange"},
        {EventName::AddBloodOnAdding, "AddBloodOnAdding"},
        {EventName::ConsumeBloodOnAdding, "ConsumeBloodOnAdding"},
        {EventName::TurnOffADSUpgradeOnOrgan, "TurnOffADSUpgradeOnOrgan"},
        {EventName::OnDraw, "OnDraw"},
        {EventName::TurnOffAllADS, "TurnOffAllADS"},
        {EventName::AudioSettingChange, "AudioSettingChange"},
    };
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const auto [member, name] = expected[i];
        EXPECT_EQ(static_cast<int>(member), static_cast<int>(i)) << name;
        EXPECT_EQ(EnumName(member), name);
        EXPECT_EQ(ParseEventName(name), member);
    }
    EXPECT_EQ(EnumName(static_cast<EventName>(19)), "");
    EXPECT_EQ(EnumName(static_cast<EventName>(-1)), "");
    EXPECT_EQ(ParseEventName("levelup"), std::nullopt);
}

}  // namespace
}  // namespace game
