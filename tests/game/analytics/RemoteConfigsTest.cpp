#include <gtest/gtest.h>

#include "AnalyticsFixture.h"
#include "game/ads/AdsManager.h"
#include "game/ads/AppOpenAdsManager.h"
#include "game/foundation/EventManager.h"

namespace game::analytics_test {
namespace {

// What the consumers hold once "UpdateRemoteConfigs" has come, for a remote-config.json.
TEST(RemoteConfigsTest, ConsumersReadTheActiveValues) {
  struct Case {
    const char* what;
    std::optional<std::string> file;
    double capping;
    bool interspersed;
    int interspersedCount;
    bool banner;
    bool aoa;
    double aoaMinutes;
    double aoaPause;
  };
  const std::vector<Case> cases = {
      // No file: the registered defaults; the banner has none and goes off.
      {"no file", std::nullopt, 180, false, 10, false, false, 60, 60},
      {"a published set",
       R"({"remote_interstital_rate_time": 90, "remote_inter_reward_interspersed": true,
           "remote_inter_reward_interspersed_time": 7.9, "active_banner_ads": true, "remote_aoa_active": true,
           "remote_aoa_time_between_step": 0.5, "remote_aoa_pause_time_need_to_show_ads": 30})",
       90, true, 7, true, true, 0.5, 30},
      // Values of the wrong kind are left out, so the defaults serve.
      {"wrong kinds", R"({"remote_interstital_rate_time": "soon", "remote_aoa_active": "yes", "active_banner_ads": 1})",
       180, false, 10, true, false, 60, 60},
      // A number outside what its consumer accepts falls back to the default.
      {"out of range", R"({"remote_interstital_rate_time": -5, "remote_aoa_time_between_step": 1e9})", 180, false, 10,
       false, false, 60, 60},
      // A file that does not parse fails the fetch: the defaults stay.
      {"not JSON", "{remote_aoa_active: true", 180, false, 10, false, false, 60, 60},
  };
  for (const Case& c : cases) {
    AnalyticsGame game({.remoteConfig = c.file});
    const AdsManager& ads = *AdsManager::Find();
    const AppOpenAdsManager& aoa = *AppOpenAdsManager::Find();
    EXPECT_EQ(ads.m_MaxInterstitialCappingAdsTime, c.capping) << c.what;
    EXPECT_EQ(ads.IsActiveInterruptReward, c.interspersed) << c.what;
    EXPECT_EQ(ads.m_MaxRewardInterruptCount, c.interspersedCount) << c.what;
    EXPECT_EQ(ads.IsActiveBannerAds, c.banner) << c.what;
    EXPECT_EQ(aoa.m_IsActive, c.aoa) << c.what;
    EXPECT_EQ(aoa.m_AoaTimeBetweenStep, c.aoaMinutes) << c.what;
    EXPECT_EQ(aoa.m_AoaPauseTimeNeedToShowAds, c.aoaPause) << c.what;
    EXPECT_EQ(game.Game().Store().GetInt("remote_aoa_active", -1), c.aoa ? 1 : 0) << c.what;
  }
}

TEST(RemoteConfigsTest, UpdateRemoteConfigsComesOncePerRunAFrameAfterTheFetch) {
  AnalyticsGame game({.remoteConfig = R"({"remote_interstital_rate_time": 90})", .waitForReady = false});
  int updates = 0;
  EventManager::AddListener("UpdateRemoteConfigs", EventListener(&updates, "count", [&updates] { ++updates; }));
  while (!game.Firebase().IsFirebaseReady()) game.Game().Frames(1);
  EXPECT_EQ(updates, 0);
  game.Game().Frames(1);
  EXPECT_EQ(updates, 1);
  game.Game().Advance(5.0f);
  EXPECT_EQ(updates, 1);
}

// The app-open switch of the last run holds from the start, before remote configuration comes.
TEST(RemoteConfigsTest, AppOpenSwitchIsKeptForTheNextStart) {
  platform_test::TempDir dir;
  platform::MemoryPreferenceStore store;
  { AnalyticsGame first({.remoteConfig = R"({"remote_aoa_active": true})", .store = &store}, &dir); }
  AnalyticsGame second({.store = &store, .waitForReady = false}, &dir);
  EXPECT_TRUE(AppOpenAdsManager::Find()->m_IsActive);
}

TEST(RemoteConfigsTest, OnDemandFetchIsThrottled) {
  AnalyticsGame game({.remoteConfig = R"({"remote_aoa_active": true})"});
  int successes = 0;
  game.Firebase().FetchData([&successes] { ++successes; });
  game.Game().Advance(0.5f);
  EXPECT_EQ(successes, 1);
  game.Firebase().FetchData([&successes] { ++successes; });
  game.Game().Advance(0.5f);
  EXPECT_EQ(successes, 1);
  EXPECT_EQ(game.remote.Info().reason, engine::FetchFailureReason::Throttled);
  game.Game().Clock().Advance(61.0);
  game.Firebase().FetchData([&successes] { ++successes; });
  game.Game().Advance(0.5f);
  EXPECT_EQ(successes, 2);
}

}  // namespace
}  // namespace game::analytics_test
