// The tutorial: its record, the sequence of its asset, conditions and steps, and the placements
// the player presses, played through the game on a fresh profile.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "game/circulation/BodyDataSave.h"
#include "game/flow/GameManager.h"
#include "game/foundation/AssetError.h"
#include "game/foundation/EventManager.h"
#include "game/save/PlayerData.h"
#include "game/save/ProfileManager.h"
#include "game/tutorial/TutorialDataConfig.h"
#include "game/tutorial/TutorialManager.h"
#include "game/tutorial/TutorialPlacement.h"
#include "game/tutorial/TutorialSave.h"
#include "support/GameHarness.h"

namespace game {
namespace {

TEST(TutorialDataConfigAsset, TheShippedListStartsWithTheBloodPurchaseAndNamesEveryGatedTutorial) {
  const TutorialDataConfig config = TutorialDataConfig::Load(std::string(HF_SOURCE_DIR) + "/assets/config/TutorialDataConfig.json");
  EXPECT_EQ(config.GetFirstTutorial(), TutorialType::PurchaseBlood);
  for (TutorialType t : {TutorialType::PurchaseBlood, TutorialType::PurchaseVein, TutorialType::DryOrgan,
                         TutorialType::SkeletonTutoral, TutorialType::HeartTap, TutorialType::DryOrgan2})
    EXPECT_NE(config.GetTutorialInfo(t), nullptr) << EnumName(t);
  EXPECT_EQ(config.GetNextTutorial(TutorialType::PurchaseBlood), TutorialType::PurchaseVein);
}

TEST(TutorialDataConfigAsset, LookupsAtTheEndsOfTheList) {
  const TutorialDataConfig config = TutorialDataConfig::Parse(
      "t.json", R"({"tutorialInfos":[{"tutorialType":"PurchaseBlood"},{"tutorialType":"HeartTap","stepAmount":3}]})");
  EXPECT_EQ(config.GetNextTutorial(TutorialType::HeartTap), TutorialType::None);    // last
  EXPECT_EQ(config.GetNextTutorial(TutorialType::DryOrgan), TutorialType::None);    // absent
  EXPECT_EQ(config.GetTutorialInfo(TutorialType::DryOrgan), nullptr);
  EXPECT_EQ(config.GetTutorialInfo(TutorialType::PurchaseBlood)->stepAmount, 1);  // the constructed count
  EXPECT_EQ(config.GetTutorialInfo(TutorialType::HeartTap)->stepAmount, 3);
  EXPECT_EQ(TutorialDataConfig().GetFirstTutorial(), TutorialType::None);
}

TEST(TutorialDataConfigAsset, BrokenEntriesNameTheFileAndTheField) {
  const std::pair<const char*, const char*> cases[] = {
      {R"({"tutorialInfos":[{"tutorialType":"PurchaseBlod"}]})", "tutorialInfos[0].tutorialType"},
      {R"({"tutorialInfos":[{"tutorialType":"PurchaseBlood","stepAmount":0}]})", "tutorialInfos[0].stepAmount"},
      {R"({"tutorialInfos":[{"tutorialType":"PurchaseBlood"},{"tutorialType":"PurchaseBlood"}]})",
       "tutorialInfos[1].tutorialType"},
      {R"({"tutorialInfos":[{"tutorialType":"PurchaseBlood","tutorialCondition":{"tutorialConditionType":"Gold"}}]})",
       "tutorialConditionType"},
      {R"({"tutorialInfos":[{"tutorialType":"HeartTap"}]})", "tutorialInfos"},
  };
  for (const auto& [text, field] : cases) {
    SCOPED_TRACE(text);
    try {
      TutorialDataConfig::Parse("TutorialDataConfig.json", text);
      ADD_FAILURE() << "accepted";
    } catch (const AssetError& e) {
      const std::string what = e.what();
      EXPECT_NE(what.find("TutorialDataConfig.json"), std::string::npos) << what;
      EXPECT_NE(what.find(field), std::string::npos) << what;
    }
  }
}

// A new player's game with the shipped list, past its opening.
class TutorialGame : public ::testing::Test {
 protected:
  void SetUp() override {
    // Past the opening and the pre-process screen that follows it, into the main mode.
    game.Advance(12.0f);
    manager = game.Game().tutorialManager;
    ASSERT_NE(manager, nullptr);
  }
  TutorialSave& Save() { return game.Data().tutorialSave; }
  BodyDataSave& Body() { return game.Data().bodyDataSave; }
  bool Visible(const std::string& name) { return game.Find(name) != nullptr; }

  GameHarness game;
  TutorialManager* manager = nullptr;
};

TEST_F(TutorialGame, AFreshProfileSavesTheBloodPurchaseAtStepZeroAtOnce) {
  EXPECT_EQ(game.Store().GetString("TutorialSave"),
            R"({"IsChangeData":false,"finishedTutorials":[],"onGoingTutorial":1,"currentStep":0})");
  EXPECT_EQ(manager->onGoingTutorial, TutorialType::PurchaseBlood);
  EXPECT_FALSE(Save().IsDoneAllTutorial());
}

TEST_F(TutorialGame, ACoinConditionShowsTheHintFromExactlyItsValueAndHidesItBelow) {
  // The blood step asks for 0 coin in the shipped list; here it asks for 100.
  auto& info = const_cast<TutorialInfo&>(*manager->onGoingTutorialInfo);
  const TutorialCondition saved = info.tutorialCondition;
  info.tutorialCondition = {TutorialConditionType::Coin, 100};
  Body().ConsumeBloodCoin(static_cast<float>(Body().bloodCoin.ToDouble()));
  game.Frames(2);
  EXPECT_FALSE(Visible("tutorialPurchaseBlood"));
  Body().AddBloodCoin(99.0f);
  game.Frames(1);
  EXPECT_FALSE(Visible("tutorialPurchaseBlood"));
  Body().AddBloodCoin(1.0f);
  game.Frames(1);
  EXPECT_TRUE(Visible("tutorialPurchaseBlood"));
  Body().ConsumeBloodCoin(1.0f);
  game.Frames(1);
  EXPECT_FALSE(Visible("tutorialPurchaseBlood"));
  info.tutorialCondition = saved;
}

TEST_F(TutorialGame, ANoneConditionNeverShowsAHintButItsStepStillCompletes) {
  auto& info = const_cast<TutorialInfo&>(*manager->onGoingTutorialInfo);
  const TutorialCondition saved = info.tutorialCondition;
  info.tutorialCondition = {TutorialConditionType::None, 0};
  Body().AddBloodCoin(1000.0f);
  game.Frames(2);
  EXPECT_FALSE(Visible("tutorialPurchaseBlood"));
  ASSERT_TRUE(game.Tap("btnBlood"));
  EXPECT_TRUE(manager->CheckTutorialFinished(TutorialType::PurchaseBlood));
  info.tutorialCondition = saved;
}

TEST_F(TutorialGame, ALevelConditionWaitsForTheLevel) {
  Save().FinishTutorial(TutorialType::PurchaseBlood);
  Save().FinishTutorial(TutorialType::PurchaseVein);
  // The manager reads the record when it starts, as after a restart.
  GameHarness second({.store = &game.Store()});
  TutorialManager& m = *second.Game().tutorialManager;
  ASSERT_EQ(m.onGoingTutorial, TutorialType::HeartTap);
  second.Data().bodyDataSave.SetCurrentLevel(1);
  EXPECT_FALSE(m.CheckMeetRequire(TutorialType::HeartTap, 0));
  second.Data().bodyDataSave.SetCurrentLevel(2);
  EXPECT_TRUE(m.CheckMeetRequire(TutorialType::HeartTap, 0));
  EXPECT_FALSE(m.CheckMeetRequire(TutorialType::HeartTap, 1));   // not the current step
  EXPECT_FALSE(m.CheckMeetRequire(TutorialType::DryOrgan, 0));   // not the tutorial in progress
  second.Frames(2);
  EXPECT_TRUE(second.Find("tutorialHeartTap/parts/hand") != nullptr);
}

TEST_F(TutorialGame, PressingAnotherStepChangesNothingButEveryPlacementReEvaluates) {
  int updates = 0;
  EventManager::AddListener(EventName::UpdateTutorial, EventListener(&updates, "count", [&updates] { ++updates; }));
  EXPECT_FALSE(manager->ExecuteTutorial(TutorialType::PurchaseVein, 0));  // a later tutorial
  EXPECT_FALSE(manager->ExecuteTutorial(TutorialType::PurchaseBlood, 1));  // a later step
  EXPECT_EQ(updates, 2);
  EXPECT_EQ(Save().currentStep, 0);
  EXPECT_EQ(manager->onGoingTutorial, TutorialType::PurchaseBlood);
  // The vein button is pressed before its turn: it buys nothing and finishes nothing.
  ASSERT_TRUE(game.Tap("btnAddVein"));
  EXPECT_FALSE(Body().onAddVein);
  EXPECT_FALSE(manager->CheckTutorialFinished(TutorialType::PurchaseVein));
}

TEST_F(TutorialGame, AThreeStepTutorialFinishesOnTheThirdPressThenTheNextBeginsAndTheLastEndsTheSequence) {
  auto& info = const_cast<TutorialInfo&>(*manager->onGoingTutorialInfo);
  info.stepAmount = 3;
  for (int step = 0; step < 3; ++step) {
    EXPECT_FALSE(manager->CheckTutorialFinished(TutorialType::PurchaseBlood)) << step;
    EXPECT_TRUE(manager->ExecuteTutorial(TutorialType::PurchaseBlood, step));
    EXPECT_TRUE(manager->CheckTutorialStepDone(TutorialType::PurchaseBlood, step));
  }
  info.stepAmount = 1;
  EXPECT_TRUE(manager->CheckTutorialFinished(TutorialType::PurchaseBlood));
  EXPECT_EQ(manager->onGoingTutorial, TutorialType::PurchaseVein);
  EXPECT_EQ(manager->currentStep, 0);
  EXPECT_EQ(Save().currentStep, 0);

  // Through the rest of the list: the last one leaves nothing in progress.
  for (TutorialType t = manager->onGoingTutorial; t != TutorialType::None; t = manager->onGoingTutorial) {
    const int steps = manager->GetTutorialInfo(t)->stepAmount;
    for (int s = 0; s < steps; ++s) ASSERT_TRUE(manager->ExecuteTutorial(t, s));
  }
  EXPECT_EQ(Save().onGoingTutorial, TutorialType::None);
  EXPECT_EQ(Save().finishedTutorials.size(), 6u);
  Body().AddBloodCoin(1000.0f);
  EXPECT_FALSE(manager->CheckMeetRequire(TutorialType::None, 0));
}

TEST_F(TutorialGame, FinishingTwiceChangesNothing) {
  Save().FinishTutorial(TutorialType::PurchaseBlood);
  const std::string stored = game.Store().GetString("TutorialSave");
  Save().FinishTutorial(TutorialType::PurchaseBlood);
  EXPECT_EQ(game.Store().GetString("TutorialSave"), stored);
  EXPECT_EQ(Save().finishedTutorials.size(), 1u);
}

TEST_F(TutorialGame, AfterARestartTheTutorialResumesAtTheSavedStep) {
  auto& info = const_cast<TutorialInfo&>(*manager->onGoingTutorialInfo);
  info.stepAmount = 2;
  ASSERT_TRUE(manager->ExecuteTutorial(TutorialType::PurchaseBlood, 0));
  GameHarness second({.store = &game.Store()});
  TutorialManager& m = *second.Game().tutorialManager;
  EXPECT_EQ(m.onGoingTutorial, TutorialType::PurchaseBlood);
  EXPECT_EQ(m.currentStep, 1);
  EXPECT_TRUE(m.CheckTutorialStepDone(TutorialType::PurchaseBlood, 0));
  EXPECT_FALSE(m.CheckTutorialStepDone(TutorialType::PurchaseBlood, 1));
  EXPECT_TRUE(m.ExecuteTutorial(TutorialType::PurchaseBlood, 1));
  info.stepAmount = 1;
  EXPECT_TRUE(m.CheckTutorialFinished(TutorialType::PurchaseBlood));
}

TEST_F(TutorialGame, APlacementOfAFinishedTutorialStopsTakingPressesAndItsObjectTakesItsFinalState) {
  Save().FinishTutorial(TutorialType::HeartTap);
  engine::Node& n = game.World().CreateNode("step");
  engine::Node& obj = game.World().CreateNode("tied");
  TutorialPlacement& p = n.AddComponent<TutorialPlacement>();
  p.tutorialType = TutorialType::HeartTap;
  p.toShowObj = &obj;
  p.isHide = true;
  p.isHideAfter = true;
  game.Frames(2);
  EXPECT_FALSE(p.enabled());
  EXPECT_FALSE(obj.ActiveSelf());
}

TEST_F(TutorialGame, AnObjectTiedToAStepWaitsHiddenForItAndShowsWhenItsTurnComes) {
  engine::Node& n = game.World().CreateNode("step");
  engine::Node& obj = game.World().CreateNode("tied");
  TutorialPlacement& p = n.AddComponent<TutorialPlacement>();
  p.tutorialType = TutorialType::PurchaseVein;
  p.toShowObj = &obj;
  p.isHide = true;
  game.Frames(2);
  EXPECT_FALSE(obj.ActiveSelf());  // its tutorial is still to come
  ASSERT_TRUE(game.Tap("btnBlood"));
  game.Frames(1);
  EXPECT_TRUE(obj.ActiveSelf());   // its step is current (the shipped condition holds)
  p.OnPointerDown();               // a press on the placement's own object completes it
  EXPECT_TRUE(manager->CheckTutorialFinished(TutorialType::PurchaseVein));
  EXPECT_TRUE(obj.ActiveSelf());   // done, and not hidden after
}

}  // namespace
}  // namespace game
