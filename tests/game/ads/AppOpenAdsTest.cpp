#include <gtest/gtest.h>

#include <fstream>

#include "AdsFixture.h"
#include "game/ads/AppOpenAdsManager.h"
#include "game/analytics/ZunoFirebaseManager.h"
#include "game/foundation/EventManager.h"
#include "platform/TempDir.h"
#include "platform/ads/LocalAdsService.h"
#include "platform/remoteconfig/LocalRemoteConfig.h"
#include "support/GameHarness.h"

namespace game {
namespace {

// The ads tests' settings, with the app-open unit (which the other tests leave out, so they see
// no app-open ads).
platform::AdsSettings Settings() {
  platform::AdsSettings a = ads_test::TestSettings({.rewardedSeconds = 15.0});
  a.appOpenAdUnitId = "test-appopen";
  return a;
}

// The game with app-open ads tuned by a remote-config.json, after remote configuration came.
class AppOpenGame {
 public:
  explicit AppOpenGame(const std::string& remote)
      : ads(Settings(), {.autoClose = true, .seed = 5}), config(dir.path() / "remote-config.json", {.fetchSeconds = 0.1}) {
    std::ofstream(dir.path() / "remote-config.json") << remote;
    GameHarness::Options options;
    options.ads = &ads;
    options.remoteConfig = &config;
    harness = std::make_unique<GameHarness>(options);
    harness->Advance(1.0f);
  }
  AppOpenAdsManager& Aoa() { return *AppOpenAdsManager::Find(); }
  // The app goes to the background for `seconds` of the wall clock, and comes back.
  void Background(double seconds) {
    harness->World().SetApplicationPaused(true);
    harness->Clock().Advance(seconds);
    harness->World().SetApplicationPaused(false);
    harness->Frames(2);
  }
  bool Showing() const { return ads.ShowingFormat() == "appopen"; }

  platform_test::TempDir dir;
  platform::LocalAdsService ads;
  platform::LocalRemoteConfig config;
  std::unique_ptr<GameHarness> harness;
};

std::string Remote(bool active, double pauseSeconds, double betweenMinutes) {
  return std::string("{\"remote_aoa_active\": ") + (active ? "true" : "false") +
         ", \"remote_aoa_pause_time_need_to_show_ads\": " + std::to_string(pauseSeconds) +
         ", \"remote_aoa_time_between_step\": " + std::to_string(betweenMinutes) + "}";
}

TEST(AppOpenAdsTest, ReturnShowsAnAdAsPaced) {
  struct Case {
    const char* what;
    bool active;
    double pauseSeconds;
    double betweenMinutes;
    double closedMinutesAgo;  // < 0: no ad closed yet this run
    double background;
    bool shown;
  };
  const std::vector<Case> cases = {
      {"switched off", false, 60, 60, -1, 600, false},
      {"exactly the background time", true, 60, 60, -1, 60, false},
      {"just past the background time", true, 60, 60, -1, 60.5, true},
      {"the first show of a run is never spaced", true, 60, 60, -1, 61, true},
      {"59 minutes after the last close", true, 60, 60, 59, 120, false},
      {"61 minutes after the last close", true, 60, 60, 61, 120, true},
      {"a fraction of a minute, not yet", true, 10, 0.5, 0.4, 20, false},
      {"a fraction of a minute, past", true, 10, 0.5, 0.6, 20, true},
  };
  for (const Case& c : cases) {
    AppOpenGame game(Remote(c.active, c.pauseSeconds, c.betweenMinutes));
    AppOpenAdsManager& aoa = game.Aoa();
    ASSERT_NE(aoa.m_Ad, 0) << c.what << ": an ad is loaded at start, whatever the switch";
    // The background time counts on the wall clock, so the spacing is measured from before it.
    if (c.closedMinutesAgo >= 0)
      aoa.m_CloseAdsTime = game.harness->Clock().Now() -
                           std::chrono::duration_cast<std::chrono::system_clock::duration>(
                               std::chrono::duration<double>(c.closedMinutesAgo * 60.0 - c.background));
    game.Background(c.background);
    EXPECT_EQ(game.Showing(), c.shown) << c.what;
  }
}

TEST(AppOpenAdsTest, AnAdPlaysClosesAndTheNextLoads) {
  AppOpenGame game(Remote(true, 1, 60));
  game.Background(5);
  ASSERT_TRUE(game.Showing());
  EXPECT_TRUE(game.Aoa().m_IsShowingAd);
  game.harness->Advance(3.0f);
  EXPECT_FALSE(game.Showing());
  EXPECT_FALSE(game.Aoa().m_IsShowingAd);
  EXPECT_NE(game.Aoa().m_Ad, 0);  // the next one loaded
  // Spaced by an hour from this close.
  game.Background(5);
  EXPECT_FALSE(game.Showing());
}

// A rewarded video or an interstitial locks app-open ads at the next frame; nothing raises the
// unlock in this game, so a return stays without an ad.
TEST(AppOpenAdsTest, AnotherFullScreenAdLocksThemOut) {
  AppOpenGame game(Remote(true, 1, 60));
  EventManager::TriggerEvent("DeactiveAOA");
  game.harness->Frames(1);
  EXPECT_TRUE(game.Aoa().m_IsLockingOpenAds);
  game.Background(5);
  EXPECT_FALSE(game.Showing());
  EXPECT_TRUE(game.Aoa().m_IsLockingOpenAds);
}

// Raised, then the app leaves before the next frame: the lock is not yet set, the return is
// handled as usual and its unlock cancels the pending lock.
TEST(AppOpenAdsTest, LockRaisedJustBeforeLeavingIsCancelledByTheReturn) {
  AppOpenGame game(Remote(true, 1, 60));
  EventManager::TriggerEvent("DeactiveAOA");
  game.Background(5);
  EXPECT_TRUE(game.Showing());
  game.harness->Frames(3);
  EXPECT_FALSE(game.Aoa().m_IsLockingOpenAds);
}

TEST(AppOpenAdsTest, ActiveAOAUnlocksAfterASecond) {
  AppOpenGame game(Remote(true, 1, 60));
  EventManager::TriggerEvent("DeactiveAOA");
  game.harness->Frames(1);
  EventManager::TriggerEvent("ActiveAOA");
  game.harness->Advance(0.5f);
  EXPECT_TRUE(game.Aoa().m_IsLockingOpenAds);
  game.harness->Advance(0.6f);
  EXPECT_FALSE(game.Aoa().m_IsLockingOpenAds);
}

}  // namespace
}  // namespace game
