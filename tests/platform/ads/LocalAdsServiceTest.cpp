#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "platform/ads/LocalAdsService.h"

namespace {

platform::AdsSettings Settings(double fillRate) {
  platform::AdsSettings s;
  s.sdkKey = "key";
  s.interstitialAdUnitId = "inter";
  s.rewardedAdUnitId = "rewarded";
  s.bannerAdUnitId = "banner";
  s.fillRate = fillRate;
  s.loadSeconds = 1.0;
  s.interstitialSeconds = 3.0;
  s.rewardedSeconds = 6.0;
  return s;
}

// The service with every event written down as a short line, in delivery order.
struct Recorded {
  explicit Recorded(double fillRate, bool autoClose = true, uint32_t seed = 1)
      : ads(Settings(fillRate), {.autoClose = autoClose, .seed = seed}) {
    ads.OnSdkInitialized([this] { events.push_back("init"); });
    ads.OnInterstitialLoaded([this](const std::string&, const engine::AdInfo&) { events.push_back("inter loaded"); });
    ads.OnInterstitialLoadFailed([this](const std::string&, const engine::AdError& e) { events.push_back("inter failed " + e.codeName); });
    ads.OnInterstitialDisplayed([this](const std::string&, const engine::AdInfo&) { events.push_back("inter shown"); });
    ads.OnInterstitialDisplayFailed([this](const std::string&, const engine::AdError& e, const engine::AdInfo&) {
      events.push_back("inter show failed " + e.codeName);
    });
    ads.OnInterstitialHidden([this](const std::string&, const engine::AdInfo&) { events.push_back("inter hidden"); });
    ads.OnInterstitialRevenuePaid([this](const std::string&, const engine::AdInfo& i) { revenue += i.revenue; });
    ads.OnRewardedLoaded([this](const std::string&, const engine::AdInfo&) { events.push_back("rewarded loaded"); });
    ads.OnRewardedLoadFailed([this](const std::string&, const engine::AdError& e) { events.push_back("rewarded failed " + e.codeName); });
    ads.OnRewardedDisplayed([this](const std::string&, const engine::AdInfo&) { events.push_back("rewarded shown"); });
    ads.OnRewardedReceivedReward([this](const std::string&, const engine::AdReward&, const engine::AdInfo&) {
      events.push_back("reward");
    });
    ads.OnRewardedHidden([this](const std::string&, const engine::AdInfo&) { events.push_back("rewarded hidden"); });
    ads.OnRewardedRevenuePaid([this](const std::string&, const engine::AdInfo& i) { revenue += i.revenue; });
    ads.OnBannerLoaded([this](const std::string&, const engine::AdInfo&) { events.push_back("banner loaded"); });
  }
  void Start() {
    ads.SetSdkKey("key");
    ads.InitializeSdk();
    ads.Advance(0.0);
  }
  // Advances in frames of 1/60 s.
  void Run(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60.0 + 0.5); ++i) ads.Advance(1.0 / 60.0);
  }
  bool Saw(const std::string& e) const { return std::find(events.begin(), events.end(), e) != events.end(); }

  platform::LocalAdsService ads;
  std::vector<std::string> events;
  double revenue = 0;
};

TEST(LocalAdsService, InitialisesOnlyWithItsKeyAndReportsOnTheNextAdvance) {
  Recorded wrong(1.0);
  wrong.ads.SetSdkKey("another");
  wrong.ads.InitializeSdk();
  wrong.Run(1.0);
  EXPECT_FALSE(wrong.ads.IsInitialized());
  EXPECT_TRUE(wrong.events.empty());

  Recorded right(1.0);
  right.ads.SetSdkKey("key");
  right.ads.InitializeSdk();
  EXPECT_TRUE(right.events.empty());  // an SDK answers after the call returned
  right.ads.Advance(0.0);
  EXPECT_EQ(right.events, std::vector<std::string>{"init"});
}

TEST(LocalAdsService, LoadsTakeTheirTimeAndFailForAnUnknownUnitOrBeforeInitialising) {
  Recorded r(1.0);
  r.ads.LoadRewarded("rewarded");
  r.ads.Advance(0.0);
  EXPECT_TRUE(r.Saw("rewarded failed SDK_NOT_INITIALIZED"));
  r.Start();
  r.ads.LoadRewarded("rewarded");
  r.ads.LoadInterstitial("somebody-else");
  r.Run(0.9);
  EXPECT_FALSE(r.ads.IsRewardedReady("rewarded"));
  EXPECT_TRUE(r.Saw("inter failed INVALID_AD_UNIT_ID"));
  r.Run(0.2);
  EXPECT_TRUE(r.ads.IsRewardedReady("rewarded"));
  EXPECT_TRUE(r.Saw("rewarded loaded"));
  // A second load while one waits changes nothing.
  r.ads.LoadRewarded("rewarded");
  r.Run(2.0);
  EXPECT_EQ(std::count(r.events.begin(), r.events.end(), "rewarded loaded"), 1);
}

TEST(LocalAdsService, TheFillRateDecidesHowManyLoadsBringAnAd) {
  struct Case {
    double fillRate;
    int minFilled, maxFilled;
  };
  for (const Case c : {Case{0.0, 0, 0}, Case{1.0, 200, 200}, Case{0.5, 70, 130}}) {
    SCOPED_TRACE(c.fillRate);
    Recorded r(c.fillRate, true, 7);
    r.Start();
    int filled = 0;
    for (int i = 0; i < 200; ++i) {
      r.ads.LoadInterstitial("inter");
      r.Run(1.05);
      if (r.ads.IsInterstitialReady("inter")) {
        ++filled;
        r.ads.ShowInterstitial("inter");
        r.Run(3.1);  // plays and closes by itself
      }
    }
    EXPECT_GE(filled, c.minFilled);
    EXPECT_LE(filled, c.maxFilled);
    EXPECT_EQ(std::count(r.events.begin(), r.events.end(), "inter failed NO_FILL"), 200 - filled);
  }
}

TEST(LocalAdsService, AFailedLoadCanBeRetriedUntilOneFills) {
  Recorded r(0.3, true, 11);
  r.Start();
  int attempts = 0;
  while (!r.ads.IsRewardedReady("rewarded") && attempts < 50) {
    r.ads.LoadRewarded("rewarded");
    r.Run(1.05);
    ++attempts;
  }
  EXPECT_TRUE(r.ads.IsRewardedReady("rewarded"));
  EXPECT_EQ(std::count(r.events.begin(), r.events.end(), "rewarded failed NO_FILL"), attempts - 1);
}

TEST(LocalAdsService, HeadlessARewardedVideoPlaysItsLengthRewardsAndClosesByItself) {
  Recorded r(1.0);
  r.Start();
  r.ads.LoadRewarded("rewarded");
  r.Run(1.1);
  r.ads.ShowRewarded("rewarded");
  EXPECT_EQ(r.ads.ShowingFormat(), "rewarded");
  EXPECT_FALSE(r.ads.IsRewardedReady("rewarded"));  // shown once
  r.Run(5.9);
  EXPECT_FALSE(r.Saw("reward"));
  r.Run(0.2);
  EXPECT_EQ(r.ads.ShowingFormat(), "");
  const std::vector<std::string> tail(r.events.end() - 3, r.events.end());
  EXPECT_EQ(tail, (std::vector<std::string>{"rewarded shown", "reward", "rewarded hidden"}));
  EXPECT_DOUBLE_EQ(r.revenue, r.ads.Settings().rewardedRevenue);
}

TEST(LocalAdsService, ARewardedVideoClosedEarlyIsHiddenWithoutReward) {
  engine::World world;
  Recorded r(1.0, /*autoClose=*/false);
  r.ads.AttachWorld(&world);
  r.Start();
  r.ads.LoadRewarded("rewarded");
  r.Run(1.1);
  r.ads.ShowRewarded("rewarded");
  world.Frame(1.0f / 60.0f);
  r.Run(3.0);
  engine::Node* close = world.FindByPath("AdsOverlay/btnCloseAd");
  ASSERT_NE(close, nullptr);
  close->GetComponent<engine::Button>()->Click();
  r.Run(10.0);
  EXPECT_TRUE(r.Saw("rewarded hidden"));
  EXPECT_FALSE(r.Saw("reward"));
  world.Frame(1.0f / 60.0f);
  EXPECT_EQ(world.FindByPath("AdsOverlay/btnCloseAd"), nullptr);
  r.ads.AttachWorld(nullptr);
}

TEST(LocalAdsService, InAWindowAnAdStaysUntilClosedAndTheRewardComesAtItsEnd) {
  Recorded r(1.0, /*autoClose=*/false);
  r.Start();
  r.ads.LoadRewarded("rewarded");
  r.Run(1.1);
  r.ads.ShowRewarded("rewarded");
  r.Run(30.0);
  EXPECT_TRUE(r.Saw("reward"));
  EXPECT_FALSE(r.Saw("rewarded hidden"));
  EXPECT_EQ(r.ads.ShowingFormat(), "rewarded");
  r.ads.CloseAd();
  r.ads.Advance(0.0);
  EXPECT_TRUE(r.Saw("rewarded hidden"));
}

TEST(LocalAdsService, ShowingWithoutAnAdOrOverAnotherFailsToDisplay) {
  Recorded r(1.0, false);
  r.Start();
  r.ads.ShowInterstitial("inter");
  r.ads.Advance(0.0);
  EXPECT_TRUE(r.Saw("inter show failed AD_NOT_READY"));
  r.ads.LoadInterstitial("inter");
  r.ads.LoadRewarded("rewarded");
  r.Run(1.1);
  r.ads.ShowInterstitial("inter");
  r.ads.ShowRewarded("rewarded");
  r.ads.Advance(0.0);
  EXPECT_EQ(r.ads.ShowingFormat(), "interstitial");
  EXPECT_TRUE(r.ads.IsRewardedReady("rewarded"));  // still there for later
}

TEST(LocalAdsService, TheBannerShowsOnceLoadedAndIsGoneWhenDestroyed) {
  engine::World world;
  Recorded r(1.0);
  r.ads.AttachWorld(&world);
  r.Start();
  r.ads.CreateBanner("banner", engine::BannerPosition::BottomCenter, 40.0f);
  r.ads.ShowBanner("banner");
  EXPECT_FALSE(r.ads.BannerShowing());
  EXPECT_FLOAT_EQ(r.ads.BannerHeight(), 0.0f) << "no room is taken before it shows";
  r.Run(1.1);
  EXPECT_TRUE(r.ads.BannerShowing());
  EXPECT_TRUE(r.Saw("banner loaded"));
  // The room it takes at its edge: the strip and its gap.
  EXPECT_FLOAT_EQ(r.ads.BannerHeight(), platform::LocalAdsService::kBannerHeight + 40.0f);
  world.Frame(1.0f / 60.0f);
  ASSERT_NE(world.FindByPath("AdsBanner/BannerAd"), nullptr);
  r.ads.DestroyBanner("banner");
  r.ads.ShowBanner("banner");  // nothing to show until it is created again
  EXPECT_FALSE(r.ads.BannerShowing());
  EXPECT_FLOAT_EQ(r.ads.BannerHeight(), 0.0f);
  world.Frame(1.0f / 60.0f);
  EXPECT_EQ(world.FindByPath("AdsBanner/BannerAd"), nullptr);
  r.ads.AttachWorld(nullptr);
}

}  // namespace
