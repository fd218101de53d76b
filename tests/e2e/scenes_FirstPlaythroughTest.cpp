// A new player's first session, the way a player plays it: the opening scene, the tutorial's free
// blood and vein purchases, the first vein drawn to the brain, the heart tapped, and a minute of
// tapping that the one vein's heart takes without stopping.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Node.h"
#include "game/circulation/BodyDataSave.h"
#include "game/circulation/BodyManager.h"
#include "game/circulation/HeartPath.h"
#include "game/flow/GameManager.h"
#include "game/save/PlayerData.h"
#include "game/scenes/OpeningScene.h"
#include "game/tutorial/TutorialManager.h"
#include "game/ui/UIManager.h"
#include "support/GameHarness.h"

namespace game {
namespace {

bool Shown(GameHarness& game, UIPanelType type) {
  auto it = game.UI().listPanel.find(type);
  return it != game.UI().listPanel.end() && it->second->ActiveInHierarchy();
}

bool Visible(GameHarness& game, const std::string& name) { return game.Find(name) != nullptr; }

TEST(FirstPlaythrough, OpeningTutorialPurchasesAVeinAndAMinuteOfTappingTheHeartHolds) {
  platform::MemoryPreferenceStore store;
  GameHarness game({.store = &store});
  BodyDataSave& body = game.Data().bodyDataSave;
  TutorialManager& tutorial = *game.Game().tutorialManager;

  // The opening plays on its own camera; no main-mode panel shows until it ends.
  auto* opening = dynamic_cast<OpeningScene*>(game.Game().openingManager);
  ASSERT_NE(opening, nullptr);
  EXPECT_TRUE(opening->IsPlaying());
  EXPECT_FALSE(game.Game().inited);
  EXPECT_FALSE(Shown(game, UIPanelType::PanelVeinConnector));
  EXPECT_EQ(store.GetString("TutorialSave"),
            R"({"IsChangeData":false,"finishedTutorials":[],"onGoingTutorial":1,"currentStep":0})");
  game.Advance(8.0f);
  EXPECT_FALSE(game.Game().inited);
  game.Advance(1.0f);
  EXPECT_TRUE(game.Game().inited);
  EXPECT_FALSE(opening->node().ActiveSelf());
  EXPECT_TRUE(Shown(game, UIPanelType::PanelVeinConnector));
  game.Advance(3.0f);  // the pre-process panel goes

  // The blood purchase is pointed at, free, and the only thing the tutorial allows first.
  EXPECT_TRUE(Visible(game, "tutorialPurchaseBlood/parts/hand"));
  EXPECT_FALSE(Visible(game, "tutorialPurchaseVein/parts"));
  ASSERT_TRUE(game.Tap("btnAddVein"));
  EXPECT_FALSE(body.onAddVein);
  const double coinBeforeBlood = body.bloodCoin.ToDouble();
  ASSERT_TRUE(game.Tap("btnBlood"));
  EXPECT_EQ(body.levelBloodSave, 1);
  EXPECT_EQ(body.bloodCoin.ToDouble(), coinBeforeBlood);  // the tutorial's purchase is free
  EXPECT_TRUE(tutorial.CheckTutorialFinished(TutorialType::PurchaseBlood));
  EXPECT_FALSE(Visible(game, "tutorialPurchaseBlood"));

  // The vein: pointed at, free, then drawn from the heart to the brain.
  game.Frames(2);
  EXPECT_TRUE(Visible(game, "tutorialPurchaseVein/parts/hand"));
  const double coin = body.bloodCoin.ToDouble();
  ASSERT_TRUE(game.Tap("btnAddVein"));
  EXPECT_TRUE(body.onAddVein);
  EXPECT_EQ(body.bloodCoin.ToDouble(), coin);
  EXPECT_TRUE(tutorial.CheckTutorialFinished(TutorialType::PurchaseVein));
  ASSERT_TRUE(game.Drag("Heart", "Brain", 12));
  game.Advance(0.3f);
  EXPECT_FALSE(body.onAddVein);

  // The heart pumps; with the first level the tap hint comes, and a tap finishes it.
  for (int i = 0; i < 40 && body.currentLevel < 2; ++i) game.Advance(0.5f);
  ASSERT_GE(body.currentLevel, 2);
  game.Frames(2);
  EXPECT_TRUE(Visible(game, "tutorialHeartTap/parts/hand"));
  ASSERT_TRUE(game.Tap("Heart"));
  EXPECT_TRUE(tutorial.CheckTutorialFinished(TutorialType::HeartTap));
  EXPECT_EQ(tutorial.onGoingTutorial, TutorialType::DryOrgan);
  EXPECT_GT(body.bloodCoin.ToDouble(), coin);

  // A new player may tap as fast as they like: one vein never stops the heart.
  HeartPath& heart = *game.Game().bodyManager->heartPath;
  for (int i = 0; i < 220; ++i) {
    game.Tap("Heart");
    game.Advance(0.27f);
  }
  EXPECT_EQ(game.Game().GetPlayMode(), PlayMode::VeinConnector);
  EXPECT_FALSE(heart.onStopBlood);
  EXPECT_EQ(heart.timeComeZero, 0);

  // The tutorial's progress is in the store, as a restart would find it.
  EXPECT_EQ(store.GetString("TutorialSave"),
            R"({"IsChangeData":false,"finishedTutorials":[1,2,5],"onGoingTutorial":3,"currentStep":0})");
}

TEST(FirstPlaythrough, ASecondStartSkipsTheOpeningAndResumesTheTutorialWhereItStood) {
  platform::MemoryPreferenceStore store;
  {
    GameHarness game({.store = &store});
    game.Advance(12.0f);
    ASSERT_TRUE(game.Tap("btnBlood"));
    ASSERT_TRUE(game.Game().tutorialManager->CheckTutorialFinished(TutorialType::PurchaseBlood));
  }
  GameHarness second({.store = &store});
  EXPECT_TRUE(second.Game().inited);
  EXPECT_EQ(second.Game().openingManager, nullptr);
  TutorialManager& tutorial = *second.Game().tutorialManager;
  EXPECT_EQ(tutorial.onGoingTutorial, TutorialType::PurchaseVein);
  EXPECT_EQ(tutorial.currentStep, 0);
  second.Frames(3);
  EXPECT_TRUE(Visible(second, "tutorialPurchaseVein/parts/hand"));
  EXPECT_FALSE(Visible(second, "tutorialPurchaseBlood"));
}

}  // namespace
}  // namespace game
