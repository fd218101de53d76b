/*
 * Calls the tracking methods on a running game and reads back the lines they write to the event
 * log, checking names, parameters, their order and the service addressed. Unless a test says
 * otherwise, the game is a Publish build whose analytics start-up has finished, since events are
 * dropped without either. Start-up writes lines of its own, so tests compare counts before and
 * after, take the newest line or pick events by name. The later tests go through the save data and
 * the impression counters instead of sending a single event directly.
 */
#include <gtest/gtest.h>

#include "game/analytics/ALManagerAndSave.h"
#include "game/circulation/BodyDataSave.h"
#include "AnalyticsFixture.h"

namespace game::analytics_test {
namespace {

using Params = std::vector<std::pair<std::string, std::string>>;

// Keeps the order in which the parameters were written, so comparing two lists also checks their
// order. Values that are not strings become their JSON text, which means the number 5 and the
// string "5" compare as equal here.
Params TextParams(const nlohmann::ordered_json& event) {
  Params params;
  for (const auto& [k, v] : event["params"].items()) params.emplace_back(k, v.is_string() ? v.get<std::string>() : v.dump());
  return params;
}

// Each progress operation with the one event it sends: its name and its parameters, in order.
TEST(AnalyticsEventsTest, ProgressEventsCarryTheirExactNamesAndParameters) {
  struct Case {
    const char* what;
    std::function<void(ZunoAnalyticsManager&)> send;
    const char* name;
    Params params;
  };
  // Durations are sent as text with four decimals, so 61.25 is expected as "61.2500". The
  // milestone joins the level and the path name, here 2 and Kidney1.
  const std::vector<Case> cases = {
      {"an organ path filled",
       [](ZunoAnalyticsManager& a) { a.TrackPassMap(2, BodyPathType::Kidney1, 61.25f, 3, 4, 17, 5, 6); },
       "PassMap",
       {{"milestone", "2_Kidney1"}, {"duration", "61.2500"}, {"blood_level", "3"}, {"profit_level", "4"}, {"tab", "17"},
        {"vein", "5"}, {"merge", "6"}}},
      {"a level completed", [](ZunoAnalyticsManager& a) { a.TrackLevelUp(7, 12.5f); }, "level",
       {{"duration", "12.5000"}, {"level", "7"}}},
      // The reports are built on the duration's name with its trailing space.
      {"an organ dried", [](ZunoAnalyticsManager& a) { a.TrackHeater(BodyPathType::Lungs2, 95.0f); }, "heater",
       {{"organ_name", "Lungs2"}, {"duration ", "95.0000"}}},
      {"a rewarded failure with no placement", [](ZunoAnalyticsManager& a) { a.TrackAdsReward_ShowFail(""); },
       "ads_reward_fail", {{"placement", ""}}},
      {"a rewarded start", [](ZunoAnalyticsManager& a) { a.TrackAdsReward_StartShow("Doping"); }, "ads_reward_show",
       {{"placement", "Doping"}}},
      {"an interstitial click", [](ZunoAnalyticsManager& a) { a.TrackAdsInterstitial_ClickOnButton(); }, "ad_inter_click",
       {}},
  };
  for (const Case& c : cases) {
    AnalyticsGame game;
    // Start-up may already have sent an event of this name, so the test asks for exactly one more
    // and then looks at the newest.
    const size_t before = game.Events(c.name).size();
    c.send(game.Analytics());
    const auto events = game.Events(c.name);
    ASSERT_EQ(events.size(), before + 1) << c.what;
    EXPECT_EQ(events.back()["service"], "analytics") << c.what;
    EXPECT_EQ(TextParams(events.back()), c.params) << c.what;
  }
}

TEST(AnalyticsEventsTest, AttributionTwinsGoToTheAttributionService) {
  AnalyticsGame game;
  // This call also sends its own analytics event, so the loop below filters by service. The names
  // come out in the order of the calls.
  game.Analytics().TrackAdsReward_ClickOnButton("AutoClick");
  game.Analytics().TrackAdsInterstitial_ShowSuccess();
  std::vector<std::string> attribution;
  for (const auto& e : game.Events())
    if (e["service"] == "attribution") attribution.push_back(e["name"]);
  EXPECT_EQ(attribution, (std::vector<std::string>{"af_rewarded_ad_eligible", "af_inter_ad_completed"}));
}

TEST(AnalyticsEventsTest, EmptyPlacementSendsNoRewardedStepButItsFailure) {
  AnalyticsGame game;
  ZunoAnalyticsManager& a = game.Analytics();
  a.TrackAdsReward_ClickOnButton("");
  a.TrackAdsReward_StartShow("");
  a.TrackAdsReward_ShowCompleted("");
  a.TrackAdsReward_LoadSuccess("");
  // The last name is the attribution twin of the click, which must stay silent as well.
  for (const char* name : {"ads_reward_click", "ads_reward_show", "ads_reward_complete", "ads_reward_loadsuccess",
                           "af_rewarded_ad_eligible"})
    EXPECT_TRUE(game.Events(name).empty()) << name;
  // The failure is the exception: it is sent even with an empty placement.
  a.TrackAdsReward_ShowFail("");
  EXPECT_EQ(game.Events("ads_reward_fail").size(), 1u);
}

// Only a Publish build sends; the ad revenue goes out in every build.
TEST(AnalyticsEventsTest, BuildStatusGatesEverythingButRevenue) {
  for (VersionStatus status : {VersionStatus::Publish, VersionStatus::Cheat, VersionStatus::NoCheat, VersionStatus::Normal}) {
    AnalyticsGame game({.versionStatus = status});
    ZunoAnalyticsManager& a = game.Analytics();
    a.TrackLevelUp(3, 1.0f);
    a.TrackMilestone(1, BodyPathType::Brain);
    a.TrackAdsInterstitial_LoadedSuccess();
    // Bypasses the build check and writes two events, one under each of the names counted below.
    a.LogAdImpression({"LocalAds", "unit", "INTER", 0.5}, "AppLovin", "USD");
    const bool publish = status == VersionStatus::Publish;
    // The status is printed as a number because a scoped enum has no stream output of its own.
    EXPECT_EQ(game.Events("level").size(), publish ? 1u : 0u) << static_cast<int>(status);
    EXPECT_EQ(game.Property("Milestone").size(), publish ? 1u : 0u) << static_cast<int>(status);
    EXPECT_EQ(game.Events("af_inter_api_called").size(), publish ? 1u : 0u) << static_cast<int>(status);
    EXPECT_EQ(game.Events("ad_impression").size(), 1u) << static_cast<int>(status);
    EXPECT_EQ(game.Events("ad_impression_zuno").size(), 1u) << static_cast<int>(status);
  }
}

TEST(AnalyticsEventsTest, EventsBeforeTheStartUpHasFinishedAreLost) {
  // The fixture then runs only two frames instead of waiting for the service.
  AnalyticsGame game({.waitForReady = false});
  // Guards the premise: had start-up already finished, the first level event would be sent and the
  // test would prove nothing.
  ASSERT_FALSE(game.Firebase().IsFirebaseReady());
  game.Analytics().TrackLevelUp(1, 1.0f);
  game.Analytics().LogAdImpression({"LocalAds", "unit", "REWARDED", 0.2}, "AppLovin", "USD");
  game.Game().Advance(1.0f);
  ASSERT_TRUE(game.Firebase().IsFirebaseReady());
  game.Analytics().TrackLevelUp(2, 1.0f);
  const auto levels = game.Events("level");
  // Only level 2 arrives, so the earlier event was dropped and not queued until the service was
  // ready.
  ASSERT_EQ(levels.size(), 1u);
  EXPECT_EQ(levels[0]["params"]["level"], "2");
  EXPECT_EQ(game.Events("ad_impression").size(), 1u);  // revenue does not wait
}

TEST(AnalyticsEventsTest, RevenueEventsListTheImpression) {
  AnalyticsGame game;
  game.Analytics().LogAdImpression({"LocalAds", "unit-7", "REWARDED", 0.025}, "AppLovin", "USD");
  for (const char* name : {"ad_impression", "ad_impression_zuno"}) {
    // Using at() makes a missing event throw and fail the test, where plain indexing would read
    // past the end.
    const auto e = game.Events(name).at(0);
    EXPECT_EQ(AnalyticsGame::Keys(e),
              (std::vector<std::string>{"ad_platform", "ad_source", "ad_unit_name", "ad_format", "value", "currency"}));
    EXPECT_EQ(e["params"]["ad_format"], "REWARDED");
    EXPECT_DOUBLE_EQ(e["params"]["value"].get<double>(), 0.025);
  }
}

// A level-up from 7 sends "level" 7, then the property 8.
TEST(AnalyticsEventsTest, LevelUpSendsTheLevelLeftThenTheNewLevel) {
  AnalyticsGame game;
  BodyDataSave& body = game.Game().Data().bodyDataSave;
  body.SetCurrentLevel(7);
  game.Game().Advance(3.0f);
  // Goes through the save data, so this covers the whole chain from the level change to both
  // events.
  body.LevelUp();
  const auto level = game.Events("level").back();
  EXPECT_EQ(level["params"]["level"], "7");
  EXPECT_EQ(game.Property("Level").back(), "8");
  // The position in the full log gives the sending order. The loop keeps the last match of each
  // kind, so lines written during start-up do not matter.
  const auto all = game.Events();
  size_t levelAt = 0, propertyAt = 0;
  for (size_t i = 0; i < all.size(); ++i) {
    if (all[i]["name"] == "level") levelAt = i;
    if (all[i]["name"] == "user_property" && all[i]["params"]["name"] == "Level") propertyAt = i;
  }
  EXPECT_LT(levelAt, propertyAt);
}

// The counters of TrackAdImpression: a milestone count reports the running revenue of its
// format under the other format's parameter name, and the attribution event with the count.
TEST(AnalyticsEventsTest, ImpressionCountersReportAtTheirMilestones) {
  AnalyticsGame game;
  // The 25th rewarded impression is a milestone. Adding every impression would give a revenue of
  // 12.5, but only the 0.5 of the milestone itself is stored.
  for (int i = 0; i < 25; ++i) {
    game.Analytics().TrackAdImpression({"AppLovin", "LocalAds", "unit", "REWARDED", 0.5, "USD"});
    game.Game().Frames(1);
  }
  // A first interstitial raises its count to 1 but is no milestone, so its revenue stays at 0.
  game.Analytics().TrackAdImpression({"AppLovin", "LocalAds", "unit", "INTER", 0.25, "USD"});
  game.Analytics().TrackAdImpression({"AppLovin", "LocalAds", "unit", "BANNER", 0.25, "USD"});
  game.Game().Frames(1);
  engine::IPreferenceStore& store = game.Game().Store();
  EXPECT_EQ(store.GetInt("ad_rewarded_count", 0), 25);
  EXPECT_EQ(store.GetInt("ad_inters_count", 0), 1);
  // Revenue is added on the milestone impression only.
  EXPECT_FLOAT_EQ(store.GetFloat("ad_rewarded_revenue", 0), 0.5f);
  EXPECT_FLOAT_EQ(store.GetFloat("ad_inters_revenue", 0), 0.0f);
  const auto milestone = game.Events("ad_rewarded_show_count_25");
  ASSERT_EQ(milestone.size(), 1u);
  EXPECT_DOUBLE_EQ(milestone[0]["params"]["revenue_inters"].get<double>(), 0.5);
  EXPECT_EQ(game.Events("af_rewarded_show_count_25").size(), 1u);
  // 25 rewarded, one interstitial and one banner: each impression is reported, whether or not it
  // reaches a milestone.
  EXPECT_EQ(game.Events("ad_impression").size(), 27u);
}

TEST(AnalyticsEventsTest, FirstGameSetsTheInstalledVersion) {
  AnalyticsGame game;
  ALManagerAndSave& progress = game.Progress();
  progress.markFirstGame = true;  // the start-up's own call came before the service was ready
  progress.CheckFirstGame();
  // The property list below holds a single value, so this second call must send nothing.
  progress.CheckFirstGame();
  EXPECT_EQ(game.Property("Version_install"), std::vector<std::string>{ALManagerAndSave::AppVersion()});
}

}  // namespace
}  // namespace game::analytics_test
