// The two records that belong to no mode: the game-wide flags and the player's settings.
#include <gtest/gtest.h>

#include "SaveTestSupport.h"
#include "game/save/ResourseSave.h"
#include "game/save/SettingDataSave.h"

namespace {

using SmallRecords = savetest::RecordTest;

TEST_F(SmallRecords, EmptyStoreGivesAFirstGameWrittenAtOnce) {
  auto resources = Load<game::ResourseSave>();
  EXPECT_TRUE(resources.firstGame);
  EXPECT_FALSE(resources.noAds);
  EXPECT_EQ(store.WritesOf("ResourseSave"), 1);
  EXPECT_EQ(store.GetString("ResourseSave"), R"({"IsChangeData":false,"firstGame":true,"noAds":false})");
}

TEST_F(SmallRecords, ResourceFlagsSurviveARestart) {
  auto resources = Load<game::ResourseSave>();
  resources.PlayFirstGame();
  resources.GetNoAds();
  EXPECT_EQ(store.WritesOf("ResourseSave"), 3);

  auto restarted = Load<game::ResourseSave>();
  EXPECT_FALSE(restarted.firstGame);
  EXPECT_TRUE(restarted.noAds);
  EXPECT_EQ(store.WritesOf("ResourseSave"), 3);  // loading an existing record writes nothing
}

TEST_F(SmallRecords, MissingSettingsRecordTurnsSoundAndVibrationOn) {
  auto settings = Load<game::SettingDataSave>();
  EXPECT_TRUE(settings.soundOn);
  EXPECT_TRUE(settings.vibrationOn);
  EXPECT_FALSE(settings.effectOn);
  EXPECT_EQ(store.WritesOf("SettingDataSave"), 1);
}

TEST_F(SmallRecords, SettingsWithoutVibrationLoadWithVibrationOff) {
  store.SetString("SettingDataSave", R"({"IsChangeData":false,"soundOn":true})");
  auto settings = Load<game::SettingDataSave>();
  EXPECT_TRUE(settings.soundOn);
  EXPECT_FALSE(settings.vibrationOn);
}

TEST_F(SmallRecords, StoredEffectFlagIsIgnored) {
  store.SetString("SettingDataSave",
                  R"({"IsChangeData":false,"soundOn":false,"effectOn":true,"vibrationOn":true})");
  auto settings = Load<game::SettingDataSave>();
  EXPECT_FALSE(settings.soundOn);
  EXPECT_TRUE(settings.vibrationOn);
  EXPECT_FALSE(settings.effectOn);
}

TEST_F(SmallRecords, EachSettingChangeIsWrittenAndSurvivesARestart) {
  auto settings = Load<game::SettingDataSave>();
  settings.ChangeVibrationStatus(false);
  EXPECT_EQ(store.WritesOf("SettingDataSave"), 2);
  settings.ChangeSoundStatus(false);
  EXPECT_EQ(store.WritesOf("SettingDataSave"), 3);

  auto restarted = Load<game::SettingDataSave>();
  EXPECT_FALSE(restarted.soundOn);
  EXPECT_FALSE(restarted.vibrationOn);
}

}  // namespace
