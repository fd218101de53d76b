/*
 * Runs the boost offers inside a whole game: a period count that reaches its setting opens an
 * offer, declining one can leave a timed side button, and watching its video grants a boost. The
 * tests write counts and settings straight into the manager's fields, call a show or reward method
 * or tap a button, then advance the game and look at panels, gauges and save flags. Time moves
 * only when a test advances it, so the checks sit just before and just after a limit. The last
 * test carries a boost over a restart through a shared store.
 */
#include <gtest/gtest.h>

#include "AdsFixture.h"
#include "engine/ui/Button.h"
#include "game/boosts/WatchADSManager.h"
#include "game/circulation/BodyDataSave.h"
#include "game/circulation/BodyManager.h"
#include "game/circulation/HeartPath.h"
#include "game/circulation/IBotManager.h"
#include "game/flow/GameManager.h"
#include "game/foundation/EventManager.h"
#include "game/ui/PanelADS.h"
#include "game/ui/PanelADSDefault.h"
#include "game/ui/FillTimeADSBuff.h"
#include "game/ui/UIManager.h"
#include "game/ui/Widgets.h"

namespace game::ads_test {
namespace {

// A player at level 3, so the offers run, with short periods.
class BoostGame : public AdsGame {
 public:
  // The periods differ, so a test can tell which offer came due, and their thirds are whole
  // numbers: 20, 30, 40 and 50. The length of the double income is not set here, so tests that
  // depend on it set timeBuffDoubleIncome themselves.
  explicit BoostGame(const AdsSetup& setup = {}) : AdsGame(setup) {
    Save().SetCurrentLevel(3);
    WatchADSManager& b = Boosts();
    b.timeBuffSetting = 30;
    b.timeShowBtnAdsSetting = 10;
    b.timeReCallAutoClickSetting = 60;
    b.timeReCallDopingSetting = 90;
    b.timeReCallCapsuleSetting = 120;
    b.timeReCallExtraIncomeSetting = 150;
  }
  // Looks the manager up again on each call and dereferences it unchecked, so it needs a living
  // game.
  WatchADSManager& Boosts() { return *WatchADSManager::Find(); }
  PanelADS& Panel() { return *Boosts().panelADS; }
  BodyDataSave& Save() { return Game().Data().bodyDataSave; }
  // The tests below use 0 for auto-click, 1 double income, 2 extra income, 3 capsule, 4 doping and
  // 5 no virus. An offer under a hidden parent counts as not shown.
  bool OfferShown(int i) { return Panel().panelADSDefaults[static_cast<size_t>(i)]->node().ActiveInHierarchy(); }
  // Adds each shown offer as 1, so a test can prove that exactly one is open and not merely that
  // the expected one is.
  int OffersShown() {
    int n = 0;
    for (int i = 0; i < 6; ++i) n += OfferShown(i);
    return n;
  }
  // Side buttons have their own numbering: 0 auto-click, 1 extra income, 2 no virus.
  bool SideButtonShown(int i) { return Panel().buttonADS[static_cast<size_t>(i)]->node().ActiveInHierarchy(); }
};

TEST(BoostOffers, NothingRunsBelowLevelThree) {
  BoostGame game;
  game.Save().SetCurrentLevel(2);
  // The count already equals its period of 60, so at level 3 this offer would open in the next
  // frame.
  game.Boosts().currentTimeRecallAutoClick = 60;
  // A side button with five seconds left would show about 3 after the two seconds below if
  // countdowns ran.
  game.Boosts().timeShowButtons[0] = 5;
  game.Boosts().onShowButton = true;
  game.Game().Advance(2.0f);
  EXPECT_EQ(game.OffersShown(), 0);
  EXPECT_FLOAT_EQ(game.Boosts().timeShowButtons[0], 5.0f);  // countdowns wait too
}

TEST(BoostOffers, TwoPeriodsDueInOneFrameOpenOnlyTheAutoClickOffer) {
  BoostGame game;
  WatchADSManager& b = game.Boosts();
  b.currentTimeRecallAutoClick = 60;
  b.currentTimeRecallDoping = 90;
  game.Game().Frames(1);
  EXPECT_TRUE(game.OfferShown(0));
  EXPECT_EQ(game.OffersShown(), 1);
  // The doping count falls from just over 90 to just over 60, below its period again, so its offer
  // is not opened and its flag stays down.
  EXPECT_FALSE(b.onDoping);
  // Opening moved the doping count back by a third of its period before its check ran.
  EXPECT_NEAR(b.currentTimeRecallDoping, 60.0f + game.Game().FrameTime(), 1e-3f);
  game.Game().Advance(5.0f);
  EXPECT_EQ(game.OffersShown(), 1);  // an open offer stops every period
}

TEST(BoostOffers, OpeningAnOfferMovesBackEveryCountThatReachedAThird) {
  struct Case {
    float autoClick, doping, capsule, extra;       // before (periods 60, 90, 120, 150)
    float autoAfter, dopingAfter, capsuleAfter, extraAfter;
  };
  // The thirds are 20, 30, 40 and 50. In the first row 60 becomes 40, 10 is under 30 and stays, 40
  // reaches its third exactly and becomes 0, and 49 stays. In the second row 30 and 50 become 0
  // and 100 becomes 60.
  const Case cases[] = {
      {60, 10, 40, 49, 40, 10, 0, 49},
      {60, 30, 100, 50, 40, 0, 60, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.doping);
    BoostGame game;
    WatchADSManager& b = game.Boosts();
    b.currentTimeRecallAutoClick = c.autoClick;
    b.currentTimeRecallDoping = c.doping;
    b.currentTimeRecallCapsule = c.capsule;
    b.currentTimeRecallExtra = c.extra;
    // Called directly with no frame run, so no frame time is added and the counts can be compared
    // exactly.
    b.ShowPanelAutoClick();
    EXPECT_FLOAT_EQ(b.currentTimeRecallAutoClick, c.autoAfter);
    EXPECT_FLOAT_EQ(b.currentTimeRecallDoping, c.dopingAfter);
    EXPECT_FLOAT_EQ(b.currentTimeRecallCapsule, c.capsuleAfter);
    EXPECT_FLOAT_EQ(b.currentTimeRecallExtra, c.extraAfter);
  }
}

TEST(BoostOffers, ADueOfferBlockedByAPopUpOpensInTheFirstFrameAfterIt) {
  BoostGame game;
  game.Game().UI().ShowPanelSetting();
  game.Boosts().currentTimeRecallCapsule = 120;
  game.Game().Advance(3.0f);
  EXPECT_EQ(game.OffersShown(), 0);
  // Waiting behind the pop-up does not use up the due count, so a single frame is enough once the
  // panel closes.
  game.Game().UI().ClosePanelSetting();
  game.Game().Frames(1);
  EXPECT_TRUE(game.OfferShown(3));
}

TEST(BoostOffers, TheStartUpsLeftoverPopUpFlagDoesNotHoldOffersBack) {
  // The start-up routine's visits to the side modes leave the flag raised with nothing shown.
  BoostGame game;
  // Only the flag is raised and no panel is opened, unlike the test above, so the flag alone must
  // not block the offer.
  game.Game().UI().isHasPopupOnScene = true;
  game.Boosts().currentTimeRecallCapsule = 120;
  game.Game().Frames(1);
  EXPECT_TRUE(game.OfferShown(3));
}

TEST(BoostOffers, ADeclinedOfferLeavesItsSideButtonForItsTime) {
  struct Case {
    int offer;
    int sideButton;
    void (WatchADSManager::*show)();
  };
  // Pairs each offer with its side button, because the two are numbered separately: offer 2 has
  // button 1 and offer 5 has button 2.
  const Case cases[] = {{0, 0, &WatchADSManager::ShowPanelAutoClick},
                        {2, 1, &WatchADSManager::ShowPanelExtra},
                        {5, 2, &WatchADSManager::ShowPanelNoVirus}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.offer);
    BoostGame game({.dryOrgan2Done = false});  // no interstitial after declining
    (game.Boosts().*c.show)();
    game.Game().Frames(1);
    const std::string name = game.Panel().panelADSDefaults[static_cast<size_t>(c.offer)]->node().name + "/btnNoThanks";
    // Declining works after a single frame, while the WATCH button has to be waited for.
    ASSERT_TRUE(game.Game().Tap(name));
    EXPECT_FALSE(game.OfferShown(c.offer));
    EXPECT_TRUE(game.SideButtonShown(c.sideButton));
    // The button's time is the 10 seconds of timeShowBtnAdsSetting. It is checked at 9.5 and again
    // at 10.5, which leaves half a second on either side for frame steps.
    game.Game().Advance(9.5f);
    EXPECT_TRUE(game.SideButtonShown(c.sideButton));
    game.Game().Advance(1.0f);
    EXPECT_FALSE(game.SideButtonShown(c.sideButton));
    // With its only button gone, the shared flag must fall too.
    EXPECT_FALSE(game.Boosts().onShowButton);
  }
}

TEST(BoostOffers, ADeclinedOfferAsksForAnInterstitialWhenTheGameAllowsOne) {
  BoostGame game;
  // Clears the waiting time between interstitials, so that declining may ask for one at once.
  game.Ads().m_InterstitialCappingAdsCooldown = 0;
  game.Boosts().ShowPanelCapsule();
  game.Game().Frames(1);
  ASSERT_TRUE(game.Game().Tap("OfferCapsuleIncome/btnNoThanks"));
  game.Game().Frames(2);
  // Asks the ad service itself what is on screen, so a request that stopped inside the game would
  // fail here.
  EXPECT_EQ(game.service.ShowingFormat(), "interstitial");
}

TEST(BoostOffers, TheDopingOfferClosesWhenItsCountdownRunsOut) {
  BoostGame game;
  game.Boosts().currentTimeRecallDoping = 90;
  // Keeps the auto-click offer from coming due first, which would move the doping count back below
  // its period.
  game.Boosts().currentTimeRecallAutoClick = 0;
  game.Game().Frames(1);
  ASSERT_TRUE(game.OfferShown(4));
  EXPECT_TRUE(game.Boosts().onDoping);
  game.Game().Advance(10.2f);
  EXPECT_FALSE(game.OfferShown(4));
  EXPECT_FALSE(game.Boosts().onDoping);
  // A small value shows that the count was set to 0 at closing. Opening alone would have left it
  // near 60, and counting on while the offer was open would have added about ten seconds.
  EXPECT_LT(game.Boosts().currentTimeRecallDoping, 0.25f);  // counting again from 0
}

// ---- watching ----

TEST(BoostRewards, EachWatchedOfferGrantsItsBoostAndItsGauge) {
  struct Case {
    int offer;
    void (WatchADSManager::*show)();
    int slot;  // timeBuffs slot, -1 for the capsule
    float seconds;
  };
  // Gauge slots match the offer numbers only up to extra income. The capsule has no slot because
  // it pays coins at once, and no virus is offer 5 but slot 4. The 30 comes from timeBuffSetting
  // and the 300 is set inside the loop.
  const Case cases[] = {{0, &WatchADSManager::ShowPanelAutoClick, 0, 30},
                        {1, &WatchADSManager::ShowPanelDouleIncome, 1, 300},
                        {2, &WatchADSManager::ShowPanelExtra, 2, 30},
                        {3, &WatchADSManager::ShowPanelCapsule, -1, 0},
                        {5, &WatchADSManager::ShowPanelNoVirus, 4, 1800}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.offer);
    BoostGame game;
    game.Boosts().timeBuffDoubleIncome = 300;
    (game.Boosts().*c.show)();
    game.Game().Advance(2.1f);  // offers that open by themselves wait before WATCH is pressable
    // Read after the wait, so coins earned before the tap do not count as the reward.
    const double coin = game.Coin();
    PanelADSDefault& offer = *game.Panel().panelADSDefaults[static_cast<size_t>(c.offer)];
    ASSERT_TRUE(game.Game().Tap(offer.node().name + "/btnWatchADS"));
    // The offer closes on the tap itself, before the video has played.
    EXPECT_FALSE(game.OfferShown(c.offer));
    EXPECT_FALSE(game.Boosts().onShowPanelAds);
    game.Game().Advance(3.5f);  // the three-second video plays, closes, pays next frame
    if (c.slot < 0) {
      EXPECT_GT(game.Coin(), coin);
      continue;
    }
    // The video takes three of the 3.5 seconds, so the boost has already run for up to half a
    // second. The tolerance of 1 covers that.
    EXPECT_NEAR(game.Boosts().timeBuffs[static_cast<size_t>(c.slot)], c.seconds, 1.0f);
    EXPECT_TRUE(game.Panel().fillTimeADSBuffs[static_cast<size_t>(c.slot)]->node().ActiveInHierarchy());
  }
}

// The auto-play bot standing in for a player who watches ads takes the offer on screen once its
// button can be pressed; one that does not take offers leaves it.
TEST(BoostRewards, ABotThatTakesOffersWatchesTheOneOnScreenAndGetsItsBoost) {
  for (bool takes : {true, false}) {
    SCOPED_TRACE(takes);
    BoostGame game;
    IBotManager& bot = AddAutoPlayBot(game.Game().World());
    bot.takeOffers = takes;
    game.Boosts().ShowPanelExtra();
    game.Game().Advance(1.0f);  // not pressable yet: the bot waits as a player must
    EXPECT_EQ(bot.boostsTaken, 0);
    // Brings the offer to 2.5 seconds on screen, past the wait before its button can be pressed.
    game.Game().Advance(1.5f);
    EXPECT_EQ(bot.boostsTaken, takes ? 1 : 0);
    EXPECT_EQ(game.OfferShown(2), !takes);
    game.Game().Advance(3.5f);  // the video plays and pays
    // Checks both rounds: the slot holds time if the bot took the offer and stays at 0 if it did
    // not.
    EXPECT_EQ(game.Boosts().timeBuffs[2] > 0, takes);
  }
}

TEST(BoostRewards, ExtraIncomeAndDoubleIncomeTogetherMultiplyByEightAndEndWithTheirTime) {
  BoostGame game;
  game.Game().Data().resourseSave.GetNoAds();  // every reward at once
  WatchADSManager& b = game.Boosts();
  // Shorter than the 30 seconds of extra income, so the two endings can be told apart: after 21
  // seconds only the double income is over, after 31 both are.
  b.timeBuffDoubleIncome = 20;
  b.ActionCallBackDoubleIncomeWatchAds();
  b.ActionCallBackExtraIncomeWatchAds();
  EXPECT_TRUE(game.Save().inComex2);
  EXPECT_TRUE(game.Save().inComex4);
  EXPECT_FALSE(ui::IsInteractable(game.Panel().btnDoubleIncome));
  b.ActionCallBackDoubleIncomeWatchAds();  // refused while one runs
  // No frame has run since the grant, so the slot still holds exactly 20. A second grant added on
  // top would give 40.
  EXPECT_FLOAT_EQ(b.timeBuffs[1], 20.0f);
  game.Game().Advance(21.0f);
  EXPECT_FALSE(game.Save().inComex2);
  EXPECT_TRUE(game.Save().inComex4);
  EXPECT_TRUE(ui::IsInteractable(game.Panel().btnDoubleIncome));
  game.Game().Advance(10.0f);
  EXPECT_FALSE(game.Save().inComex4);
  EXPECT_FALSE(game.Panel().fillTimeADSBuffs[2]->node().ActiveInHierarchy());
}

TEST(BoostRewards, NoVirusRepairsEveryVeinAndEndsItsFlagWithItsTime) {
  BoostGame game;
  game.Game().Data().resourseSave.GetNoAds();
  WatchADSManager& b = game.Boosts();
  b.ActionCallBackNoVirusWatchAds();
  EXPECT_TRUE(game.Save().onNoVirus);
  EXPECT_FALSE(game.Save().IsOnVeinNeedFix());
  // Cuts the remaining time to half a second instead of playing through the whole boost.
  b.timeBuffs[4] = 0.5f;
  game.Game().Advance(1.0f);
  EXPECT_FALSE(game.Save().onNoVirus);
}

TEST(BoostRewards, AutoClickAndDopingEndWhenTheirTimeRunsOutAndTheHeartReportsIt) {
  BoostGame game;
  game.Game().Data().resourseSave.GetNoAds();
  WatchADSManager& b = game.Boosts();
  HeartPath& heart = *game.Game().Body()->heartPath;
  b.ActionCallBackAutoClickWatchAds();
  EXPECT_TRUE(heart.onAutoClick);
  EXPECT_TRUE(b.onAutoClick);
  // Stops one second short of the 30, and the next step goes to 30.5. The heart and the manager
  // each keep a flag, and both must fall.
  game.Game().Advance(29.0f);
  EXPECT_TRUE(heart.onAutoClick);
  game.Game().Advance(1.5f);
  EXPECT_FALSE(heart.onAutoClick);
  EXPECT_FALSE(b.onAutoClick);

  b.ShowPanelDoping();
  b.ActionCallBackDopingWatchAds();
  game.Game().Advance(2.0f);  // the zoom and the syringe
  EXPECT_TRUE(heart.onDoping);
  // Together with the two seconds above this makes 31 since the reward, past the 30 of
  // timeBuffSetting.
  game.Game().Advance(29.0f);
  EXPECT_FALSE(heart.onDoping);
  EXPECT_FALSE(b.onDoping);
}

TEST(BoostRewards, AVideoThatCannotLoadOpensTheNoticeAndGrantsNothing) {
  // A fill rate of 0 means the local service has no ad to give.
  BoostGame game({.fillRate = 0.0});
  game.Boosts().ShowPanelExtra();
  game.Game().Frames(1);
  game.Game().Advance(2.1f);
  ASSERT_TRUE(game.Game().Tap("OfferExtraIncome/btnWatchADS"));
  EXPECT_TRUE(game.PanelShown(UIPanelType::PanelNotify));
  // As long as a video would have played, so a reward that came late would still be caught.
  game.Game().Advance(3.0f);
  EXPECT_FLOAT_EQ(game.Boosts().timeBuffs[2], 0.0f);
  EXPECT_FALSE(game.Save().inComex4);
  EXPECT_FALSE(game.Boosts().onShowPanelAds);
}

TEST(BoostRewards, ADoubleIncomeOutlastsARestartAndEndsAtItsStoredTime) {
  struct Case {
    double secondsBeforeRestart;
    bool running;
  };
  // The boost lasts 300 seconds: 100 seconds before the restart leave 200 to run, while 400 put
  // its end 100 seconds in the past.
  for (const Case c : {Case{100.0, true}, Case{400.0, false}}) {
    SCOPED_TRACE(c.secondsBeforeRestart);
    // The store and the service are declared outside the inner block, so they outlive the first
    // game and carry its save into the second. The block ends the first game before the second is
    // built.
    platform::MemoryPreferenceStore store;
    platform::LocalAdsService service(TestSettings({}), {.autoClose = true});
    {
      GameHarness::Options o;
      o.store = &store;
      o.ads = &service;
      GameHarness first(o);
      first.Data().bodyDataSave.SetCurrentLevel(3);
      first.Data().resourseSave.GetNoAds();
      WatchADSManager::Find()->timeBuffDoubleIncome = 300;
      // The grant happened this long before the next start's clock.
      first.Clock().Advance(-c.secondsBeforeRestart);
      WatchADSManager::Find()->ActionCallBackDoubleIncomeWatchAds();
      ASSERT_TRUE(first.Data().bodyDataSave.inComex2);
    }
    GameHarness::Options o;
    o.store = &store;
    o.ads = &service;
    GameHarness second(o);
    second.Frames(2);
    WatchADSManager& b = *WatchADSManager::Find();
    EXPECT_EQ(second.Data().bodyDataSave.inComex2, c.running);
    if (c.running) {
      EXPECT_NEAR(b.timeBuffs[1], 300.0 - c.secondsBeforeRestart, 1.0);
      FillTimeADSBuff& gauge = *b.panelADS->fillTimeADSBuffs[1];
      EXPECT_TRUE(gauge.node().ActiveInHierarchy());
      // 200 of 300 seconds are left, so the gauge must stand at two thirds. Measured against only
      // the time left, it would look full.
      EXPECT_NEAR(gauge.timeRemain / gauge.timeMax, 2.0 / 3.0, 0.01);
      EXPECT_FALSE(ui::IsInteractable(b.panelADS->btnDoubleIncome));
    } else {
      EXPECT_FLOAT_EQ(b.timeBuffs[1], 0.0f);
      EXPECT_TRUE(ui::IsInteractable(b.panelADS->btnDoubleIncome));
    }
  }
}

}  // namespace
}  // namespace game::ads_test
