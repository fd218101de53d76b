// The HUD's purchases, video offers, small panels and organ overlays, played through the game.
#include <gtest/gtest.h>

#include <set>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/circulation/BodyDataSave.h"
#include "game/circulation/BodyManager.h"
#include "game/dryer/OrganDryerSave.h"
#include "game/flow/GameManager.h"
#include "game/save/PlayerData.h"
#include "game/save/ProfileManager.h"
#include "game/tutorial/TutorialManager.h"
#include "game/ui/CanvasBody.h"
#include "game/ui/PanelVeinConnector.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIUpgradeButton.h"
#include "game/ui/Widgets.h"
#include "support/GameHarness.h"
#include "UiTestSupport.h"

namespace game {
namespace {

class ScriptedTutorial : public TutorialManager {
 public:
  std::set<TutorialType> finished;
  bool CheckTutorialFinished(TutorialType type) const override { return finished.count(type) > 0; }
};

class HudPurchaseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PlayPastOpening(game);
    engine::Node& n = game.World().CreateNode("ScriptedTutorial");
    tutorial = &n.AddComponent<ScriptedTutorial>();
    game.Game().tutorialManager = tutorial;
  }
  PanelVeinConnector& Hud() { return *game.UI().panelVeinConnector; }
  BodyDataSave& Save() { return game.Data().bodyDataSave; }
  double Coin() { return Save().bloodCoin.ToDouble(); }
  bool Visible(const std::string& name) {
    engine::Node* n = game.Find(name, true);
    return n != nullptr && n->ActiveInHierarchy();
  }

  GameHarness game;
  ScriptedTutorial* tutorial = nullptr;
};

TEST_F(HudPurchaseTest, AddVeinDoesNothingBeforeTheBloodTutorial) {
  Hud().AddVein(false);
  EXPECT_EQ(Save().levelVeinSave, 0);
  EXPECT_FALSE(Save().onAddVein);
  EXPECT_FALSE(Visible("objBlock"));
}

TEST_F(HudPurchaseTest, TutorialPurchasesAreFreeThoughTheTableHasAPrice) {
  Save().levelBloodSave = 1;  // the table asks the base price at this level
  const double before = Coin();
  Hud().LevelUpBloodCount(false);
  EXPECT_DOUBLE_EQ(Coin(), before);
  EXPECT_EQ(Save().levelBloodSave, 2);

  tutorial->finished.insert(TutorialType::PurchaseBlood);
  Save().levelVeinSave = 1;
  Hud().AddVein(false);
  EXPECT_DOUBLE_EQ(Coin(), before);
  EXPECT_EQ(Save().levelVeinSave, 2);
  EXPECT_TRUE(Save().onAddVein);
  EXPECT_TRUE(Visible("objBlock"));
}

TEST_F(HudPurchaseTest, FinishedTutorialsMakeThePlayerPay) {
  tutorial->finished = {TutorialType::PurchaseBlood, TutorialType::PurchaseVein};
  Save().AddBloodCoin(1000.0f);
  Save().levelBloodSave = 1;
  const UpgradeDataConfig& tables = game.Profile().dataConfig.upgradeDataConfig;
  const double before = Coin();
  Hud().LevelUpBloodCount(false);
  EXPECT_NEAR(Coin(), before - tables.GetBloodPriceByLevel(1), 0.01);
}

TEST_F(HudPurchaseTest, WithNoAdsAVideoOfferGrantsAtOnceAndCounts) {
  tutorial->finished = {TutorialType::PurchaseBlood, TutorialType::PurchaseVein};
  game.Data().resourseSave.noAds = true;
  const int countBefore = Save().countAdsWatchedToUpgrade;
  const double coinBefore = Coin();
  Hud().uiUpgradeBlood->ClickOnADS();
  EXPECT_EQ(Save().levelBloodSave, 2);  // a video gives two levels
  EXPECT_EQ(Save().countAdsWatchedToUpgrade, countBefore + 1);
  EXPECT_DOUBLE_EQ(Coin(), coinBefore);
}

TEST_F(HudPurchaseTest, WithoutAVideoReadyTheNoticeOpensAndClosesItself) {
  Hud().uiUpgradeProfit->ClickOnADS();
  ASSERT_TRUE(Visible("PanelNotify"));
  EXPECT_TRUE(game.UI().IsHavePopUpOnScene());
  engine::Button* close = game.Find("closeBtn")->GetComponent<engine::Button>();
  EXPECT_FALSE(close->interactable);
  game.Advance(0.4f);
  EXPECT_TRUE(close->interactable);
  game.Advance(1.8f);
  EXPECT_FALSE(Visible("PanelNotify"));
  EXPECT_EQ(Save().levelProfitSave, 0);  // nothing granted
}

TEST_F(HudPurchaseTest, SoundSwitchPressedTwiceIsBackWhereItWas) {
  ASSERT_TRUE(game.Tap("btnSetting"));
  game.Advance(0.6f);
  ASSERT_TRUE(Visible("PanelSetting"));
  const bool before = game.Data().settingDataSave.soundOn;
  ASSERT_TRUE(game.Tap("btnSound"));
  EXPECT_NE(game.Data().settingDataSave.soundOn, before);
  EXPECT_NE(game.Store().GetString("SettingDataSave").find(before ? "\"soundOn\":false" : "\"soundOn\":true"),
            std::string::npos);
  ASSERT_TRUE(game.Tap("btnSound"));
  EXPECT_EQ(game.Data().settingDataSave.soundOn, before);
  ASSERT_TRUE(game.Tap("btnExit"));
  EXPECT_FALSE(Visible("PanelSetting"));
  EXPECT_FALSE(game.UI().IsHavePopUpOnScene());
}

TEST_F(HudPurchaseTest, DryerButtonOpensTheDryerMode) {
  ASSERT_TRUE(game.Tap("dryerBtn"));
  EXPECT_EQ(game.Game().GetPlayMode(), PlayMode::OrganDryer);
  EXPECT_FALSE(Visible("txtDryerNotice"));
  EXPECT_TRUE(Visible("PanelOrganDryer"));
  EXPECT_FALSE(Visible("PanelVeinConnector"));
}

TEST_F(HudPurchaseTest, NextOrganAtItsLevelGoesToTheDryerAndShowsItsProgress) {
  // The brain is the first path; the lung after it opens by level; then the second lung.
  Save().AddBodyPath(BodyPathType::Lungs1);
  ASSERT_EQ(Save().nextBodyPath, BodyPathType::Lungs2);
  const int need = game.Profile().dataConfig.bodyDataConfig.GetLevelUnlock(BodyPathType::Lungs2);
  Save().SetCurrentLevel(need - 1);
  game.Game().bodyManager->CheckOnUnlock();
  game.Advance(0.2f);
  EXPECT_TRUE(Visible("CanvasLungs2/objLock"));
  EXPECT_EQ(game.Find("CanvasLungs2/objLock/txtLevelRequire")->GetComponent<engine::Text>()->text,
            "Level " + std::to_string(need - 1) + "/" + std::to_string(need));
  Save().SetCurrentLevel(need);
  game.Game().bodyManager->CheckOnUnlock();
  game.Advance(0.2f);
  ASSERT_TRUE(Visible("CanvasLungs2/btnAddToDry"));
  EXPECT_FALSE(Visible("CanvasLiver/btnAddToDry"));  // only the next organ offers anything
  ASSERT_TRUE(game.Tap("CanvasLungs2/btnAddToDry"));
  EXPECT_TRUE(game.Data().organDryerSave.CheckIsDrying(BodyPathType::Lungs2));
  EXPECT_TRUE(Visible("CanvasLungs2/objProgress"));
  const int pieces = game.Profile().dataConfig.organDataConfig.GetOrganInfo(BodyPathType::Lungs2)->pieceAmount;
  EXPECT_EQ(game.Find("CanvasLungs2/objProgress/txtProgressDry")->GetComponent<engine::Text>()->text,
            "0/" + std::to_string(pieces));
}

TEST_F(HudPurchaseTest, TheFirstLungIsNeverSentToTheDryer) {
  engine::Node* n = game.Find("CanvasLungs1", true);
  ASSERT_NE(n, nullptr);
  n->GetComponent<CanvasBody>()->AddToDry();
  EXPECT_FALSE(game.Data().organDryerSave.CheckIsDrying(BodyPathType::Lungs1));
  EXPECT_FALSE(game.Data().organDryerSave.hasNewOrgan);
}

TEST(DebugConsoleFlavour, ShownExactlyInTestBuilds) {
  const struct {
    VersionStatus status;
    bool shown;
  } cases[] = {{VersionStatus::Publish, false}, {VersionStatus::Cheat, true}, {VersionStatus::NoCheat, true},
               {VersionStatus::Normal, false}};
  for (const auto& c : cases) {
    GameHarness game({.versionStatus = c.status});
    game.Advance(0.2f);
    engine::Node* console = game.Find("DebugConsole", true);
    EXPECT_EQ(console != nullptr && console->ActiveInHierarchy(), c.shown) << static_cast<int>(c.status);
  }
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// The first purchases' tutorials done, as for a player past them.
void FinishFirstTutorials(GameHarness& game) {
  auto& tutorial = game.World().CreateNode("DoneTutorial").AddComponent<ScriptedTutorial>();
  tutorial.finished = {TutorialType::PurchaseBlood, TutorialType::PurchaseVein, TutorialType::HeartTap};
  game.Game().tutorialManager = &tutorial;
}

TEST(HudCheatBuild, AddVeinPlacesTheVeinWithoutDrawing) {
  GameHarness game({.versionStatus = VersionStatus::Cheat});
  PlayPastOpening(game);
  FinishFirstTutorials(game);
  BodyDataSave& save = game.Data().bodyDataSave;
  ASSERT_TRUE(game.Tap("btnAddVein"));
  EXPECT_FALSE(save.onAddVein);
  EXPECT_EQ(save.levelVeinSave, 1);
  const std::vector<int>* brain = save.GetListLevelOfBodyPath(BodyPathType::Brain);
  ASSERT_NE(brain, nullptr);
  EXPECT_EQ(*brain, std::vector<int>{1});
  EXPECT_EQ(game.Find("objBlock"), nullptr);
}

TEST(HudMerge, ThreeVeinsOfOneLevelMergeThroughTheButton) {
  GameHarness game({.versionStatus = VersionStatus::Cheat});
  PlayPastOpening(game);
  FinishFirstTutorials(game);
  BodyDataSave& save = game.Data().bodyDataSave;
  save.AddBloodCoin(100000.0f);
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(game.Tap("btnAddVein"));
    game.Advance(0.2f);
  }
  ASSERT_EQ(save.GetListLevelOfBodyPath(BodyPathType::Brain)->size(), 3u);
  PanelVeinConnector& hud = *game.UI().panelVeinConnector;
  EXPECT_TRUE(ui::IsInteractable(hud.btnMerge));
  EXPECT_FALSE(hud.uiUpgradeMerge->objMax->ActiveSelf());
  ASSERT_TRUE(game.Tap("btnMerge"));
  EXPECT_EQ(*save.GetListLevelOfBodyPath(BodyPathType::Brain), std::vector<int>{2});
  EXPECT_EQ(save.levelMergeSave, 1);
  // Affordable but nothing left to merge: the badge says so and the button is off.
  EXPECT_FALSE(ui::IsInteractable(hud.btnMerge));
  EXPECT_TRUE(hud.uiUpgradeMerge->objMax->ActiveSelf());
}

}  // namespace
}  // namespace game
