// Writing a record once per change, and keeping an unreadable stored record instead of losing it.
#include <gtest/gtest.h>

#include <stdexcept>

#include "SampleSave.h"
#include "SaveTestSupport.h"

namespace {

using engine::LogLevel;
using savetest::SampleSave;

constexpr const char* kAsideKey = "SampleSave.unreadable.20261223T101500Z";

class SaveBaseTest : public savetest::RecordTest {
 protected:
  SampleSave Load() { return RecordTest::Load<SampleSave>(); }
};

TEST_F(SaveBaseTest, OneMarkWritesOnceAndNoMarkWritesNothing) {
  SampleSave record = Load();
  ASSERT_EQ(store.WritesOf(SampleSave::kKey), 1);  // the first-run write

  record.count = 5;
  record.SaveData();
  EXPECT_EQ(store.WritesOf(SampleSave::kKey), 1);

  record.IsMarkChangeData();
  record.SaveData();
  record.SaveData();
  EXPECT_EQ(store.WritesOf(SampleSave::kKey), 2);
  EXPECT_FALSE(record.IsChangeData);
  EXPECT_EQ(Load().count, 5);
}

TEST_F(SaveBaseTest, StoredRecordAlwaysHoldsAClearedMark) {
  SampleSave record = Load();
  record.IsMarkChangeData();
  record.SaveData();
  EXPECT_EQ(store.GetString(SampleSave::kKey).rfind(R"({"IsChangeData":false,)", 0), 0u);
}

TEST_F(SaveBaseTest, SaveBeforeLoadWritesNothingAndKeepsTheMark) {
  SampleSave record;
  record.SetStore(&store, &clock);
  record.count = 7;
  record.IsMarkChangeData();
  record.SaveData();
  EXPECT_TRUE(store.Keys().empty());
  EXPECT_TRUE(record.IsChangeData);
  EXPECT_EQ(log.Count(LogLevel::Error, {"before it loaded"}), 1);
}

TEST_F(SaveBaseTest, FailedWriteKeepsTheMarkSoTheNextSaveWritesAgain) {
  SampleSave record = Load();
  record.count = 6;
  record.IsMarkChangeData();
  store.failWrites = true;
  EXPECT_THROW(record.SaveData(), engine::StoreError);
  EXPECT_TRUE(record.IsChangeData);
  store.failWrites = false;
  record.SaveData();
  EXPECT_EQ(Load().count, 6);
}

// A stored text that is not a JSON object would be overwritten by the first-run write; it must be
// kept under a key of its own first.
struct Unreadable {
  const char* name;
  const char* text;
};

class UnreadableRecord : public SaveBaseTest, public ::testing::WithParamInterface<Unreadable> {};

TEST_P(UnreadableRecord, IsKeptAsideThenTheRecordStartsAsOnAFirstRun) {
  const std::string bad = GetParam().text;
  store.SetString(SampleSave::kKey, bad);

  SampleSave record = Load();

  EXPECT_EQ(record.firstRuns, 1);
  EXPECT_EQ(store.GetString(kAsideKey), bad);
  EXPECT_EQ(store.GetString(SampleSave::kKey), game::SaveBase::ToJson(record));
  EXPECT_EQ(log.Count(LogLevel::Error, {"SampleSave", kAsideKey}), 1);
  // The next start reads the new record normally and leaves the kept text alone.
  EXPECT_EQ(Load().firstRuns, 0);
  EXPECT_EQ(store.GetString(kAsideKey), bad);
}

INSTANTIATE_TEST_SUITE_P(Texts, UnreadableRecord,
                         ::testing::Values(Unreadable{"NotJson", "not json at all"},
                                           Unreadable{"CutOff", R"({"count":5,"text":"cut off)"},
                                           Unreadable{"AList", "[1,2,3]"}, Unreadable{"AString", R"("a string")"},
                                           Unreadable{"ANumber", "42"}, Unreadable{"Null", "null"},
                                           Unreadable{"Blank", " "},
                                           // beyond the range of a double, anywhere in the text
                                           Unreadable{"NumberBeyondADouble", R"({"count":5,"precise":1e309})"},
                                           Unreadable{"NumberBeyondADoubleInAnUnknownMember",
                                                      R"({"count":5,"unknown":[-1e400]})"},
                                           Unreadable{"NotUtf8", "{\"text\":\"bad \xFF byte\"}"},
                                           // nested past the limit, in a member no field reads
                                           Unreadable{"NestedPastTheLimit",
                                                      R"({"x":[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]})"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SaveBaseTest, TextNestedAHundredThousandLevelsDeepIsKeptAsideWhole) {
  const std::string deep = R"({"count":5,"slot":)" + std::string(100000, '[') + std::string(100000, ']') + "}";
  store.SetString(SampleSave::kKey, deep);
  SampleSave record = Load();
  EXPECT_EQ(record.firstRuns, 1);
  EXPECT_EQ(store.GetString(kAsideKey), deep);
  EXPECT_EQ(log.Count(LogLevel::Error, {"SampleSave", "deeper", kAsideKey}), 1);
}

TEST_F(SaveBaseTest, NestingIsCountedOutsideStringsOnly) {
  using game::record::NestsDeeperThan;
  EXPECT_FALSE(NestsDeeperThan(R"({"a":"[[[[[[[[","b":"\"[[[["})", 1));
  EXPECT_TRUE(NestsDeeperThan(R"({"a":[1]})", 1));
  EXPECT_FALSE(NestsDeeperThan(R"({"a":[1]})", 2));
  EXPECT_FALSE(NestsDeeperThan(std::string(32, '[') + std::string(32, ']'), game::record::kMaxDepth));
  EXPECT_TRUE(NestsDeeperThan(std::string(33, '['), game::record::kMaxDepth));
}

TEST_F(SaveBaseTest, SecondUnreadableTextInTheSameSecondGetsItsOwnKey) {
  store.SetString(SampleSave::kKey, "first");
  Load();
  store.SetString(SampleSave::kKey, "second");
  Load();
  EXPECT_EQ(store.GetString(kAsideKey), "first");
  EXPECT_EQ(store.GetString(std::string(kAsideKey) + ".2"), "second");
}

TEST_F(SaveBaseTest, NumberUnderARecordKeyIsKeptAside) {
  store.SetInt(SampleSave::kKey, 17);
  SampleSave record = Load();
  EXPECT_EQ(record.firstRuns, 1);
  EXPECT_EQ(store.GetString(kAsideKey), "17");
  EXPECT_EQ(store.TypeOf(SampleSave::kKey), engine::PrefType::String);
}

TEST_F(SaveBaseTest, EmptyTextIsAFirstRunWithNothingKeptAside) {
  store.SetString(SampleSave::kKey, "");
  EXPECT_EQ(Load().firstRuns, 1);
  EXPECT_EQ(store.Keys(), std::vector<std::string>{SampleSave::kKey});
  EXPECT_TRUE(log.lines.empty());
}

// A restore list naming a field the record does not declare is a programming error.
class TypoSave : public SampleSave {
 public:
  void LoadData() override {
    SetStringSave(kKey);
    TypoSave stored;
    if (ReadStored(*this, stored)) RestoreFields(*this, stored, {"count", "cuont"});
  }
};

TEST_F(SaveBaseTest, RestoringAnUndeclaredFieldThrows) {
  store.SetString(SampleSave::kKey, R"({"count":1})");
  TypoSave record;
  record.SetStore(&store, &clock);
  EXPECT_THROW(record.LoadData(), std::logic_error);
}

}  // namespace
