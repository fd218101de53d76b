#include "game/foundation/ConfigReader.h"

#include <gtest/gtest.h>

#include "CaseName.h"

#include <cctype>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace game {
namespace {

using test::CaseName;

const char* kDoc = R"({
  "name": "kit",
  "count": 4,
  "whole": 3.0,
  "half": 3.5,
  "ratio": 0.25,
  "flag": true,
  "nothing": null,
  "empty": "",
  "upgrades": [
    {"id": 0, "price": [1, 2]},
    {"id": 1, "price": [1, 2, 3]},
    {"id": 2, "price": [1, 2, 3, 4, 5, 6, 7, "eight"]}
  ]
})";

ConfigNode Root() { return ConfigReader::Parse("kit.json", kDoc).Root(); }

TEST(ConfigReader, TypedReads) {
    const ConfigNode root = Root();
    EXPECT_EQ(root["name"].String(), "kit");
    EXPECT_EQ(root["count"].Int(0, 10), 4);
    EXPECT_EQ(root["count"].Int(4, 4), 4) << "both ends belong to the range";
    EXPECT_EQ(root["whole"].Int(0, 10), 3) << "a whole number written with a point is still whole";
    EXPECT_FLOAT_EQ(root["ratio"].Float(0.0f, 1.0f), 0.25f);
    EXPECT_EQ(root["flag"].Bool(), true);
    EXPECT_EQ(root["upgrades"].Size(), 3u);
    EXPECT_EQ(root["upgrades"][1]["price"].IntList(0, 9), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(root["upgrades"][1]["price"].FloatList(0, 9), (std::vector<float>{1, 2, 3}));
    EXPECT_EQ(root["upgrades"][2]["price"].Path(), "upgrades[2].price");
}

TEST(ConfigReader, OptionalFields) {
    const ConfigNode root = Root();
    EXPECT_TRUE(root.Has("count"));
    EXPECT_FALSE(root.Has("absent"));
    EXPECT_FALSE(root.Has("nothing")) << "null counts as absent";
    EXPECT_EQ(root.Optional("absent"), std::nullopt);
    ASSERT_TRUE(root.Optional("count").has_value());
    EXPECT_EQ(root.Optional("count")->Int(0, 9), 4);
}

TEST(ConfigReader, NodesOutliveTheirReader) {
    ConfigNode kept = [] { return ConfigReader::Parse("kit.json", kDoc).Root()["upgrades"][0]; }();
    EXPECT_EQ(kept["id"].Int(0, 9), 0);
    EXPECT_EQ(kept.File(), "kit.json");
}

struct ErrorCase {
    const char* label;
    std::function<void(const ConfigNode&)> read;
    std::string field;
    std::string problem;
};

class ConfigReaderErrors : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(ConfigReaderErrors, NameFileFieldAndProblem) {
    const ErrorCase& c = GetParam();
    try {
        c.read(Root());
        FAIL() << c.label << ": no error";
    } catch (const AssetError& e) {
        EXPECT_EQ(e.file(), "kit.json") << c.label;
        EXPECT_EQ(e.field(), c.field) << c.label;
        EXPECT_EQ(e.problem(), c.problem) << c.label;
        EXPECT_EQ(std::string(e.what()), c.field.empty() ? "kit.json: " + c.problem
                                                        : "kit.json: " + c.field + ": " + c.problem);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Reads, ConfigReaderErrors,
    ::testing::Values(
        ErrorCase{"nested entry of the wrong type", [](const ConfigNode& r) { r["upgrades"][2]["price"].FloatList(0, 9); },
                  "upgrades[2].price[7]", "must be a number from 0 to 9, found a text"},
        ErrorCase{"missing member", [](const ConfigNode& r) { r["upgrades"][0]["cost"]; }, "upgrades[0].cost",
                  "is missing"},
        ErrorCase{"index past the list", [](const ConfigNode& r) { r["upgrades"][3]; }, "upgrades[3]",
                  "is missing (the list has 3 entries)"},
        ErrorCase{"list too short", [](const ConfigNode& r) { r["upgrades"][0]["price"].MinSize(3, "one per level"); },
                  "upgrades[0].price", "must have at least 3 entries, has 2 (one per level)"},
        ErrorCase{"list outside a size range", [](const ConfigNode& r) { r["upgrades"][2]["price"].SizeBetween(1, 4); },
                  "upgrades[2].price", "must have from 1 to 4 entries, has 8"},
        ErrorCase{"list of the wrong size", [](const ConfigNode& r) { r["upgrades"][1]["price"].ExactSize(1, "one"); },
                  "upgrades[1].price", "must have exactly 1 entry, has 3 (one)"},
        ErrorCase{"text for a number", [](const ConfigNode& r) { r["name"].Float(0, 1); }, "name",
                  "must be a number from 0 to 1, found a text"},
        ErrorCase{"fraction for a whole number", [](const ConfigNode& r) { r["half"].Int(1, 5); }, "half",
                  "must be a whole number from 1 to 5, found 3.5"},
        ErrorCase{"out of range", [](const ConfigNode& r) { r["count"].Int(5, 9); }, "count",
                  "must be a whole number from 5 to 9, found 4"},
        ErrorCase{"below a minimum", [](const ConfigNode& r) { r["ratio"].Float(0.3f, 1e9f); }, "ratio",
                  "must be a number from 0.3 to 1000000000, found 0.25"},
        ErrorCase{"above a maximum", [](const ConfigNode& r) { r["ratio"].Double(0.0, 0.2); }, "ratio",
                  "must be a number from 0 to 0.2, found 0.25"},
        ErrorCase{"a limit read as a person writes it", [](const ConfigNode& r) { r["half"].Float(0.01f, 2.5e-3f * 1000); },
                  "half", "must be a number from 0.01 to 2.5, found 3.5"},
        ErrorCase{"empty name", [](const ConfigNode& r) { r["upgrades"][0].Optional("id"); r["empty"].Name(); }, "empty",
                  "must be a name of 1 to 64 characters, found an empty text"},
        ErrorCase{"number for a flag", [](const ConfigNode& r) { r["count"].Bool(); }, "count",
                  "must be true or false, found a number"},
        ErrorCase{"member of a list", [](const ConfigNode& r) { r["upgrades"]["id"]; }, "upgrades",
                  "must be an object, found a list"},
        ErrorCase{"null where a value is needed", [](const ConfigNode& r) { r["nothing"].String(); }, "nothing",
                  "must be a text, found null"},
        ErrorCase{"unknown member", [](const ConfigNode& r) { r["upgrades"][0].ExpectOnly({"id"}); },
                  "upgrades[0].price", "is not a known field (the fields here are id)"},
        ErrorCase{"a failure raised by the caller", [](const ConfigNode& r) { r["count"].Fail("must be even"); },
                  "count", "must be even"}),
    [](const auto& info) { return CaseName(info.param.label, info.index); });

// Numbers beyond the type or the range are refused with the range in words, never with a
// limit the reader cannot use (a 309-digit maximum, "above 0" for a value that is too large).
struct RangeCase {
    const char* label;
    const char* value;
    std::function<void(const ConfigNode&)> read;
    std::string problem;
};

class ConfigReaderRanges : public ::testing::TestWithParam<RangeCase> {};

TEST_P(ConfigReaderRanges, SayTheRealLimit) {
    const RangeCase& c = GetParam();
    const ConfigNode root = ConfigReader::Parse("n.json", std::string(R"({"v": )") + c.value + "}").Root();
    try {
        c.read(root["v"]);
        FAIL() << c.label << ": accepted " << c.value;
    } catch (const AssetError& e) {
        EXPECT_EQ(e.field(), "v") << c.label;
        EXPECT_EQ(e.problem(), c.problem) << c.label;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Numbers, ConfigReaderRanges,
    ::testing::Values(
        RangeCase{"one past int", "2147483648", [](const ConfigNode& n) { n.Int(1, 2147483647); },
                  "must be a whole number from 1 to 2147483647, found 2147483648"},
        RangeCase{"below int", "-2147483649", [](const ConfigNode& n) { n.Int(-2147483647 - 1, 0); },
                  "must be a whole number from -2147483648 to 0, found -2147483649"},
        RangeCase{"beyond 64 bits", "18446744073709551615", [](const ConfigNode& n) { n.Int(0, 10); },
                  "must be a whole number from 0 to 10, found 18446744073709551615"},
        RangeCase{"a huge float for an int", "1e300", [](const ConfigNode& n) { n.Int(0, 10); },
                  "must be a whole number from 0 to 10, found 1e300"},
        RangeCase{"a double's largest for a float", "1e308", [](const ConfigNode& n) { n.Float(0.1f, 100.0f); },
                  "must be a number from 0.1 to 100, found 1e308"},
        RangeCase{"beyond float", "-1e39", [](const ConfigNode& n) { n.Float(-1000.0f, 1000.0f); },
                  "must be a number from -1000 to 1000, found -1e39"},
        RangeCase{"tiny for a positive size", "1e-300", [](const ConfigNode& n) { n.Float(0.001f, 10.0f); },
                  "must be a number from 0.001 to 10, found 1e-300"},
        RangeCase{"negative zero below a positive minimum", "-0.0", [](const ConfigNode& n) { n.Double(0.5, 1.0); },
                  "must be a number from 0.5 to 1, found 0"}),
    [](const auto& info) { return CaseName(info.param.label, info.index); });

TEST(ConfigReader, NumbersAtTheLimitsLoad) {
    const ConfigNode root =
        ConfigReader::Parse("n.json", R"({"i": 2147483647, "j": -2147483648, "f": 3.4e38, "d": 1e308})").Root();
    EXPECT_EQ(root["i"].Int(0, 2147483647), 2147483647);
    EXPECT_EQ(root["j"].Int(-2147483647 - 1, 0), -2147483647 - 1);
    EXPECT_FLOAT_EQ(root["f"].Float(0.0f, 3.4e38f), 3.4e38f);
    EXPECT_EQ(root["d"].Double(0.0, 1e308), 1e308);
}

// Every fault of the text itself is an AssetError naming the file; where a single value is at
// fault, its field too.
struct TextCase {
    const char* label;
    std::string text;
    std::string field;
    std::string problemPart;
};

class ConfigReaderBrokenText : public ::testing::TestWithParam<TextCase> {};

TEST_P(ConfigReaderBrokenText, IsAnAssetErrorNamingTheFile) {
    const TextCase& c = GetParam();
    try {
        ConfigReader::Parse("t.json", c.text);
        FAIL() << c.label << ": parsed";
    } catch (const AssetError& e) {
        EXPECT_EQ(e.file(), "t.json") << c.label;
        EXPECT_EQ(e.field(), c.field) << c.label << ": " << e.what();
        EXPECT_NE(e.problem().find(c.problemPart), std::string::npos) << c.label << ": " << e.what();
        EXPECT_EQ(std::string(e.what()).find('\n'), std::string::npos) << c.label << ": one line";
    }
}

std::string Repeat(const std::string& part, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += part;
    return out;
}

std::string Nested(int depth) { return std::string(static_cast<std::size_t>(depth), '[') + std::string(static_cast<std::size_t>(depth), ']'); }

INSTANTIATE_TEST_SUITE_P(
    Texts, ConfigReaderBrokenText,
    ::testing::Values(
        TextCase{"number beyond a double", "{\n  \"heart\": {\"radius\": 1e309}\n}", "heart.radius",
                 "holds 1e309, a number beyond the range any value can have (line 2"},
        TextCase{"negative number beyond a double", R"({"a": [1, 2, -1e400]})", "a[2]", "holds -1e400"},
        TextCase{"overflow inside nested lists", R"({"p": [[0, 1], [2, 1e999]]})", "p[1][1]", "holds 1e999"},
        TextCase{"deep nesting", Nested(100000), Repeat("[0]", ConfigReader::kMaxDepth),
                 "nests deeper than 64 levels"},
        TextCase{"member given twice", R"({"a": {"b": 1, "b": 2}})", "a.b", "is given twice"},
        TextCase{"invalid UTF-8", "{\"a\": \"\xff\xfe\"}", "", "is not valid JSON"},
        TextCase{"truncated", R"({"a": [1, 2)", "", "is not valid JSON"},
        TextCase{"empty", "", "", "is not valid JSON"}),
    [](const auto& info) { return CaseName(info.param.label, info.index); });

TEST(ConfigReader, NestingUpToTheLimitParses) {
    EXPECT_NO_THROW(ConfigReader::Parse("t.json", Nested(ConfigReader::kMaxDepth)));
}

TEST(ConfigReader, AByteOrderMarkIsSkipped) {
    EXPECT_EQ(ConfigReader::Parse("t.json", "\xEF\xBB\xBF{\"a\": 1}").Root()["a"].Int(0, 9), 1);
}

TEST(ConfigReader, AssetTextsInMessagesStayOnOneLine) {
    const ConfigNode root = ConfigReader::Parse("t.json", R"({"a\nb": 1, "s": "two\nlines"})").Root();
    try {
        root.ExpectOnly({"s"});
        FAIL();
    } catch (const AssetError& e) {
        EXPECT_EQ(std::string(e.what()), "t.json: a\\nb: is not a known field (the fields here are s)");
    }
    EXPECT_EQ(QuoteText(root["s"].String()), "\"two\\nlines\"");
    EXPECT_EQ(QuoteText(std::string(100, 'x')), "\"" + std::string(60, 'x') + "...\"");
}

TEST(ConfigReader, BrokenJsonNamesTheFileAndWhere) {
    try {
        ConfigReader::Parse("bad.json", "{\n  \"a\": 1,\n  \"b\": ]\n}");
        FAIL();
    } catch (const AssetError& e) {
        EXPECT_EQ(e.file(), "bad.json");
        EXPECT_EQ(e.field(), "");
        EXPECT_NE(e.problem().find("line 3"), std::string::npos) << e.what();
        EXPECT_EQ(e.problem().find("[json.exception"), std::string::npos) << e.what();
    }
}

TEST(ConfigReader, LoadsAFileAndNamesAMissingOne) {
    const auto dir = std::filesystem::temp_directory_path() / "heartflow_config_reader_test";
    std::filesystem::create_directories(dir);
    const auto path = (dir / "ok.json").string();
    std::ofstream(path) << R"({"x": 2})";
    EXPECT_EQ(ConfigReader::Load(path).Root()["x"].Int(0, 9), 2);
    EXPECT_EQ(ConfigReader::Load(path).File(), path);

    const auto missing = (dir / "missing.json").string();
    try {
        ConfigReader::Load(missing);
        FAIL();
    } catch (const AssetError& e) {
        EXPECT_EQ(std::string(e.what()), missing + ": cannot be opened (missing or unreadable)");
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace game
