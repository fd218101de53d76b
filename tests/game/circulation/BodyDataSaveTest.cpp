// The circulation record through a booted game: its first record, merges, organ blood, levels,
// broken veins, the boost state and what a restart keeps.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "CirculationFixture.h"
#include "game/circulation/BodyDataConfig.h"
#include "game/foundation/EventManager.h"
#include "game/foundation/UpgradeDataConfig.h"
#include "game/save/ProfileManager.h"

namespace game {
namespace {

using CirculationRecord = CirculationTest;

nlohmann::json Stored(engine::IPreferenceStore& store) {
  return nlohmann::json::parse(store.GetString(BodyDataSave::kKey));
}

const UpgradeDataConfig& Upgrades() { return ProfileManager::Instance().dataConfig.upgradeDataConfig; }
const BodyDataConfig& BodyConfig() { return ProfileManager::Instance().dataConfig.bodyDataConfig; }

TEST_F(CirculationRecord, ANewRecordStartsAtLevelOneWithTheBrainAndTheStartingCoin) {
  EXPECT_EQ(Save().currentLevel, 1);
  EXPECT_EQ(Save().chapter, 1);
  ASSERT_EQ(Save().vensSaves.size(), 1u);
  EXPECT_EQ(Save().vensSaves[0].bodyType, BodyPathType::Brain);
  EXPECT_TRUE(Save().vensSaves[0].level.empty());
  EXPECT_EQ(Save().nextBodyPath, BodyConfig().GetNextBodyPath(BodyPathType::Brain));
  EXPECT_NEAR(Save().bloodCoin.ToDouble(), Upgrades().baseVein, 1e-3);
  EXPECT_EQ(Save().currentMaxExp, BodyConfig().GetExpLevelRequire(0));
  // Written at once, with the change mark cleared, and the key holds what memory holds.
  const nlohmann::json j = Stored(store);
  EXPECT_EQ(j["IsChangeData"], false);
  EXPECT_EQ(j["currentLevel"], 1);
  EXPECT_EQ(j["vensSaves"][0]["bodyType"], 1);
  EXPECT_EQ(j.begin().key(), "IsChangeData");
}

struct MergeCase {
  const char* name;
  std::vector<int> before;
  std::vector<int> after;
  int mergedLevel;  // 0: nothing merges
};

class RecordMerge : public CirculationTest, public testing::WithParamInterface<MergeCase> {};

TEST_P(RecordMerge, ThreeVeinsOfALevelBecomeOneOfTheNext) {
  const MergeCase& c = GetParam();
  Save().vensSaves[0].level = c.before;
  const int mergesBefore = Save().levelMergeSave;
  const BodyPathType merged = Save().OnMerge();
  EXPECT_EQ(merged, c.mergedLevel ? BodyPathType::Brain : BodyPathType::None);
  EXPECT_EQ(Save().vensSaves[0].level, c.after);
  EXPECT_EQ(Save().GetLevelMerge(), c.mergedLevel);
  EXPECT_EQ(Save().levelMergeSave, mergesBefore + (c.mergedLevel ? 1 : 0));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RecordMerge,
    testing::Values(MergeCase{"FourLevelOne", {1, 1, 1, 1}, {2, 1}, 1},
                    MergeCase{"LevelTwoFirst", {1, 1, 2, 2, 2}, {1, 1, 3}, 2},
                    MergeCase{"Interleaved", {2, 1, 2, 1, 2}, {3, 1, 1}, 2},
                    MergeCase{"TwoOfEach", {1, 2, 1, 2}, {1, 2, 1, 2}, 0},
                    MergeCase{"TopLevelDoesNotMerge", {3, 3, 3}, {3, 3, 3}, 0}),
    [](const testing::TestParamInfo<MergeCase>& info) { return info.param.name; });

TEST_F(CirculationRecord, OfTwoPathsThatCanMergeTheOneAddedFirstMerges) {
  Save().AddBodyPath(BodyPathType::Lungs1);
  Save().vensSaves[0].level = {1, 1, 1};
  Save().vensSaves[1].level = {1, 1, 1};
  EXPECT_EQ(Save().OnMerge(), BodyPathType::Brain);
  EXPECT_EQ(Save().vensSaves[1].level, (std::vector<int>{1, 1, 1}));
}

TEST_F(CirculationRecord, NoMergeWhileAVeinIsBroken) {
  Save().vensSaves[0].level = {1, 1, 1};
  Save().AddVeinFix(BodyPathType::Brain);
  EXPECT_FALSE(Save().IsAbleToMerge());
}

TEST_F(CirculationRecord, TheFifthVeinLetsVirusesIn) {
  for (int i = 0; i < 4; ++i) Save().LevelUpVeinLevel();
  EXPECT_FALSE(Save().canAddVeinFix);
  Save().LevelUpVeinLevel();
  EXPECT_TRUE(Save().canAddVeinFix);
  Save().LevelUpVeinLevel();
  EXPECT_TRUE(Save().canAddVeinFix);
  EXPECT_TRUE(Stored(store)["canAddVeinFix"]);
}

TEST_F(CirculationRecord, BloodThatOvershootsFillsThePathExactlyAndCountsItDoneOnce) {
  const float need = static_cast<float>(BodyConfig().GetBloodRequire(BodyPathType::Brain));
  Save().AddBloodForBodyPath(BodyPathType::Brain, need - 1);
  Save().AddBloodForBodyPath(BodyPathType::Brain, 50);
  Save().AddBloodForBodyPath(BodyPathType::Brain, 50);
  EXPECT_EQ(Save().GetBloodCountOfPath(BodyPathType::Brain), need);
  EXPECT_EQ(Save().countBodyDone, 1);
}

TEST_F(CirculationRecord, SevenFullPathsMakeTheBodyClaimableOnce) {
  for (BodyPathType organ : kOrganPaths) {
    Save().AddBodyPath(organ);
    Save().AddBloodForBodyPath(organ, 1.0f);
  }
  Save().FillBloodFull();
  EXPECT_EQ(Save().countBodyDone, 7);
  EXPECT_TRUE(Save().CheckAbleToClaimBodyComplete());
  Save().ClaimBodyComplete();
  EXPECT_TRUE(Save().isComplete);
  EXPECT_FALSE(Save().CheckAbleToClaimBodyComplete());
  Restart();  // the claim is not kept: a restarted game can claim the body again
  EXPECT_FALSE(Save().isComplete);
  EXPECT_TRUE(Save().CheckAbleToClaimBodyComplete());
}

TEST_F(CirculationRecord, ExperienceLevelsUpAndStopsAtTheTop) {
  int levelUps = 0;
  EventManager::AddListener(EventName::LevelUp, EventListener(this, "count", [&] { ++levelUps; }));
  const int need = Save().currentMaxExp;
  for (int i = 0; i < need; ++i) Save().AddExp();
  EXPECT_EQ(Save().currentLevel, 2);
  EXPECT_EQ(Save().currentExp, 0);
  EXPECT_EQ(Save().currentMaxExp, BodyConfig().GetExpLevelRequire(1));
  EXPECT_EQ(levelUps, 1);

  Save().SetCurrentLevel(100);
  levelUps = 0;
  for (int i = 0; i < Save().currentMaxExp + 3; ++i) Save().AddExp();
  EXPECT_EQ(Save().currentLevel, 100);
  EXPECT_EQ(Save().currentExp, Save().currentMaxExp);
  EXPECT_EQ(levelUps, 0);
}

TEST_F(CirculationRecord, AddingAPathAdvancesTheUnlockPointerOneStepWhateverPathItIs) {
  const BodyPathType next = Save().nextBodyPath;
  Save().AddBodyPath(BodyPathType::Kidney2);
  EXPECT_EQ(Save().nextBodyPath, BodyConfig().GetNextBodyPath(next));
  Save().AddBodyPath(BodyPathType::Kidney2);  // already there: nothing moves
  EXPECT_EQ(Save().nextBodyPath, BodyConfig().GetNextBodyPath(next));
}

TEST_F(CirculationRecord, VeinsGoOnlyToAddedPathsWithRoom) {
  Save().AddVens(BodyPathType::Liver);  // never added
  EXPECT_EQ(Save().GetListLevelOfBodyPath(BodyPathType::Liver), nullptr);
  for (int i = 0; i < 5; ++i) Save().AddVens(BodyPathType::Brain);
  EXPECT_FALSE(Save().IsAbleToAddVein());
  EXPECT_EQ(Save().GetBodyPathTypeCanAddVein(), BodyPathType::None);
  Save().AddBodyPath(BodyPathType::Lungs1);
  EXPECT_EQ(Save().GetBodyPathTypeCanAddVein(), BodyPathType::Lungs1);
}

TEST_F(CirculationRecord, ARandomVictimIsNeverABrokenOrEmptyPath) {
  Save().AddBodyPath(BodyPathType::Lungs1);
  Save().AddBodyPath(BodyPathType::Lungs2);
  Save().AddVens(BodyPathType::Brain);
  Save().AddVens(BodyPathType::Lungs1);  // Lungs2 has no vein
  Save().AddVeinFix(BodyPathType::Brain);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(Save().GetBodyPathTypeAbleVein(), BodyPathType::Lungs1);
  Save().AddVeinFix(BodyPathType::Lungs1);
  EXPECT_EQ(Save().GetBodyPathTypeAbleVein(), BodyPathType::None);
}

TEST_F(CirculationRecord, RepairingRemovesOneMarkAndTellsTheHeart) {
  Save().AddVeinFix(BodyPathType::Brain);
  std::vector<BodyPathType> heard;
  EventManager::AddListener(EventName::RemoveFixVein,
                            EventArgListener(this, "heard", [&](const std::any& a) { heard.push_back(std::any_cast<BodyPathType>(a)); }));
  Save().RemoveVeinFix(BodyPathType::Brain);
  EXPECT_FALSE(Save().IsOnVeinNeedFix());
  EXPECT_EQ(heard, std::vector<BodyPathType>{BodyPathType::Brain});
}

TEST_F(CirculationRecord, ThreeAdPaidUpgradesThenAPauseOfTwoMinutes) {
  Save().SetCurrentLevel(5);
  int turnedOff = 0;
  EventManager::AddListener(EventName::TurnOffADSUpgradeOnOrgan, EventListener(this, "off", [&] { ++turnedOff; }));
  harness->Advance(61.0f);  // the window opened at load has passed
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(Save().IsAbleADS()) << i;
    Save().AddADSCount();
  }
  EXPECT_FALSE(Save().IsAbleADS());
  EXPECT_EQ(turnedOff, 1);
  harness->Advance(119.0f);
  EXPECT_FALSE(Save().IsAbleADS());
  harness->Advance(2.0f);
  EXPECT_TRUE(Save().IsAbleADS());
}

TEST_F(CirculationRecord, TheDoubleIncomeEndSurvivesARestartAndEndsOnTime) {
  Save().SetTimeDoubleIncome(90.0f);
  Save().inComex2 = true;
  Save().inComex4 = true;
  Save().SetOnNoVirus(true);
  Restart();
  EXPECT_TRUE(Save().inComex2);
  EXPECT_FALSE(Save().inComex4);
  EXPECT_FALSE(Save().onNoVirus);
  EXPECT_NEAR(Save().GetTimeDoubleIncomeRemain(), 90.0f - harness->World().time().time, 0.5f);
  harness->Clock().Advance(120.0);
  EXPECT_EQ(Save().GetTimeDoubleIncomeRemain(), 0.0f);
  EXPECT_TRUE(Save().timeGetDoubleIncome.empty());
}

TEST_F(CirculationRecord, AnUnreadableDoubleIncomeEndCountsAsOver) {
  Save().timeGetDoubleIncome = "next tuesday";
  EXPECT_EQ(Save().GetTimeDoubleIncomeRemain(), 0.0f);
  EXPECT_TRUE(Save().timeGetDoubleIncome.empty());
}

TEST_F(CirculationRecord, LoadingRestoresExactlyTheKeptFieldsAndDerivesTheRest) {
  Save().SetCurrentLevel(7);
  Save().LevelUpBloodCount();
  Save().AddBloodCoin(1234.0f);
  // Fields the load must not take from the text.
  nlohmann::json j = Stored(store);
  j["isComplete"] = true;
  j["bloodCount"] = 9999.0;
  j["currentMaxExp"] = 1;
  j["countAdsWatchedToUpgrade"] = 2;
  j["inComex4"] = true;
  store.SetString(BodyDataSave::kKey, j.dump());
  Restart();
  EXPECT_EQ(Save().currentLevel, 7);
  EXPECT_EQ(Save().levelBloodSave, 1);
  EXPECT_NEAR(Save().bloodCoin.ToDouble(), Upgrades().baseVein + 1234.0, 1e-2);
  EXPECT_FALSE(Save().isComplete);
  EXPECT_FALSE(Save().inComex4);
  EXPECT_EQ(Save().countAdsWatchedToUpgrade, 0);
  EXPECT_EQ(Save().currentMaxExp, BodyConfig().GetExpLevelRequire(6));
  EXPECT_FLOAT_EQ(Save().bloodCount, Upgrades().GetMaxBloodRatePriceByLevel(1));
}

TEST_F(CirculationRecord, ADamagedRecordIsKeptAsideNotOverwritten) {
  store.SetString(BodyDataSave::kKey, "{\"vensSaves\":[{\"bodyType\":1,\"level\":[1,1]");
  Restart();
  EXPECT_EQ(Save().currentLevel, 1);  // a fresh record to play on
  bool kept = false;
  for (const std::string& key : store.Keys())
    if (key.rfind("BodyDataSave.unreadable.", 0) == 0) kept = store.GetString(key).find("\"level\":[1,1]") != std::string::npos;
  EXPECT_TRUE(kept);
}

TEST_F(CirculationRecord, ANewChapterStartsOverButKeepsTheChapterCountAndHints) {
  AddVein(BodyPathType::Brain);
  Save().ShowedVeinNeedFixTut();
  Save().AddBodyPath(BodyPathType::Lungs1);
  Body().SetNewData();
  EXPECT_EQ(Save().chapter, 2);
  EXPECT_TRUE(Save().showTutorialFixVein);
  ASSERT_EQ(Save().vensSaves.size(), 1u);
  EXPECT_TRUE(Save().vensSaves[0].level.empty());
  EXPECT_NEAR(Save().bloodCoin.ToDouble(), Upgrades().baseVein * 2, 1e-2);
  EXPECT_EQ(ActiveVeins(BodyPathType::Brain), 0);
  EXPECT_EQ(Stored(store)["chapter"], 2);
}

}  // namespace
}  // namespace game
