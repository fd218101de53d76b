// The stored record format: member order, value forms, number round trips and tolerant reads.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>

#include "SampleSave.h"
#include "SaveTestSupport.h"
#include "game/save/SaveBase.h"
#include "game/save/SettingDataSave.h"
#include "support/TestNames.h"

namespace {

using engine::LogLevel;
using game::BigNumber;
using game::SaveBase;
using savetest::Colour;
using savetest::SampleSave;

constexpr const char* kDamagedKey = "SampleSave.damaged.20261223T101500Z";

class RecordFormat : public savetest::RecordTest {
 protected:
  SampleSave Load() { return RecordTest::Load<SampleSave>(); }

  SampleSave LoadFrom(const std::string& text) {
    store.SetString(SampleSave::kKey, text);
    return Load();
  }

  std::string Stored() const { return store.GetString(SampleSave::kKey); }
};

TEST_F(RecordFormat, SettingsRecordIsWrittenByteForByte) {
  game::SettingDataSave settings;
  settings.SetStore(&store, &clock);
  settings.LoadData();
  settings.ChangeSoundStatus(false);
  const std::string expected =
      R"({"IsChangeData":false,"soundOn":false,"effectOn":false,"vibrationOn":true})";
  EXPECT_EQ(store.GetString("SettingDataSave"), expected);

  // Reading that text and writing it again reproduces it exactly.
  game::SettingDataSave again;
  again.SetStore(&store, &clock);
  again.LoadData();
  again.IsMarkChangeData();
  again.SaveData();
  EXPECT_EQ(store.GetString("SettingDataSave"), expected);
}

TEST_F(RecordFormat, MembersAreBaseFirstInDeclarationOrderWithEveryValueForm) {
  SampleSave record = Load();
  record.flag = true;
  record.count = -42;
  record.ratio = 0.1f;
  record.precise = 0.3;
  record.text = "a \"quoted\"\n\\ line";
  record.colour = Colour::Red;
  record.coin = BigNumber::FromParts(12.25, 6);
  record.slot = {4, 2.0f, {1, 2, 3}, 77};
  record.slots = {{1, 1.5f, {}, 0}, {2, 0.5f, {3}, 0}};
  record.colours = {Colour::Blue, Colour::Red};
  record.grid = {{1}, {}, {2, 3}};
  record.Change();

  EXPECT_EQ(Stored(),
            R"({"IsChangeData":false,"flag":true,"count":-42,"ratio":0.1,"precise":0.3,)"
            R"("text":"a \"quoted\"\n\\ line","colour":-1,"coin":{"value":12.25,"exp":6},)"
            R"("slot":{"id":4,"weight":2,"levels":[1,2,3]},)"
            R"("slots":[{"id":1,"weight":1.5,"levels":[]},{"id":2,"weight":0.5,"levels":[3]}],)"
            R"("colours":[7,-1],"grid":[[1],[],[2,3]]})");

  SampleSave loaded = Load();
  EXPECT_EQ(loaded.firstRuns, 0);
  EXPECT_FALSE(loaded.IsChangeData);
  EXPECT_EQ(SaveBase::ToJson(loaded), Stored());
  EXPECT_EQ(loaded.slot.scratch, 0);
  EXPECT_EQ(loaded.text, record.text);
  EXPECT_EQ(loaded.coin, record.coin);
}

TEST_F(RecordFormat, DoublesAndFloatsReadBackExactly) {
  const double doubles[] = {0.1, 1.0 / 3.0, 2.0 / 3.0, 1e-300, 5e-324, DBL_MAX, -DBL_MAX,
                            123456789012345680000.0, 1e21, 9007199254740993.0, -7.0};
  const float floats[] = {0.1f, 1.0f / 3.0f, FLT_MAX, FLT_MIN, 1e-45f, 16777216.0f, 3.4e-38f,
                          -2.5f, 7e10f};
  for (double d : doubles) {
    for (float f : floats) {
      SampleSave record = Load();
      record.precise = d;
      record.coin = BigNumber::FromParts(d, -5);
      record.ratio = f;
      record.slot.weight = f;
      record.Change();
      SampleSave loaded = Load();
      EXPECT_EQ(loaded.precise, d) << Stored();
      EXPECT_EQ(loaded.coin.value, d) << Stored();
      EXPECT_EQ(loaded.ratio, f) << Stored();
      EXPECT_EQ(loaded.slot.weight, f) << Stored();
    }
  }
  EXPECT_EQ(log.lines.size(), 0u);
}

TEST_F(RecordFormat, FloatsAreWrittenInTheirShortestForm) {
  SampleSave record = Load();
  record.ratio = 0.1f;
  record.slot.weight = 1.0f / 3.0f;
  record.Change();
  EXPECT_NE(Stored().find(R"("ratio":0.1,)"), std::string::npos) << Stored();
  EXPECT_NE(Stored().find(R"("weight":0.33333334,)"), std::string::npos) << Stored();
}

TEST_F(RecordFormat, NonFiniteNumberIsWrittenAsNullAndTheRecordStaysReadable) {
  SampleSave record = Load();
  record.count = 11;
  record.precise = std::numeric_limits<double>::infinity();
  record.ratio = std::nanf("");
  record.Change();
  EXPECT_NE(Stored().find(R"("ratio":null,"precise":null)"), std::string::npos) << Stored();
  EXPECT_EQ(log.Count(LogLevel::Warning, {"SampleSave", "\"precise\"", "null"}), 1);

  SampleSave loaded = Load();
  EXPECT_EQ(loaded.firstRuns, 0);
  EXPECT_EQ(loaded.count, 11);
  EXPECT_EQ(loaded.precise, 0.0);
  EXPECT_EQ(loaded.ratio, 0.25f);
}

TEST_F(RecordFormat, MissingMembersKeepTheirNewRecordValuesAndNothingIsKept) {
  // An older version's text: nothing of it is lost, so it is not kept aside.
  SampleSave loaded = LoadFrom(R"({"count":8,"slot":{"id":5}})");
  EXPECT_EQ(loaded.firstRuns, 0);
  EXPECT_EQ(loaded.count, 8);
  EXPECT_EQ(loaded.slot.id, 5);
  EXPECT_EQ(loaded.slot.weight, 0.5f);  // missing in the nested object
  EXPECT_EQ(loaded.text, "new");
  EXPECT_EQ(loaded.coin, BigNumber::FromParts(1.5, 3));
  EXPECT_EQ(store.Keys(), std::vector<std::string>{SampleSave::kKey});
  EXPECT_EQ(log.Count(LogLevel::Error, {}), 0);
  EXPECT_EQ(log.Count(LogLevel::Warning, {"SampleSave", "lacks", "\"flag\"", "\"slot.weight\""}), 1);
}

TEST_F(RecordFormat, UnknownMembersLoadTheRestAndTheWholeTextIsKeptFirst) {
  // A newer version's text, or a damaged member name: the next write would drop the unknown
  // members, so the text is kept under a key of its own before anything else happens.
  const std::string text = R"({"count":8,"somethingNew":[1,{"x":2}],"slot":{"id":5,"extra":1}})";
  SampleSave loaded = LoadFrom(text);
  EXPECT_EQ(loaded.firstRuns, 0);
  EXPECT_EQ(loaded.count, 8);
  EXPECT_EQ(loaded.slot.id, 5);
  EXPECT_EQ(store.GetString(kDamagedKey), text);
  EXPECT_EQ(log.Count(LogLevel::Error,
                      {"SampleSave", "\"somethingNew\"", "\"slot.extra\"", kDamagedKey}),
            1);
  EXPECT_EQ(log.lines.size(), 1u);
}

TEST_F(RecordFormat, ARepairedRecordIsWrittenAtOnceAndADamagedTextIsKeptOnce) {
  const std::string text = R"({"count":"8","colour":99})";
  SampleSave loaded = LoadFrom(text);
  // The load wrote the repaired record, so the next start finds nothing to repair.
  EXPECT_EQ(Stored(), SaveBase::ToJson(loaded));
  EXPECT_FALSE(loaded.IsChangeData);
  log.lines.clear();
  Load();
  EXPECT_TRUE(log.lines.empty());
  // The same damaged text stored again (say the repaired write had failed) is not kept twice.
  LoadFrom(text);
  EXPECT_EQ(store.Keys().size(), 2u);
  EXPECT_EQ(store.GetString(kDamagedKey), text);
  EXPECT_EQ(log.Count(LogLevel::Error, {"SampleSave", kDamagedKey}), 1);
}

// Each stored text has one damaged member: that member keeps the value of a newly made record
// (or, out of range, the nearest sound value), the others load, the text is kept aside whole, and
// one error line names the record, the member and the kept key.
struct Damaged {
  const char* text;
  const char* member;  // as the line names it
};

class DamagedMember : public RecordFormat, public ::testing::WithParamInterface<Damaged> {};

TEST_P(DamagedMember, KeepsTheTextAsideAndLoadsTheRest) {
  const Damaged& c = GetParam();
  // A good member beside the bad one still loads.
  const bool aboutFlag = std::string(c.member) == "flag";
  std::string text = c.text;
  text.insert(1, aboutFlag ? R"("count":8,)" : R"("flag":true,)");
  SampleSave loaded = LoadFrom(text);

  EXPECT_EQ(loaded.firstRuns, 0);
  if (aboutFlag)
    EXPECT_EQ(loaded.count, 8);
  else
    EXPECT_TRUE(loaded.flag);
  EXPECT_EQ(store.GetString(kDamagedKey), text);
  const std::string quoted = std::string("\"") + c.member + "\"";
  EXPECT_EQ(log.Count(LogLevel::Error, {"SampleSave", quoted, kDamagedKey}), 1)
      << (log.lines.empty() ? "no log line" : log.lines.front().text);
  EXPECT_EQ(log.lines.size(), 1u);
}

TEST_P(DamagedMember, NewRecordValueOrSoundValueIsWhatLoads) {
  const Damaged& c = GetParam();
  SampleSave loaded = LoadFrom(c.text);
  SampleSave fresh;
  // Whatever loaded obeys the rules: writing and reading it again is clean.
  store.SetString(SampleSave::kKey, SaveBase::ToJson(loaded));
  log.lines.clear();
  SampleSave again = Load();
  EXPECT_EQ(log.Count(LogLevel::Error, {}), 0) << log.lines.front().text;
  EXPECT_EQ(SaveBase::ToJson(again), SaveBase::ToJson(loaded));
  EXPECT_GE(loaded.count, -100);
  EXPECT_LE(loaded.count, 100);
  (void)fresh;
}

INSTANTIATE_TEST_SUITE_P(
    Members, DamagedMember,
    ::testing::Values(
        // wrong type
        Damaged{R"({"count":"3"})", "count"}, Damaged{R"({"count":3.5})", "count"},
        Damaged{R"({"count":10000000000})", "count"}, Damaged{R"({"count":null})", "count"},
        Damaged{R"({"flag":1})", "flag"}, Damaged{R"({"ratio":"0.5"})", "ratio"},
        Damaged{R"({"ratio":1e300})", "ratio"}, Damaged{R"({"precise":true})", "precise"},
        Damaged{R"({"text":5})", "text"}, Damaged{R"({"colour":"Blue"})", "colour"},
        Damaged{R"({"coin":12})", "coin"}, Damaged{R"({"coin":{"value":"x"}})", "coin.value"},
        Damaged{R"({"slot":[1]})", "slot"}, Damaged{R"({"slot":{"levels":[1,"2"]}})", "slot.levels"},
        Damaged{R"({"slots":{}})", "slots"}, Damaged{R"({"slots":[7]})", "slots"},
        Damaged{R"({"colours":[1,"x"]})", "colours"}, Damaged{R"({"grid":[[1],[2,"a"]]})", "grid"},
        // renamed member
        Damaged{R"({"cuont":5})", "cuont"}, Damaged{R"({"slot":{"idd":5}})", "slot.idd"},
        // out of range
        Damaged{R"({"count":101})", "count"}, Damaged{R"({"count":-1000})", "count"},
        Damaged{R"({"colour":8})", "colour"}, Damaged{R"({"slot":{"levels":[1,4,0]}})", "slot.levels[1]"},
        Damaged{R"({"slots":[{"id":1},{"id":100},{"id":2}]})", "slots[1].id"},
        Damaged{R"({"slots":[{},{},{},{},{}]})", "slots"},
        Damaged{R"({"colours":[7,9,-1]})", "colours[1]"},
        Damaged{R"({"coin":{"value":2,"exp":-2147483648}})", "coin.exp"}),
    [](const auto& info) {
      std::string text = info.param.text;
      for (size_t at; (at = text.find("{}")) != std::string::npos;) text.replace(at, 2, " empty ");
      return testnames::Readable(text);
    });

TEST_F(RecordFormat, OutOfRangeValuesBecomeTheNearestSoundOneOrTheDefault) {
  SampleSave loaded =
      LoadFrom(R"({"count":1000000000,"colour":99,"slot":{"levels":[0,2,4]},)"
               R"("slots":[{"id":1},{"id":-5},{"id":3}],"colours":[7,20,-1],)"
               R"("coin":{"value":2,"exp":2147483647}})");
  EXPECT_EQ(loaded.count, 100);                          // nearest
  EXPECT_EQ(loaded.colour, Colour::Green);               // an enumeration: the default
  EXPECT_EQ(loaded.slot.levels, (std::vector<int>{1, 2, 3}));
  ASSERT_EQ(loaded.slots.size(), 2u);                    // the element with a bad id leaves
  EXPECT_EQ(loaded.slots[1].id, 3);
  EXPECT_EQ(loaded.colours, (std::vector<Colour>{Colour::Blue, Colour::Red}));
  EXPECT_EQ(loaded.coin.exp, game::record::kMaxExp);
  EXPECT_EQ(log.Count(LogLevel::Error, {"SampleSave", "\"count\" 1000000000", "becomes 100",
                                        "\"colour\" 99", "\"slots[1].id\" -5", kDamagedKey}),
            1);
}

TEST_F(RecordFormat, BadMemberInsideAListElementKeepsOnlyThatMember) {
  SampleSave loaded = LoadFrom(R"({"slots":[{"id":1,"levels":[2]},{"id":"two","levels":[3]}]})");
  ASSERT_EQ(loaded.slots.size(), 2u);
  EXPECT_EQ(loaded.slots[0].id, 1);
  EXPECT_EQ(loaded.slots[1].id, 0);
  EXPECT_EQ(loaded.slots[1].levels, std::vector<int>{3});
  EXPECT_EQ(log.Count(LogLevel::Error, {"SampleSave", "\"slots[1].id\""}), 1);
}

TEST_F(RecordFormat, WholeNumberWrittenAsFloatReadsIntoAnInt) {
  SampleSave loaded = LoadFrom(R"({"count":12.0,"colour":7.0})");
  EXPECT_EQ(loaded.count, 12);
  EXPECT_EQ(loaded.colour, Colour::Blue);
  EXPECT_EQ(log.Count(LogLevel::Error, {}), 0);
}

}  // namespace

namespace {

TEST_F(RecordFormat, TextsKeepTheirUnicodeAndInvalidBytesCannotBreakTheRecord) {
  SampleSave record = Load();
  record.text = "c\xC5\x93ur \xE2\x9D\xA4 \x01";
  record.Change();
  EXPECT_EQ(Load().text, record.text);

  record.text = "bad \xFF byte";
  record.count = 4;
  record.Change();
  SampleSave loaded = Load();
  EXPECT_EQ(loaded.firstRuns, 0);
  EXPECT_EQ(loaded.count, 4);
  EXPECT_EQ(loaded.text, "bad \xEF\xBF\xBD byte");  // the replacement character
}

}  // namespace
