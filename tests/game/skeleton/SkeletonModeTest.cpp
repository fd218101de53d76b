// The skeleton lab played through the whole game: tools bought and merged, bones built in every
// mode, the video-paid period, quests, the completion and the end of a playthrough, driven by
// the panel's named buttons as a player (or a play script) presses them.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/circulation/BodyDataSave.h"
#include "game/flow/GameManager.h"
#include "game/presentation/AudioManager.h"
#include "game/presentation/AudioSource.h"
#include "game/save/PlayerData.h"
#include "game/skeleton/BoneConstructTool.h"
#include "game/skeleton/SkeletonConstructManager.h"
#include "game/skeleton/SkeletonConstructSave.h"
#include "game/tutorial/TutorialSave.h"
#include "game/ui/AdsFacade.h"
#include "game/ui/PanelSkeletonConstructor.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIUpgradeBoneButton.h"
#include "platform/store/MemoryPreferenceStore.h"
#include "support/GameHarness.h"

namespace game {
namespace {

class RecordingAds : public IAdsFacade {
 public:
  void ShowRewardVideo(const std::string& placement, std::function<void()> success, std::function<void()>) override {
    placements.push_back(placement);
    pending = std::move(success);
  }
  void ShowInterstitial() override { ++interstitials; }
  int interstitials = 0;
  std::vector<std::string> placements;
  std::function<void()> pending;
};

class SkeletonModeTest : public ::testing::Test {
 protected:
  void SetUp() override { Boot(); }
  void Boot() {
    const bool firstRun = !store->HasKey("ResourseSave");
    game = std::make_unique<GameHarness>(GameHarness::Options{.store = store.get()});
    game->UI().SetAdsFacade(&ads);
    if (firstRun) game->Advance(12.0f);
  }
  void Restart() {
    game.reset();
    Boot();
  }
  SkeletonConstructSave& Save() { return game->Data().skeletonConstructSave; }
  SkeletonConstructManager& Manager() { return *game->Game().skeletonConstructManager; }
  BoneConstructTool& Tool(int i) { return *Manager().boneConstructTools[static_cast<size_t>(i)]; }
  PanelSkeletonConstructor& Panel() { return *Manager().panelSkeletonConstructor; }
  UIUpgradeBoneButton& Button(BoneUpgradeType type) { return *Panel().upgradesBtns[static_cast<size_t>(type)]; }
  void FinishLesson() { game->Data().tutorialSave.FinishTutorial(TutorialType::SkeletonTutoral); }
  void SetCurrency(double amount) {
    Save().currency = BigNumber(amount);
    Save().ManualSave();
  }
  void Enter() {
    game->Game().SwitchMode(PlayMode::SkeletonConstructor);
    game->Advance(0.6f);  // the camera zooms in, then the panel's content shows
  }
  bool Shown(const std::string& name) { return game->Find(name) != nullptr; }
  std::vector<int> Levels() {
    std::vector<int> levels;
    for (BoneConstructTool* t : Manager().boneConstructTools) levels.push_back(t->actived ? t->level : 0);
    return levels;
  }
  // Lays tools in the slots as given (0: inactive), as a player's purchases and merges left them.
  void LayTools(const std::vector<int>& levels) {
    for (size_t i = 0; i < levels.size(); ++i) {
      BoneConstructTool& t = Tool(static_cast<int>(i));
      if (levels[i] == 0) {
        t.ActiveTool(false);
      } else {
        t.actived = true;
        t.ActiveModel(levels[i]);
      }
    }
  }

  std::unique_ptr<platform::MemoryPreferenceStore> store = std::make_unique<platform::MemoryPreferenceStore>();
  RecordingAds ads;
  std::unique_ptr<GameHarness> game;
};

TEST_F(SkeletonModeTest, TheHudsButtonOpensTheLabWithItsPanelAndTheWayBackLeadsToTheBody) {
  ASSERT_TRUE(game->Tap("skeletonBtn"));
  game->Advance(0.6f);
  EXPECT_EQ(game->Game().GetPlayMode(), PlayMode::SkeletonConstructor);
  EXPECT_TRUE(Shown("PanelSkeletonConstructor/content"));
  EXPECT_TRUE(Shown("SkeletonContent"));
  ASSERT_TRUE(game->Tap("organBtn"));
  game->Frames(2);
  EXPECT_EQ(game->Game().GetPlayMode(), PlayMode::VeinConnector);
  EXPECT_FALSE(Shown("SkeletonContent"));
  EXPECT_FALSE(Shown("PanelSkeletonConstructor"));
}

TEST_F(SkeletonModeTest, TheLessonOpensTheLabFromTheHudAndGivesTheFirstToolForFree) {
  // Before its lesson the lab is veiled, the tool button too.
  Enter();
  EXPECT_TRUE(Shown("blockerObj/toolBlockerObj"));
  game->Game().SwitchMode(PlayMode::VeinConnector);
  // The lessons before it are done and the player has reached its level.
  TutorialSave& tutorial = game->Data().tutorialSave;
  for (TutorialType t : {TutorialType::PurchaseBlood, TutorialType::PurchaseVein, TutorialType::HeartTap,
                         TutorialType::DryOrgan, TutorialType::DryOrgan2})
    tutorial.FinishTutorial(t);
  ASSERT_EQ(tutorial.onGoingTutorial, TutorialType::SkeletonTutoral);
  game->Data().bodyDataSave.SetCurrentLevel(9);
  SetCurrency(0);
  Restart();
  EXPECT_TRUE(Shown("tutorialSkeletonOpen"));
  ASSERT_TRUE(game->Tap("skeletonBtn"));
  game->Advance(0.6f);
  EXPECT_EQ(game->Game().GetPlayMode(), PlayMode::SkeletonConstructor);
  EXPECT_EQ(Button(BoneUpgradeType::Tool).priceTxt->text, "Free");
  EXPECT_TRUE(Button(BoneUpgradeType::Tool).mainBtn->interactable);
  EXPECT_TRUE(Shown("blockerObj"));
  EXPECT_FALSE(Shown("blockerObj/toolBlockerObj"));
  ASSERT_TRUE(game->Tap("UpgradeTool/mainBtn"));
  EXPECT_EQ(Save().toolLevel, 1);
  EXPECT_EQ(Save().lv1Tool, 1);
  EXPECT_EQ(Save().currency.ToDouble(), 0.0);
  EXPECT_TRUE(Tool(0).actived);
  // The lesson is over: the veil lifts and the next tool has its price.
  EXPECT_TRUE(game->Data().tutorialSave.CheckTutorialFinished(TutorialType::SkeletonTutoral));
  game->Advance(0.3f);
  EXPECT_FALSE(Shown("blockerObj"));
  EXPECT_NE(Button(BoneUpgradeType::Tool).priceTxt->text, "Free");
}

TEST_F(SkeletonModeTest, OnlyLeavingTheLabAsksForAnInterstitialNotTheStartUpsVisit) {
  // A player past the drying lesson, to whom interstitials may be shown.
  for (TutorialType t : {TutorialType::PurchaseBlood, TutorialType::PurchaseVein, TutorialType::HeartTap,
                         TutorialType::DryOrgan, TutorialType::DryOrgan2})
    game->Data().tutorialSave.FinishTutorial(t);
  ASSERT_TRUE(game->Game().GoodToShowInter());
  // The start-up's visit: through the lab and back before the game is under way.
  game->Game().inited = false;
  game->Game().SwitchMode(PlayMode::SkeletonConstructor);
  game->Frames(1);
  game->Game().SwitchMode(PlayMode::VeinConnector);
  EXPECT_EQ(ads.interstitials, 0);
  EXPECT_FALSE(Shown("PanelSkeletonConstructor"));
  game->Game().inited = true;
  // A player's visit: leaving asks once, and passing on to another mode does not ask again.
  Enter();
  game->Game().SwitchMode(PlayMode::VeinConnector);
  EXPECT_EQ(ads.interstitials, 1);
  game->Game().SwitchMode(PlayMode::OrganDryer);
  EXPECT_EQ(ads.interstitials, 1);
}

TEST_F(SkeletonModeTest, BonesAreBuiltAndPaidForInEveryModeAndBothStopWithTheLastBone) {
  FinishLesson();
  Enter();
  SetCurrency(1e6);
  Manager().ActiveNewTool();
  const float speed = Manager().constructingBones[0].constructSpeed;
  ASSERT_GT(speed, 0.0f);
  game->Game().SwitchMode(PlayMode::VeinConnector);
  const double before = Save().currency.ToDouble();
  game->Advance(450.0f / speed + 1.0f);
  EXPECT_EQ(Save().buildedBoneCount, 1);
  EXPECT_GT(Save().currency.ToDouble(), before);

  // One bone from the end: the last one stops building and payouts.
  Save().buildedBoneCount = Manager().BoneCount() - 1;
  Save().ManualSave();
  Restart();
  Enter();
  game->Game().SwitchMode(PlayMode::VeinConnector);
  game->Advance(450.0f / speed + 1.0f);
  EXPECT_EQ(Save().buildedBoneCount, Manager().BoneCount());
  EXPECT_TRUE(Manager().completed);
  // Every tool has finished: no laser, no spark on a bone.
  for (BoneConstructTool* tool : Manager().boneConstructTools) {
    for (int level = 1; level <= BoneConstructTool::kLevels; ++level) {
      const DroneTool* drone = tool->DroneOf(level);
      EXPECT_EQ(drone->target, nullptr);
      EXPECT_FALSE(drone->objLaser->ActiveSelf());
      EXPECT_FALSE(drone->objHit->ActiveSelf());
    }
  }
  const double atEnd = Save().currency.ToDouble();
  game->Advance(30.0f);
  EXPECT_EQ(Save().currency.ToDouble(), atEnd);
  EXPECT_EQ(Save().buildedBoneCount, Manager().BoneCount());
}

TEST_F(SkeletonModeTest, TheLasersHumOnlyWhileToolsBuildInTheLab) {
  struct Case {
    const char* name;
    int tools;
    int built;  // bones built before entering; -1: all of them
    bool buyTool;  // one more tool bought in the lab
    bool hum;
  };
  const Case cases[] = {
      {"no tool yet", 0, 0, false, false},
      {"tools at work", 2, 3, false, true},
      {"every bone built, not claimed", 2, -1, false, false},
      {"every bone built, a tool bought", 2, -1, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    store = std::make_unique<platform::MemoryPreferenceStore>();
    Restart();
    FinishLesson();
    Save().lv1Tool = c.tools;
    Save().toolLevel = c.tools;
    Save().buildedBoneCount = c.built < 0 ? Manager().BoneCount() : c.built;
    Save().ManualSave();
    Restart();
    Enter();
    if (c.buyTool) Manager().ActiveNewTool();
    AudioSource* laser = game->Audio().lazerSource;
    ASSERT_NE(laser, nullptr);
    EXPECT_EQ(laser->IsPlaying(), c.hum);
    game->Game().SwitchMode(PlayMode::VeinConnector);
    EXPECT_FALSE(laser->IsPlaying());
  }
}

TEST_F(SkeletonModeTest, AToolBoughtMidVisitPaysItsLevelsProfitFromItsFirstPayout) {
  FinishLesson();
  Enter();
  SetCurrency(1000);
  Manager().UpgadeProfit();
  Manager().ActiveNewTool();
  const double expected = SkeletonConstructManager::Config().GetConstructionProfit(1).ToDouble() *
                          Save().GetProfitBoneByLevel();
  ASSERT_GT(expected, 0.0);
  game->Advance(BoneConstructTool::kFirstPayout - 0.1f);
  EXPECT_DOUBLE_EQ(Save().currency.ToDouble(), 1000.0);
  game->Advance(0.2f);
  EXPECT_NEAR(Save().currency.ToDouble(), 1000.0 + expected, 1e-4);
  EXPECT_TRUE(Shown("UIBoneAdded0"));
}

TEST_F(SkeletonModeTest, ARestartShowsTheBuiltBonesAndLaysTheBestToolsFirst) {
  FinishLesson();
  Save().buildedBoneCount = 4;
  Save().lv1Tool = 2;
  Save().lv2Tool = 1;
  Save().lv3Tool = 1;
  Save().boneBuildingTime = {300, 100, 450};
  Save().ManualSave();
  Restart();
  Enter();
  EXPECT_EQ(Levels(), (std::vector<int>{3, 2, 1, 1, 0, 0, 0, 0, 0}));
  EXPECT_EQ(Manager().buildedBones, (std::vector<int>{0, 1, 2, 3}));
  // The lowest slot resumes with the smallest remaining amount (less what it built since).
  const ConstructingBone& first = Manager().constructingBones[0];
  EXPECT_NEAR(first.timeRemain, 100.0f - first.constructSpeed * 0.6f, 0.2f);
  EXPECT_EQ(Manager().constructingBones[0].currentBoneIndex, 4);
}

TEST_F(SkeletonModeTest, TheMergeCombinesTheFirstLevelToReachThreeToolsInSlotOrder) {
  FinishLesson();
  Enter();
  SetCurrency(1e6);
  LayTools({1, 1, 2, 2, 2, 1});
  Save().lv1Tool = 3;
  Save().lv2Tool = 3;
  ASSERT_TRUE(Manager().IsAbleToMerge());
  EXPECT_TRUE(Manager().mergeLv2);
  EXPECT_FALSE(Manager().mergeLv1);
  Manager().MergeTool();
  EXPECT_EQ(Levels(), (std::vector<int>{1, 1, 3, 0, 0, 1, 0, 0, 0}));
  EXPECT_EQ(Save().lv2Tool, 0);
  EXPECT_EQ(Save().lv3Tool, 1);
  EXPECT_EQ(Save().lv1Tool, 3);
}

TEST_F(SkeletonModeTest, ThreeLevelOneToolsMergeTwoDoNotAndTheOfferFollows) {
  FinishLesson();
  Enter();
  SetCurrency(1e6);
  Manager().ActiveNewTool();
  Manager().ActiveNewTool();
  Panel().UpdateUI();
  EXPECT_FALSE(Manager().IsHasMergeSlot());
  EXPECT_FALSE(Button(BoneUpgradeType::Merge).mainBtn->interactable);
  EXPECT_FALSE(Shown("UpgradeMerge/watchAdsBtn"));
  Manager().ActiveNewTool();
  Panel().UpdateUI();
  EXPECT_TRUE(Button(BoneUpgradeType::Merge).mainBtn->interactable);
  ASSERT_TRUE(game->Tap("UpgradeMerge/mainBtn"));
  EXPECT_EQ(Save().lv1Tool, 0);
  EXPECT_EQ(Save().lv2Tool, 1);
  EXPECT_EQ(Save().mergeLevel, 1);
  EXPECT_EQ(Manager().ActiveToolCount(), 1);
}

TEST_F(SkeletonModeTest, AConstructorThatLosesItsToolsGivesItsBoneBackAndStartsTheNextFromAWholeBone) {
  FinishLesson();
  Enter();
  SetCurrency(1e6);
  for (int i = 0; i < 4; ++i) Manager().ActiveNewTool();  // slots 0..3: constructors 0, 1, 2, 0
  game->Advance(10.0f);
  ASSERT_LT(Manager().constructingBones[1].timeRemain, 450.0f);
  Manager().IsHasMergeSlot();
  Manager().MergeTool();  // slot 0 rises, slots 1 and 2 go: constructors 1 and 2 lose their only tool
  EXPECT_FALSE(Manager().constructingBones[1].actived);
  EXPECT_EQ(Save().GetBoneWorkingTime(1), 450.0f);
  EXPECT_EQ(Manager().assignedBones.size(), 1u);
  Manager().ActiveNewTool();
  EXPECT_TRUE(Manager().constructingBones[1].actived);
  EXPECT_EQ(Manager().constructingBones[1].timeRemain, 450.0f);
}

TEST_F(SkeletonModeTest, VideoUpgradesComeEvery180SecondsThreeAtATimeAndOnlyWhenTheCurrencyFallsShort) {
  FinishLesson();
  Enter();
  SetCurrency(0);
  Panel().UpdateUI();
  EXPECT_FALSE(Manager().HasFreeUpgradeAds());
  EXPECT_FALSE(Shown("UpgradeSpeed/watchAdsBtn"));
  game->Advance(180.5f);
  EXPECT_EQ(Manager().currentFreeAds, 3);
  EXPECT_EQ(Save().freeUpgradeAds, 3);
  SetCurrency(0);
  Panel().UpdateUI();
  for (auto type : {BoneUpgradeType::Tool, BoneUpgradeType::Speed, BoneUpgradeType::Profit}) {
    SCOPED_TRACE(static_cast<int>(type));
    EXPECT_FALSE(Button(type).mainBtn->interactable);
    EXPECT_TRUE(Button(type).watchAdsBtn->node().ActiveSelf());
  }
  // The merge is offered only with three tools of one level.
  EXPECT_FALSE(Button(BoneUpgradeType::Merge).watchAdsBtn->node().ActiveSelf());

  ASSERT_TRUE(game->Tap("UpgradeSpeed/watchAdsBtn"));
  EXPECT_EQ(ads.placements, std::vector<std::string>{"UpdateSkeletonSpeed"});
  EXPECT_EQ(Manager().currentFreeAds, 2);
  ads.pending();
  EXPECT_EQ(Save().speedLevel, 1);
  // The period starts again from that video.
  game->Advance(170.0f);
  EXPECT_EQ(Manager().currentFreeAds, 2);
  game->Advance(11.0f);
  EXPECT_EQ(Manager().currentFreeAds, 3);

  // With enough currency the offer steps aside for the currency button.
  SetCurrency(1e9);
  Panel().UpdateUI();
  for (UIUpgradeBoneButton* b : Panel().upgradesBtns)
    EXPECT_FALSE(b->mainBtn->interactable && b->watchAdsBtn->node().ActiveSelf());
}

TEST_F(SkeletonModeTest, TheFirstQuestWaitsForABoneAndNoQuestFollowsTheLast) {
  FinishLesson();
  Enter();
  EXPECT_FALSE(Manager().IsAbleToClaimQuest());
  const int quests = static_cast<int>(SkeletonConstructManager::Config().skeletonQuests.size());
  Save().buildedBoneCount = 1;
  Save().ManualSave();
  Restart();
  // The HUD's badge tells of the quest waiting in the lab.
  EXPECT_TRUE(Shown("skeletonQuestNotify"));
  Enter();
  EXPECT_TRUE(Manager().IsAbleToClaimQuest());
  EXPECT_TRUE(Shown("questNotifyObj"));
  ASSERT_TRUE(game->Tap("questBtn"));
  game->Advance(0.3f);
  const double before = Save().currency.ToDouble();
  ASSERT_TRUE(game->Tap("questRewardBtn"));
  EXPECT_EQ(Save().currentQuest, 1);
  EXPECT_GT(Save().currency.ToDouble(), before);
  EXPECT_FALSE(Manager().IsAbleToClaimQuest());
  EXPECT_FALSE(Shown("questNotifyObj"));
  game->Game().SwitchMode(PlayMode::VeinConnector);
  EXPECT_FALSE(Shown("skeletonQuestNotify"));

  // One bone short of the skeleton and one quest left: claiming it shows the all-done mark at once.
  Save().buildedBoneCount = Manager().BoneCount() - 1;
  Save().currentQuest = quests - 1;
  Save().ManualSave();
  Restart();
  Enter();
  ASSERT_TRUE(Manager().IsAbleToClaimQuest());
  ASSERT_TRUE(game->Tap("questBtn"));
  game->Advance(0.3f);
  ASSERT_TRUE(game->Tap("questRewardBtn"));
  EXPECT_TRUE(Shown("allQuestDoneObj"));
  EXPECT_FALSE(Manager().IsAbleToClaimQuest());
}

TEST_F(SkeletonModeTest, ClaimingTheSkeletonAndThenTheBodyEndsTheChapterAndTheNextStartsWithEverythingReset) {
  FinishLesson();
  Save().buildedBoneCount = Manager().BoneCount();
  Save().lv1Tool = 3;
  Save().toolLevel = 3;
  Save().ManualSave();
  BodyDataSave& body = game->Data().bodyDataSave;
  body.countBodyDone = 7;
  body.SetCurrentLevel(40);
  Restart();
  Enter();
  ASSERT_TRUE(Shown("completePopup"));
  ASSERT_TRUE(game->Tap("claimCompleteBtn"));
  EXPECT_TRUE(Save().completed);
  // The body is not claimed yet: no ending, and no upgrade is offered any more.
  EXPECT_EQ(game->Data().bodyDataSave.chapter, 1);
  EXPECT_FALSE(Manager().IsAbleToUpgradeSpeed());

  ASSERT_TRUE(game->Tap("organBtn"));
  game->Frames(2);
  game->Data().bodyDataSave.countBodyDone = 7;
  game->Game().ClaimBodyComplete();
  EXPECT_EQ(game->Data().bodyDataSave.chapter, 2);
  EXPECT_FALSE(Save().completed);
  EXPECT_EQ(Save().buildedBoneCount, 0);
  EXPECT_EQ(Save().toolLevel, 0);
  EXPECT_EQ(Save().currency.ToDouble(), 150.0);
  EXPECT_TRUE(game->Data().organDryerSave.dryedOrgan.empty());
  game->Advance(12.0f);  // the ending plays and returns to the body
  EXPECT_EQ(game->Game().GetPlayMode(), PlayMode::VeinConnector);
  engine::Node* level = game->Find("txtLevel");
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(level->GetComponent<engine::Text>()->text, "LV.1");

  // The new chapter's lab: a bare skeleton, no tools, the lesson's tool price.
  Enter();
  EXPECT_TRUE(Manager().buildedBones.empty());
  EXPECT_EQ(Manager().ActiveToolCount(), 0);
  EXPECT_FALSE(Shown("completePopup"));
}

}  // namespace
}  // namespace game
