#include <gtest/gtest.h>

#include "AdsFixture.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/MaxMediationController.h"
#include "game/foundation/EventManager.h"
#include "game/ui/UIManager.h"
#include "game/ui/Widgets.h"

namespace game::ads_test {
namespace {

// ---- pacing ----

TEST(AdsPacing, TheCappingCooldownFollowsTheTutorialTheRemoteTimeAndEachDivisor) {
  struct Case {
    bool dryOrgan2Done;
    double remoteCapping;
    double atStart;         // ResetAdsInterstitialCappingTime(2) at start, 180 s
    double afterRemote;     // remote configuration arrives: (1)
    double afterRewarded;   // a rewarded video closed: (2)
  };
  const Case cases[] = {
      {true, 180, 90, 180, 90},
      {true, 0, 90, 0, 0},   // remote 0: normal interstitials are never capped
      {true, 60, 90, 60, 30},
      {false, 180, 0, 0, 0},  // before DryOrgan2 every reset gives 0
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "dryOrgan2 " << c.dryOrgan2Done << " remote " << c.remoteCapping);
    AdsGame game({.dryOrgan2Done = c.dryOrgan2Done});
    // The start, the opening scene and a second have already counted down.
    const double played = game.Game().World().time().time;
    EXPECT_NEAR(game.Ads().m_InterstitialCappingAdsCooldown, std::max(0.0, c.atStart - played), 0.1);
    FixedRemote remote;
    remote.capping = c.remoteCapping;
    game.Ads().SetRemoteValues(&remote);
    EventManager::TriggerEvent("UpdateRemoteConfigs");
    EXPECT_DOUBLE_EQ(game.Ads().m_InterstitialCappingAdsCooldown, c.afterRemote);
    game.Ads().ShowRewardVideo("DoubleIncome", nullptr, nullptr);
    game.Game().Advance(3.5f);
    EXPECT_NEAR(game.Ads().m_InterstitialCappingAdsCooldown, c.afterRewarded, 0.6);
    game.Ads().SetRemoteValues(nullptr);
  }
}

TEST(AdsPacing, AnInterstitialShowsOnlyPastTheFirstInstallCapAndTheCooldownUnlessSkipped) {
  struct Case {
    double firstInstallCap;
    double cooldown;
    bool skipCapping;
    bool shown;
  };
  const Case cases[] = {
      {0, 0, false, true}, {0, 30, false, false}, {0, 30, true, true}, {10, 0, false, false}, {10, 0, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "cap " << c.firstInstallCap << " cooldown " << c.cooldown << " skip " << c.skipCapping);
    AdsGame game;
    ASSERT_TRUE(game.Ads().IsInterstitialAdLoaded());
    game.Ads().SetFirstInstallCap(c.firstInstallCap);
    game.Ads().m_InterstitialCappingAdsCooldown = c.cooldown;
    game.Ads().ShowInterstitial(nullptr, nullptr, true, c.skipCapping);
    game.Game().Frames(2);
    EXPECT_EQ(game.service.ShowingFormat() == "interstitial", c.shown);
    EXPECT_EQ(game.tracking.Count("ad_inter_click"), c.shown ? 1 : 0);
  }
}

TEST(AdsPacing, AClosedInterstitialPaysTheThankYouCoinOnceAndRestartsTheCooldown) {
  AdsGame game;
  game.Ads().m_InterstitialCappingAdsCooldown = 0;
  bool closed = false, displayed = false;
  game.Ads().ShowInterstitial([&] { closed = true; }, [&] { displayed = true; }, true, false);
  game.Game().Frames(2);
  EXPECT_TRUE(displayed);
  EXPECT_FALSE(closed);
  const double before = game.Coin();
  game.Game().Advance(2.5f);  // plays its two seconds and closes
  EXPECT_TRUE(closed);
  EXPECT_DOUBLE_EQ(game.Coin(), before + 1000.0);
  EXPECT_TRUE(game.PanelShown(UIPanelType::PanelThankWatchADS));
  EXPECT_NEAR(game.Ads().m_InterstitialCappingAdsCooldown, 180.0, 0.6);
  game.Game().Advance(0.6f);  // the panel's opening
  ASSERT_TRUE(game.Game().Tap("btnClaim"));
  game.Game().Advance(1.0f);
  EXPECT_DOUBLE_EQ(game.Coin(), before + 1000.0);  // the claim adds nothing more
  EXPECT_FALSE(game.PanelShown(UIPanelType::PanelThankWatchADS));
  EXPECT_GE(game.tracking.Count("ad_inter_show"), 1);
  EXPECT_EQ(std::count(game.tracking.impressions.begin(), game.tracking.impressions.end(), "INTER"), 1);
}

// ---- rewarded videos ----

TEST(AdsRewarded, TheEleventhRequestIsAnsweredByAnInterstitialWhenOneIsLoaded) {
  struct Case {
    bool interstitialLoaded;
    bool interstitialInstead;
  };
  for (const Case c : {Case{true, true}, Case{false, false}}) {
    SCOPED_TRACE(c.interstitialLoaded);
    AdsGame game({.rewardedSeconds = 1.0});
    FixedRemote remote;
    remote.interrupt = true;
    remote.interruptCount = 10;
    game.Ads().SetRemoteValues(&remote);
    EventManager::TriggerEvent("UpdateRemoteConfigs");
    int rewards = 0;
    for (int i = 0; i < 10; ++i) {
      game.Ads().ShowRewardVideo("AutoClick", [&] { ++rewards; }, nullptr);
      game.Game().Advance(2.0f);
    }
    ASSERT_EQ(rewards, 10);
    EXPECT_EQ(game.Ads().m_RewardInterruptCountTime, 10);
    // Showing the loaded interstitial leaves none loaded for a moment: the next is on its way.
    if (!c.interstitialLoaded) {
      game.Ads().m_InterstitialCappingAdsCooldown = 0;
      game.Ads().ShowInterstitial(nullptr, nullptr, false, true);  // uses up the loaded one
      game.Game().Frames(2);
      game.service.CloseAd();
      game.Game().Frames(1);
      game.Game().UI().ClosePanelThankWatchAds();
    }
    ASSERT_EQ(game.Ads().IsInterstitialAdLoaded(), c.interstitialLoaded);
    const int clicks = game.tracking.Count("ads_reward_click:AutoClick");
    game.Ads().ShowRewardVideo("AutoClick", [&] { ++rewards; }, nullptr);
    game.Game().Frames(2);
    EXPECT_EQ(game.service.ShowingFormat(), c.interstitialInstead ? "interstitial" : "rewarded");
    if (c.interstitialInstead) {
      EXPECT_EQ(rewards, 11);  // granted when the interstitial is displayed
      EXPECT_EQ(game.Ads().m_RewardInterruptCountTime, 0);
      EXPECT_EQ(game.tracking.Count("ads_reward_click:AutoClick"), clicks);  // no click on this path
    } else {
      game.Game().Advance(2.0f);
      EXPECT_EQ(rewards, 11);
      EXPECT_EQ(game.Ads().m_RewardInterruptCountTime, 11);
    }
    game.Ads().SetRemoteValues(nullptr);
  }
}

TEST(AdsRewarded, AnEmptyPlacementStillPaysButSendsNoClickStartCompleteOrLoad) {
  AdsGame game;
  int rewards = 0;
  game.Ads().ShowRewardVideo("", [&] { ++rewards; }, nullptr);
  game.Game().Advance(4.0f);
  EXPECT_EQ(rewards, 1);
  for (const char* e : {"ads_reward_click", "ads_reward_show", "ads_reward_complete", "ads_reward_loadsuccess"})
    EXPECT_EQ(game.tracking.Count(e) + game.tracking.Count(std::string(e) + ":"), 0) << e;
  game.Ads().ShowRewardVideo("UpdateVein", [&] { ++rewards; }, nullptr);
  game.Game().Advance(4.0f);
  EXPECT_EQ(rewards, 2);
  for (const char* e : {"ads_reward_click:UpdateVein", "ads_reward_show:UpdateVein", "ads_reward_complete:UpdateVein",
                        "ads_reward_loadsuccess:UpdateVein"})
    EXPECT_EQ(game.tracking.Count(e), 1) << e;
}

TEST(AdsRewarded, FirstAdMilestonesAreTakenEvenWithCheatAdsOrNoVideoLoaded) {
  struct Case {
    bool cheat;
    bool loaded;
    bool rewarded;
    bool notice;
  };
  for (const Case c : {Case{true, false, true, false}, Case{false, false, false, true}, Case{false, true, true, false}}) {
    SCOPED_TRACE(::testing::Message() << "cheat " << c.cheat << " loaded " << c.loaded);
    AdsGame game({.fillRate = c.loaded ? 1.0 : 0.0});
    game.Ads().IsCheatAds = c.cheat;
    bool rewarded = false, failed = false;
    game.Ads().ShowRewardVideo("ExtraIncome", [&] { rewarded = true; }, [&] { failed = true; });
    game.Game().Frames(1);
    EXPECT_EQ(game.PanelShown(UIPanelType::PanelNotify), c.notice);
    game.Game().Advance(4.0f);
    EXPECT_EQ(rewarded, c.rewarded);
    EXPECT_FALSE(failed);
    EXPECT_EQ(game.tracking.Count("first_ads:ExtraIncome"), 1);
    EXPECT_EQ(game.tracking.Count("first_ads_install:ExtraIncome"), 1);
    game.Ads().ShowRewardVideo("ExtraIncome", nullptr, nullptr);
    EXPECT_EQ(game.tracking.Count("first_ads:ExtraIncome"), 1);  // once a run
  }
}

TEST(AdsRewarded, AVideoClosedEarlyPaysNothingAndOneWatchedToTheEndPaysOnce) {
  AdsGame game({.autoClose = false, .rewardedSeconds = 5.0});
  int rewards = 0;
  game.Ads().ShowRewardVideo("Doping", [&] { ++rewards; }, nullptr);
  game.Game().Advance(2.0f);
  ASSERT_TRUE(game.Game().Tap("btnCloseAd"));
  game.Game().Advance(1.0f);
  EXPECT_EQ(rewards, 0);
  EXPECT_EQ(game.service.ShowingFormat(), "");
  EXPECT_EQ(game.tracking.Count("ads_reward_complete:Doping"), 0);

  game.Game().Advance(2.0f);  // the next video loads after the close
  game.Ads().ShowRewardVideo("Doping", [&] { ++rewards; }, nullptr);
  game.Game().Advance(6.0f);
  EXPECT_EQ(rewards, 0);  // earned, paid when the player closes the ad
  ASSERT_TRUE(game.Game().Tap("btnCloseAd"));
  game.Game().Frames(2);
  EXPECT_EQ(rewards, 1);
  EXPECT_EQ(game.Ads().m_RewardInterruptCountTime, 1);
}

TEST(AdsRewarded, ARewardRestoresAFrozenTimeScale) {
  AdsGame game;
  game.Ads().ShowRewardVideo("NoVirus", nullptr, nullptr);
  game.Game().World().time().timeScale = 0.0f;
  // Frozen game time still lets the service play: it runs on the frames' own time.
  for (int i = 0; i < 300 && game.Game().World().time().timeScale == 0.0f; ++i) game.Game().Frames(1);
  EXPECT_FLOAT_EQ(game.Game().World().time().timeScale, 1.0f);
}

// ---- loads and retries ----

TEST(AdsLoading, FailedLoadsAreRetriedEveryFiveSecondsAndCountTowardsSwitchingController) {
  AdsGame game({.fillRate = 0.0});
  AdsManager& ads = game.Ads();
  EXPECT_FALSE(ads.IsRewardVideoLoaded());
  EXPECT_GT(ads.m_AdsLoadingCooldown, 0.0);
  EXPECT_LE(ads.m_AdsLoadingCooldown, 5.0);
  const int failsBefore = ads.m_RewardVideoAdsConfig.adsReloadTime;
  game.Game().Advance(5.6f);
  // One retry, answered: one more failure counted; a list of one stays on its controller.
  EXPECT_EQ(ads.m_RewardVideoAdsConfig.adsReloadTime, (failsBefore + 1) % 3);
  EXPECT_EQ(ads.m_RewardVideoAdsConfig.currentAdsID, 0);
  game.Game().Advance(20.0f);
  EXPECT_EQ(ads.m_RewardVideoAdsConfig.currentAdsID, 0);
  EXPECT_FALSE(ads.IsRewardVideoLoaded());
}

// A controller that never loads, to watch the configuration move on.
class SilentController final : public AdsMediationController {
 public:
  AdsMediationType GetAdsMediationType() const override { return AdsMediationType::ADMOB; }
};

TEST(AdsConfigRotation, FailuresMoveToTheNextControllerAndASuccessResetsTheCount) {
  engine::World world;
  world.MakeCurrent();
  engine::Node& n = world.CreateNode("controllers");
  auto& a = n.CreateChild("a").AddComponent<SilentController>();
  auto& b = n.CreateChild("b").AddComponent<SilentController>();
  auto& off = n.CreateChild("off").AddComponent<SilentController>();
  off.m_IsActive = false;
  AdsConfig config = AdsConfig::For(AdsType::REWARDED);
  config.adsMediations = {&a, &off, &b};
  config.Init();
  ASSERT_EQ(config.adsMediations.size(), 2u);  // the inactive one is dropped

  struct Step {
    bool fail;
    int reloadTime, current;
  };
  const Step steps[] = {{true, 1, 0}, {true, 2, 0}, {true, 0, 1}, {true, 1, 1}, {false, 0, 1},
                        {true, 1, 1}, {true, 2, 1}, {true, 0, 0}};
  for (const Step& s : steps) {
    if (s.fail) config.MarkReloadFail();
    else config.RefreshLoadAds();
    EXPECT_EQ(config.adsReloadTime, s.reloadTime);
    EXPECT_EQ(config.currentAdsID, s.current);
  }
  EXPECT_EQ(config.GetAdsMediation(AdsMediationType::MAX), &a);  // none of that label: the first

  AdsConfig one = AdsConfig::For(AdsType::BANNER);
  one.adsMediations = {&a};
  for (int i = 0; i < 7; ++i) one.MarkReloadFail();
  EXPECT_EQ(one.currentAdsID, 0);
  AdsConfig none = AdsConfig::For(AdsType::BANNER);
  EXPECT_EQ(none.GetAdsMediation(), nullptr);
}

TEST(AdsID, IdentifiersRotateAndWrap) {
  AdsID id;
  EXPECT_EQ(id.ID(), "");
  EXPECT_FALSE(id.IsActive());
  id.ids = {"a", "b", "c"};
  std::string seen;
  for (int i = 0; i < 4; ++i) {
    seen += id.ID();
    id.ChangeID();
  }
  EXPECT_EQ(seen, "abca");
  id.Refresh();
  EXPECT_EQ(id.ID(), "a");
}

// ---- banner ----

TEST(AdsBanner, TheBannerShowsWithoutNoAdsAndHidingDestroysIt) {
  AdsGame game;
  game.Game().Advance(1.0f);
  EXPECT_TRUE(game.service.BannerShowing());
  game.Ads().HideBannerAds();
  EXPECT_FALSE(game.service.BannerShowing());
  game.Ads().ShowBannerAds();
  game.Game().Advance(2.0f);
  EXPECT_FALSE(game.service.BannerShowing());  // gone until it is created again
  FixedRemote remote;
  remote.banner = true;
  game.Ads().SetRemoteValues(&remote);
  EventManager::TriggerEvent("UpdateRemoteConfigs");
  game.Game().Advance(1.0f);
  EXPECT_TRUE(game.service.BannerShowing());
  game.Ads().SetRemoteValues(nullptr);
}

TEST(AdsBanner, TheRemoteConfigurationArrivingKeepsAShowingBannerUp) {
  AdsGame game;
  game.Game().Advance(1.0f);
  ASSERT_TRUE(game.service.BannerShowing());
  FixedRemote remote;
  remote.banner = true;
  game.Ads().SetRemoteValues(&remote);
  EventManager::TriggerEvent("UpdateRemoteConfigs");
  for (int frame = 0; frame < 60; ++frame) {
    game.Game().Frames(1);
    ASSERT_TRUE(game.service.BannerShowing()) << "the banner went down at frame " << frame;
  }
  game.Ads().SetRemoteValues(nullptr);
}

// The bottom of the screen while a banner shows: the upgrade row stands on the banner and the
// body's lowest jars stay above the row; without the banner everything is back in its place.
TEST(AdsBanner, TheGameLeavesTheBannersRoomFreeWhileItShows) {
  AdsGame game;
  GameHarness& g = game.Game();
  const auto bottomOf = [&g](const char* name) {
    engine::Node* n = g.Find(name);
    if (n == nullptr) return -1.0f;
    const engine::Rect r = n->GetComponent<engine::RectTransform>()->ScreenRect();
    return r.y + r.height;
  };
  const auto kidneyRow = [&g] { return ui::WorldToCanvas(g.World(), g.Find("Kidney1")->Position()).y; };
  g.Advance(1.0f);
  ASSERT_TRUE(game.service.BannerShowing());
  const float banner = game.service.BannerHeight();
  EXPECT_FLOAT_EQ(banner, platform::LocalAdsService::kBannerHeight);
  const engine::Rect strip = g.Find("AdsBanner/BannerAd")->GetComponent<engine::RectTransform>()->ScreenRect();
  EXPECT_NEAR(strip.y + strip.height, 1920.0f, 0.5f) << "the banner sits on the bottom edge";
  EXPECT_LE(bottomOf("Upgrades/btnProfit"), strip.y);
  const float raised = kidneyRow();
  EXPECT_LT(raised + 90.0f, g.Find("Upgrades/btnProfit")->GetComponent<engine::RectTransform>()->ScreenRect().y)
      << "a kidney's jar stays above the upgrade row";

  game.Ads().HideBannerAds();  // as the ads-free switch does
  g.Advance(1.0f);
  EXPECT_FLOAT_EQ(game.service.BannerHeight(), 0.0f);
  EXPECT_GT(bottomOf("Upgrades/btnProfit"), 1920.0f - 30.0f);
  EXPECT_NEAR(kidneyRow(), raised + 90.0f, 15.0f) << "the body is framed as authored again";
}

}  // namespace
}  // namespace game::ads_test
