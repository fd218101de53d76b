// The cheat panel and the HUD cheat buttons: only in cheat builds, each button doing what its
// label says, through the records as play would.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/ui/Text.h"
#include "game/analytics/AnalyticsFixture.h"
#include "game/circulation/BodyDataConfig.h"
#include "game/circulation/BodyDataSave.h"
#include "game/debug/PanelCheatControl.h"
#include "game/save/ProfileManager.h"
#include "platform/ads/LocalAdsService.h"
#include "support/GameHarness.h"

namespace game {
namespace {

// The point itself is thrown away; what matters is whether ScreenPoint finds a place on screen for
// the named node.
bool OnScreen(GameHarness& game, const std::string& name) {
  glm::vec2 p;
  return game.ScreenPoint(name, p);
}

// Each build gets a game of its own. The search includes inactive nodes, so the panel is found in
// all four builds and it is its active flag that tells them apart.
TEST(CheatPanel, OnlyACheatBuildHasThePanelAndTheHudCheats) {
  for (VersionStatus status : {VersionStatus::Publish, VersionStatus::NoCheat, VersionStatus::Normal, VersionStatus::Cheat}) {
    GameHarness game({.versionStatus = status});
    const bool cheat = status == VersionStatus::Cheat;
    engine::Node* panel = game.Find(PanelCheatControl::kName, true);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->ActiveSelf(), cheat) << static_cast<int>(status);
    for (const char* button : {"btnShowCheat", "cheatBtn", "noAdsBtn"})
      EXPECT_EQ(OnScreen(game, button), cheat) << button << " in build " << static_cast<int>(status);
    // The panel itself stays closed until asked for.
    EXPECT_FALSE(OnScreen(game, "btnAddBlood"));
  }
}

// The fixture opens the panel before each test, because its buttons have no place on screen until
// btnShowCheat is pressed.
class CheatBuild : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(game.Tap("btnShowCheat")); }
  BodyDataSave& Body() { return game.Data().bodyDataSave; }
  GameHarness game{{.versionStatus = VersionStatus::Cheat}};
};

// The experience is set to 7 first, so that the reset to 0 by the jump can be seen. Slot 30 is
// checked as well, to show that the later level buttons are on screen too.
TEST_F(CheatBuild, LevelButtonsAreNumberedAndJumpToTheirLevel) {
  engine::Node* slot = game.Find("LevelCheatSlot12");
  ASSERT_NE(slot, nullptr);
  EXPECT_EQ(slot->GetComponentInChildren<engine::Text>()->text, "LEVEL12");
  EXPECT_TRUE(OnScreen(game, "LevelCheatSlot30"));
  Body().currentExp = 7;
  ASSERT_TRUE(game.Tap("LevelCheatSlot12"));
  EXPECT_EQ(Body().currentLevel, 12);
  EXPECT_EQ(Body().currentExp, 0);
}

TEST_F(CheatBuild, CurrencyAndNoAdsButtonsGrantWhatTheySay) {
  ASSERT_TRUE(game.Tap("btnAddBlood"));
  EXPECT_TRUE(Body().bloodCoin.IsBigger(BigNumber::FromParts(1.0, 30)));
  ASSERT_TRUE(game.Tap("btnAddBone"));
  EXPECT_TRUE(game.Data().skeletonConstructSave.currency.IsBigger(BigNumber(1000000000)));
  ASSERT_TRUE(game.Tap("btnNoAds"));
  EXPECT_TRUE(game.Data().resourseSave.noAds);
  // The HUD's own cheat: 1e15 blood coin on top.
  const BigNumber before = Body().bloodCoin;  // 1e30 and a little
  ASSERT_TRUE(game.Tap("btnHideCheat"));
  ASSERT_TRUE(game.Tap("cheatBtn"));
  // 1e15 on top of 1e30 changes the balance by one part in 1e15, close to the limit of double
  // precision, so the test asks for a difference and not for an exact sum.
  EXPECT_NE(Body().bloodCoin, before);
}

// The lung is filled before the count is read, which leaves the brain and the kidney unfinished.
// The first press must therefore raise the count by exactly 2, and the second by nothing.
TEST_F(CheatBuild, FillingTheOrgansCompletesEachUnfinishedPathOnce) {
  // Three organs with some blood, one of them already full.
  for (BodyPathType t : {BodyPathType::Brain, BodyPathType::Lungs1, BodyPathType::Kidney1}) {
    Body().AddBodyPath(t);
    Body().AddBloodForBodyPath(t, 1.0f);
  }
  // This is the whole requirement, added on top of the 1.0 from the loop. The lung is offered one
  // unit more than it needs, and the check below still expects it to stand exactly at its
  // requirement.
  const float full = static_cast<float>(ProfileManager::Instance().dataConfig.bodyDataConfig.GetBloodRequire(BodyPathType::Lungs1));
  Body().AddBloodForBodyPath(BodyPathType::Lungs1, full);
  const int doneBefore = Body().countBodyDone;
  ASSERT_TRUE(game.Tap("btnProgressOrgan"));
  EXPECT_EQ(Body().countBodyDone, doneBefore + 2);
  for (const auto& entry : Body().bloodCountForBodyPath)
    EXPECT_FLOAT_EQ(entry.currentBlood, static_cast<float>(ProfileManager::Instance().dataConfig.bodyDataConfig.GetBloodRequire(entry.bodyType)));
  ASSERT_TRUE(game.Tap("btnProgressOrgan"));
  EXPECT_EQ(Body().countBodyDone, doneBefore + 2) << "a full path is left alone";
}

// The list is checked to be in use before the press, so that the empty list afterwards is the
// button's work.
TEST_F(CheatBuild, FixingAllVeinsEmptiesTheRepairList) {
  Body().AddVeinFix(BodyPathType::Brain);
  ASSERT_TRUE(Body().IsOnVeinNeedFix());
  ASSERT_TRUE(game.Tap("btnFixAllVein"));
  EXPECT_FALSE(Body().IsOnVeinNeedFix());
}

TEST_F(CheatBuild, ControlUiHidesTheInterfaceAndTheStripBringsItBack) {
  engine::Node* cheat = game.Find(PanelCheatControl::kName);
  ASSERT_NE(cheat, nullptr);
  // Collects the panel's neighbours that are active now. These alone must be hidden and come back;
  // a neighbour that was already inactive is left out, so nothing is expected of it.
  std::vector<engine::Node*> shown;
  for (engine::Node* n : cheat->parent()->Children())
    if (n != cheat && n->ActiveSelf()) shown.push_back(n);
  ASSERT_FALSE(shown.empty());
  EXPECT_FALSE(OnScreen(game, "btnControllUI"));
  ASSERT_TRUE(game.Tap("btnUIHandleMode"));
  // The button is hidden together with the interface by now, so both lookups have to include
  // inactive nodes to read its caption.
  EXPECT_EQ(game.Find("btnUIHandleMode", true)->GetComponentInChildren<engine::Text>(true)->text, "Control UI on");
  for (engine::Node* n : shown) EXPECT_FALSE(n->ActiveSelf()) << n->name << " is hidden";
  EXPECT_FALSE(OnScreen(game, "btnAddBlood"));
  ASSERT_TRUE(game.Tap("btnControllUI"));
  for (engine::Node* n : shown) EXPECT_TRUE(n->ActiveSelf()) << n->name << " is back";
  EXPECT_TRUE(OnScreen(game, "btnAddBlood"));
}

// The half second of play and the analytics step give events time to come out. Without them an
// empty list would prove nothing about the skipped levels.
TEST(CheatPanelAnalytics, ALevelButtonSendsNoLevelEventsForTheSkippedLevels) {
  analytics_test::AnalyticsGame game({.versionStatus = VersionStatus::Cheat});
  ASSERT_TRUE(game.Game().Tap("btnShowCheat"));
  ASSERT_TRUE(game.Game().Tap("LevelCheatSlot20"));
  game.Game().Advance(0.5f);
  game.analytics.Advance();
  EXPECT_EQ(game.Game().Data().bodyDataSave.currentLevel, 20);
  EXPECT_TRUE(game.Events("level").empty());
}

// Both NO AD buttons, the panel's and the HUD strip's, take the banner down at once, as buying
// the ads-free state does.
TEST(CheatNoAds, EitherNoAdButtonTakesTheBannerDown) {
  // The two buttons are tried on separate games, since the first press already sets noAds and
  // leaves no banner for the second.
  for (const char* button : {"btnNoAds", "noAdsBtn"}) {
    SCOPED_TRACE(button);
    platform::AdsSettings settings;
    settings.sdkKey = "cheat-key";
    settings.interstitialAdUnitId = "cheat-inter";
    settings.rewardedAdUnitId = "cheat-rewarded";
    settings.bannerAdUnitId = "cheat-banner";
    // Every request is filled and loads in 0.1 s, so the banner is up after the one second of play
    // below.
    settings.fillRate = 1.0;
    settings.loadSeconds = 0.1;
    // Declared before the game, so it is destroyed after it: the game holds a pointer to this
    // service.
    platform::LocalAdsService ads(settings, {.autoClose = true});
    GameHarness game({.versionStatus = VersionStatus::Cheat, .ads = &ads});
    game.Advance(1.0f);
    ASSERT_TRUE(ads.BannerShowing());
    // The panel's button needs the panel open, while the HUD strip's button can be pressed
    // straight away.
    if (std::string(button) == "btnNoAds") {
      ASSERT_TRUE(game.Tap("btnShowCheat"));
    }
    ASSERT_TRUE(game.Tap(button));
    EXPECT_TRUE(game.Data().resourseSave.noAds);
    EXPECT_FALSE(ads.BannerShowing());
  }
}

}  // namespace
}  // namespace game
