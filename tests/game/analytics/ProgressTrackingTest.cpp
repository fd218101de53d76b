/*
 * Checks how progress is measured: an entry is opened for a body path or a drying organ, gathers
 * time and heart taps while it is open, and on closing sends an event and leaves the list. Tests
 * that count milestones clear the list first, because the first game has already opened one for
 * the brain. Time passes only as the test advances the game, and most durations are compared with
 * a small tolerance for frame steps. The journal of text lines serves as a second record of what
 * happened.
 */
#include <gtest/gtest.h>

#include "AnalyticsFixture.h"
#include "game/analytics/ALManagerAndSave.h"
#include "game/circulation/BodyDataSave.h"

namespace game::analytics_test {
namespace {

// Searching backwards from position 0 can only match at the very start, so this is a prefix test.
// It lets a check leave out the changing end of a line, such as a time.
bool HasLine(const ALManagerAndSave& p, const std::string& prefix) {
  for (const std::string& line : p.listStringTracking)
    if (line.rfind(prefix, 0) == 0) return true;
  return false;
}

TEST(ProgressTrackingTest, FirstLoadStartsTheJournalWithTheVersion) {
  AnalyticsGame game;
  const ALManagerAndSave& p = game.Progress();
  ASSERT_FALSE(p.listStringTracking.empty());
  EXPECT_EQ(p.listStringTracking[0], "Tracking version: " + ALManagerAndSave::AppVersion());
  EXPECT_EQ(p.versionInstallSave, ALManagerAndSave::AppVersion());
  // The first game opened the brain's milestone.
  EXPECT_TRUE(HasLine(p, "Track Milestone: 1_Brain"));
}

TEST(ProgressTrackingTest, HeartTapsCountOnEveryOpenMilestone) {
  AnalyticsGame game;
  ALManagerAndSave& p = game.Progress();
  // Without this, the brain entry opened at start-up would stand beside the new one and shift the
  // indexes below.
  p.listALMilestone.clear();
  p.StartMileStone(BodyPathType::Brain);
  p.OnHeartTab();
  // Opened after the first tap, so the liver counts two taps where the brain counts three.
  p.StartMileStone(BodyPathType::Liver);
  p.OnHeartTab();
  p.OnHeartTab();
  ASSERT_EQ(p.listALMilestone.size(), 2u);
  EXPECT_EQ(p.listALMilestone[0].countHeartTab, 3);
  EXPECT_EQ(p.listALMilestone[1].countHeartTab, 2);
}

TEST(ProgressTrackingTest, FilledPathSendsPassMapWithItsVeinsAndMerges) {
  AnalyticsGame game;
  ALManagerAndSave& p = game.Progress();
  BodyDataSave& body = game.Game().Data().bodyDataSave;
  p.listALMilestone.clear();
  p.StartMileStone(BodyPathType::Brain);
  p.OnHeartTab();
  game.Game().Advance(2.0f);
  // Veins of levels 1, 2, 3 and 3 on the brain: merges 0 + 1 + 4 + 4.
  for (auto& v : body.vensSaves)
    if (v.bodyType == BodyPathType::Brain) v.level = {1, 2, 3, 3};
  body.levelBloodSave = 2;
  body.levelProfitSave = 5;
  p.MileStoneDone(BodyPathType::Brain);
  const auto events = game.Events("PassMap");
  ASSERT_EQ(events.size(), 1u);
  const auto& params = events[0]["params"];
  EXPECT_EQ(params["milestone"], "1_Brain");
  EXPECT_EQ(params["blood_level"], "2");
  EXPECT_EQ(params["profit_level"], "5");
  EXPECT_EQ(params["tab"], "1");
  EXPECT_EQ(params["vein"], "4");
  // The sum from above: 0 + 1 + 4 + 4 = 9, with all four veins counted in "vein".
  EXPECT_EQ(params["merge"], "9");
  EXPECT_NEAR(std::stod(params["duration"].get<std::string>()), 2.0, 0.05);
  EXPECT_TRUE(p.listALMilestone.empty());
  // Closing a path also resets the level timer, which a later test checks through the duration it
  // sends.
  EXPECT_EQ(p.timeStartLevel, 0.0f);
  EXPECT_TRUE(HasLine(p, "Track Pass map: 1 type:Brain time:"));
}

// Closing what was never opened does nothing and sends nothing.
TEST(ProgressTrackingTest, ClosingWithoutAnOpenEntrySendsNothing) {
  AnalyticsGame game;
  ALManagerAndSave& p = game.Progress();
  p.listALMilestone.clear();
  // Taken just before the two calls, so a journal line added by either of them would show.
  const size_t lines = p.listStringTracking.size();
  p.MileStoneDone(BodyPathType::Stomach);
  p.StopDryOrgan(BodyPathType::Lungs2);
  EXPECT_TRUE(game.Events("PassMap").empty());
  EXPECT_TRUE(game.Events("heater").empty());
  EXPECT_EQ(p.listStringTracking.size(), lines);
}

TEST(ProgressTrackingTest, DryingIsTimedPerOrgan) {
  AnalyticsGame game;
  ALManagerAndSave& p = game.Progress();
  p.StartDryOrgan(BodyPathType::Lungs2);
  game.Game().Advance(1.0f);
  // The liver starts a second later, so the 2.0 expected for Lungs2 spans both waits. Closing
  // finds its entry by organ and leaves the liver's open.
  p.StartDryOrgan(BodyPathType::Liver);
  game.Game().Advance(1.0f);
  p.StopDryOrgan(BodyPathType::Lungs2);
  const auto heater = game.Events("heater");
  ASSERT_EQ(heater.size(), 1u);
  EXPECT_EQ(heater[0]["params"]["organ_name"], "Lungs2");
  EXPECT_NEAR(std::stod(heater[0]["params"]["duration "].get<std::string>()), 2.0, 0.05);
  ASSERT_EQ(p.listALDry.size(), 1u);
  EXPECT_EQ(p.listALDry[0].bodyType, BodyPathType::Liver);
}

// The next "level" measures from the later of the last level-up and the last filled path.
TEST(ProgressTrackingTest, FilledPathRestartsTheLevelTimer) {
  AnalyticsGame game;
  ALManagerAndSave& p = game.Progress();
  // Restarts the timer. Had the filled path not restarted it again, the next level would report
  // about 4 seconds and not 1.
  p.LevelUp(1);
  game.Game().Advance(3.0f);
  p.StartMileStone(BodyPathType::Liver);
  p.MileStoneDone(BodyPathType::Liver);
  game.Game().Advance(1.0f);
  p.LevelUp(2);
  const auto level = game.Events("level").back();
  EXPECT_NEAR(std::stod(level["params"]["duration"].get<std::string>()), 1.0, 0.05);
}

// The run timer starts from 0 at every start; the install timer carries over and stops for good
// at the first rewarded request. Open measurements survive the restart.
TEST(ProgressTrackingTest, TimersAcrossARestart) {
  // Both games share this directory and store, and the inner block ends the first game before the
  // second starts.
  platform_test::TempDir dir;
  platform::MemoryPreferenceStore store;
  {
    AnalyticsGame first({.store = &store}, &dir);
    first.Progress().StartDryOrgan(BodyPathType::Stomach);
    first.Game().Advance(4.0f);
    // Saves the play time before the first game ends, so the second start has its four seconds to
    // load.
    first.Progress().SaveTimePlayLevel();
  }
  AnalyticsGame second({.store = &store}, &dir);
  ALManagerAndSave& p = second.Progress();
  // Only the second game's own start-up frames have run, so the run timer is still under a second.
  EXPECT_LT(p.GetFirstAdsTime(), 1.0f);
  EXPECT_GT(p.GetTimeFirstADSOfApp(), 4.0f);
  ASSERT_EQ(p.listALDry.size(), 1u);
  EXPECT_GT(p.listALDry[0].timeDuration, 4.0f);
  EXPECT_FALSE(p.firstAdsInSecssion);
  // Stops the install timer, so its value must be exactly equal after another second of play.
  second.Analytics().WatchFirstAdsOfApp();
  const float install = p.GetTimeFirstADSOfApp();
  second.Game().Advance(1.0f);
  EXPECT_EQ(p.GetTimeFirstADSOfApp(), install);
  EXPECT_TRUE(p.firstAdsOfApp);
}

TEST(ProgressTrackingTest, FirstAdsCarryTheRunAndInstallTimes) {
  AnalyticsGame game;
  game.Game().Advance(2.0f);
  game.Analytics().TrackFirstAdsOfDay("ExtraIncome");
  game.Analytics().TrackFirstAdsOfApp("ExtraIncome");
  const auto day = game.Events("first_ads").at(0);
  const auto app = game.Events("first_ads_install").at(0);
  EXPECT_EQ(AnalyticsGame::Keys(day), (std::vector<std::string>{"placement", "duration"}));
  EXPECT_EQ(day["params"]["placement"], "ExtraIncome");
  // No frame has run since the two events, so the timers still hold the values that were sent.
  EXPECT_FLOAT_EQ(std::stof(day["params"]["duration"].get<std::string>()), game.Progress().GetFirstAdsTime());
  EXPECT_FLOAT_EQ(std::stof(app["params"]["duration"].get<std::string>()), game.Progress().GetTimeFirstADSOfApp());
}

}  // namespace
}  // namespace game::analytics_test
