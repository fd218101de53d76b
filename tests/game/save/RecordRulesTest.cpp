// The rules each game record declares beside its fields: damaged texts of the real records, one
// field and one kind of damage at a time; the field setter of the test and cheat tools.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "RecordCases.h"
#include "SaveTestSupport.h"
#include "engine/core/World.h"
#include "game/save/ProfileManager.h"

namespace {

using engine::LogLevel;
using game::SaveBase;
using savetest::RecordKind;

// One damaged member of a real record: `pointer` is set to `value` in a sound stored text
// (or, with `rename`, the member is renamed to `value`); after the load, `expectPointer` of the
// live record's stored form holds `expected`.
struct DamageCase {
  const char* name;
  const char* record;
  const char* pointer;
  nlohmann::json value;
  const char* expectPointer;
  std::function<nlohmann::json()> expected;
  bool rename = false;
  const char* logged = nullptr;  // the member the line names, when not the one changed
};

int UpgradeMax() { return game::ProfileManager::Instance().dataConfig.upgradeDataConfig.levelMax; }
int DryerLevelMax() {
  return static_cast<int>(game::ProfileManager::Instance().dataConfig.organDataConfig.dryTimeByLevel.size());
}

std::vector<DamageCase> Cases() {
  auto is = [](nlohmann::json j) { return [j] { return j; }; };
  return {
      // the circulation record
      {"VeinOfNoPath", "BodyDataSave", "/vensSaves/1/bodyType", 99, "/vensSaves",
       is(nlohmann::json::parse(R"([{"bodyType":1,"level":[1,2,3]}])"))},
      {"VeinLevels", "BodyDataSave", "/vensSaves/0/level", {0, 4, 2}, "/vensSaves/0/level", is({1, 3, 2})},
      {"SixVeins", "BodyDataSave", "/vensSaves/0/level", {1, 1, 1, 1, 1, 1}, "/vensSaves/0/level",
       is({1, 1, 1, 1, 1})},
      {"LevelHuge", "BodyDataSave", "/currentLevel", 1000000000, "/currentLevel", is(100)},
      {"LevelZero", "BodyDataSave", "/currentLevel", 0, "/currentLevel", is(1)},
      {"LevelWrongType", "BodyDataSave", "/currentLevel", "12", "/currentLevel", is(1)},
      {"VeinUpgradeAtIntLimit", "BodyDataSave", "/levelVeinSave", 2147483647, "/levelVeinSave",
       [] { return nlohmann::json(UpgradeMax()); }},
      {"MergeAboveMax", "BodyDataSave", "/levelMergeSave", 100000, "/levelMergeSave",
       [] { return nlohmann::json(UpgradeMax()); }},
      {"BloodUpgradeNegative", "BodyDataSave", "/levelBloodSave", -3, "/levelBloodSave", is(0)},
      {"NegativeProfit", "BodyDataSave", "/profitAmount", -5, "/profitAmount", is(1)},
      {"NextPathOfNoPath", "BodyDataSave", "/nextBodyPath", 99, "/nextBodyPath", is(1)},
      {"CoinExponentAtIntLimit", "BodyDataSave", "/bloodCoin/exp", -2147483648LL, "/bloodCoin/exp",
       is(game::record::kMinExp)},
      {"NegativeCoin", "BodyDataSave", "/bloodCoin/value", -3, "/bloodCoin", is({{"value", 0}, {"exp", 0}})},
      {"RenamedCoin", "BodyDataSave", "/bloodCoin", "bloodCoim", "/bloodCoin", is({{"value", 0}, {"exp", 0}}),
       true},
      {"BodiesDone", "BodyDataSave", "/countBodyDone", 8, "/countBodyDone", is(7)},
      {"NegativeOrganBlood", "BodyDataSave", "/bloodCountForBodyPath/0/currentBlood", -4,
       "/bloodCountForBodyPath/0/currentBlood", is(0)},
      {"BrokenVeinOfNoPath", "BodyDataSave", "/currentVeinNeedFixIDs", {3, 99, -1}, "/currentVeinNeedFixIDs",
       is({3})},
      {"PathListedTwice", "BodyDataSave", "/vensSaves/1/bodyType", 1, "/vensSaves",
       is(nlohmann::json::parse(R"([{"bodyType":1,"level":[1,2,3]}])")), false, "vensSaves"},
      {"BrokenVeinListedTwice", "BodyDataSave", "/currentVeinNeedFixIDs", {3, 3}, "/currentVeinNeedFixIDs", is({3})},
      {"ChapterZero", "BodyDataSave", "/chapter", 0, "/chapter", is(1)},
      {"ExpWrongType", "BodyDataSave", "/currentExp", {1}, "/currentExp", is(0)},
      // the organ dryer record
      {"DryerLevelAboveTable", "OrganDryerSave", "/unlockedDryers/0/level", 99, "/unlockedDryers/0/level",
       [] { return nlohmann::json(DryerLevelMax()); }},
      {"DryerLevelZero", "OrganDryerSave", "/unlockedDryers/0/level", 0, "/unlockedDryers/0/level", is(1)},
      {"DryerOfNoSlot", "OrganDryerSave", "/unlockedDryers/0/id", 500, "/unlockedDryers",
       is(nlohmann::json::parse(R"([{"id":1,"level":1}])"))},
      {"QueuedOrganWithoutPieces", "OrganDryerSave", "/organToDries/0/pieceAmount", 0,
       "/organToDries/0/pieceAmount", is(1)},
      {"QueuedOrganOfNoPath", "OrganDryerSave", "/organToDries/0/bodyPathType", 12, "/organToDries",
       is(nlohmann::json::array())},
      {"DryerBoughtTwice", "OrganDryerSave", "/unlockedDryers/1/id", 0, "/unlockedDryers",
       is(nlohmann::json::parse(R"([{"id":0,"level":2}])")), false, "unlockedDryers"},
      {"DriedOrganOfNoPath", "OrganDryerSave", "/dryedOrgan", {4, 0, 8}, "/dryedOrgan", is({4})},
      {"MoreOnDryersThanQueued", "OrganDryerSave", "/pieceDrying", 50, "/pieceDrying", is(2)},
      {"MoreDriedThanOnDryers", "OrganDryerSave", "/pieceDried", 2, "/pieceDried", is(1)},
      {"QueuedOrganTheDryerDoesNotCut", "OrganDryerSave", "/organToDries/0/bodyPathType", 1, "/organToDries",
       is(nlohmann::json::array()), false, "organToDries"},
      {"QueuedOrganDriedAlready", "OrganDryerSave", "/organToDries/0/bodyPathType", 4, "/organToDries",
       is(nlohmann::json::array()), false, "organToDries"},
      {"MorePiecesThanTheOrganIsCutInto", "OrganDryerSave", "/organToDries/0/pieceAmount", 9,
       "/organToDries/0/pieceAmount", is(4)},
      {"MoreDriedThanOnDryersAndQueued", "OrganDryerSave", "/pieceDried", 7, "/pieceDried", is(1), false, "pieceDried"},
      // the tutorial record
      {"FinishedOfNoTutorial", "TutorialSave", "/finishedTutorials", {1, 9, 0}, "/finishedTutorials", is({1})},
      {"FinishedTwice", "TutorialSave", "/finishedTutorials", {1, 2, 1}, "/finishedTutorials", is({1, 2})},
      {"OngoingOfNoTutorial", "TutorialSave", "/onGoingTutorial", 42, "/onGoingTutorial", is(0)},
      {"StepNegative", "TutorialSave", "/currentStep", -1, "/currentStep", is(0)},
      // the small records
      {"NoAdsWrongType", "ResourseSave", "/noAds", "yes", "/noAds", is(false)},
      {"SoundWrongType", "SettingDataSave", "/soundOn", 1, "/soundOn", is(false)},
      {"RenamedVibration", "SettingDataSave", "/vibrationOn", "vibratonOn", "/vibrationOn", is(false), true},
  };
}

class RecordRules : public savetest::RecordTest, public ::testing::WithParamInterface<DamageCase> {
 protected:
  engine::World world;
};

TEST_P(RecordRules, DamagedFieldIsRepairedAndTheTextKeptAsideWhole) {
  const DamageCase& c = GetParam();
  const RecordKind& kind = savetest::Kind(c.record);
  nlohmann::json sound = nlohmann::json::parse(kind.soundText);
  ASSERT_TRUE(kind.check(kind.soundText).damage.empty()) << "the sound text of " << c.record << " is not sound";
  const nlohmann::json::json_pointer pointer(c.pointer);
  if (c.rename) {
    const nlohmann::json value = sound.at(pointer);
    sound.erase(pointer.back());
    sound[c.value.get<std::string>()] = value;
  } else {
    sound[pointer] = c.value;
  }
  const std::string text = sound.dump();

  const std::string live = kind.load(store, clock, text);

  const nlohmann::json loaded = nlohmann::json::parse(live);
  EXPECT_EQ(loaded.at(nlohmann::json::json_pointer(c.expectPointer)), c.expected()) << live;
  // What loaded obeys every rule of the record.
  EXPECT_EQ(game::record::LoadReport::Join(kind.check(live).damage), "");
  // The stored text is kept whole, under the damaged key, before anything of it was lost.
  const std::string kept = std::string(c.record) + ".damaged.20261223T101500Z";
  EXPECT_EQ(store.GetString(kept), text);
  const std::string field =
      c.logged ? c.logged : std::string(c.rename ? c.value.get<std::string>() : pointer.back());
  EXPECT_EQ(log.Count(LogLevel::Error, {c.record, "\"", field, kept}), 1)
      << (log.lines.empty() ? "no log line" : log.lines.back().text);
}

INSTANTIATE_TEST_SUITE_P(Fields, RecordRules, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return std::string(info.param.name); });

class SoundRecords : public savetest::RecordTest, public ::testing::WithParamInterface<const char*> {
 protected:
  engine::World world;
};

TEST_P(SoundRecords, LoadWithoutCopiesOrLogLines) {
  const RecordKind& kind = savetest::Kind(GetParam());
  kind.load(store, clock, kind.soundText);
  EXPECT_EQ(store.Keys().size(), 1u);
  EXPECT_EQ(log.Count(LogLevel::Error, {}), 0);
  EXPECT_EQ(log.Count(LogLevel::Warning, {}), 0);
}

TEST_P(SoundRecords, ANumberBeyondADoubleMakesTheTextUnreadableAndTheGameStarts) {
  const RecordKind& kind = savetest::Kind(GetParam());
  std::string text = kind.soundText;
  text.insert(text.size() - 1, R"(,"IsChangeData":1e309)");
  kind.load(store, clock, text);
  const std::string kept = std::string(GetParam()) + ".unreadable.20261223T101500Z";
  EXPECT_EQ(store.GetString(kept), text);
  EXPECT_EQ(log.Count(LogLevel::Error, {GetParam(), "does not parse", kept}), 1);
}

INSTANTIATE_TEST_SUITE_P(Records, SoundRecords,
                         ::testing::Values("BodyDataSave", "OrganDryerSave", "TutorialSave", "ResourseSave",
                                           "SettingDataSave"),
                         [](const auto& info) { return std::string(info.param); });

// The field setter the test and cheat tools use applies the same rules as a load.
class FieldSetter : public savetest::RecordTest {
 protected:
  engine::World world;
};

TEST_F(FieldSetter, SetsAFieldByNameWithItsRuleAndWritesTheRecord) {
  auto body = Load<game::BodyDataSave>();
  const int writes = store.WritesOf("BodyDataSave");

  SaveBase::FieldSet set = SaveBase::SetField(body, "levelVeinSave", 3);
  EXPECT_TRUE(set.found);
  EXPECT_TRUE(set.exact);
  EXPECT_EQ(body.levelVeinSave, 3);
  EXPECT_EQ(store.WritesOf("BodyDataSave"), writes + 1);
  EXPECT_EQ(nlohmann::json::parse(store.GetString("BodyDataSave"))["levelVeinSave"], 3);

  set = SaveBase::SetField(body, "currentLevel", 5000);
  EXPECT_TRUE(set.found);
  EXPECT_FALSE(set.exact);
  EXPECT_EQ(body.currentLevel, game::BodyDataSave::kMaxLevel);
  EXPECT_NE(set.problem.find("\"currentLevel\" 5000 is outside 1..100"), std::string::npos) << set.problem;

  set = SaveBase::SetField(body, "levelProfitSave", 1 << 30);
  EXPECT_EQ(body.levelProfitSave, UpgradeMax());

  // A value of the wrong type leaves the field as it was.
  set = SaveBase::SetField(body, "chapter", "three");
  EXPECT_FALSE(set.exact);
  EXPECT_EQ(body.chapter, 1);

  set = SaveBase::SetField(body, "bloodCoim", 5);
  EXPECT_FALSE(set.found);
  EXPECT_EQ(store.WritesOf("BodyDataSave"), writes + 4);  // the unknown name wrote nothing
}

TEST_F(FieldSetter, SetsListsAndNestedRecordsThroughTheirElementRules) {
  auto body = Load<game::BodyDataSave>();
  SaveBase::SetField(body, "vensSaves",
                     nlohmann::json::parse(R"([{"bodyType":1,"level":[3,9]},{"bodyType":40,"level":[]}])"));
  ASSERT_EQ(body.vensSaves.size(), 1u);
  EXPECT_EQ(body.vensSaves[0].level, (std::vector<int>{3, 3}));

  auto tutorial = Load<game::TutorialSave>();
  SaveBase::SetField(tutorial, "finishedTutorials", {1, 2, 77});
  EXPECT_EQ(tutorial.finishedTutorials, (std::vector<game::TutorialType>{game::TutorialType::PurchaseBlood,
                                                                          game::TutorialType::PurchaseVein}));
}

}  // namespace
