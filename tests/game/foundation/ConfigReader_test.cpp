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
    EXPECT_EQ(root["count"].Int(), 4);
    EXPECT_EQ(root["count"].Int(0, 10), 4);
    EXPECT_EQ(root["whole"].Int(), 3) << "a whole number written with a point is still whole";
    EXPECT_FLOAT_EQ(root["ratio"].Float(0.0f, 1.0f), 0.25f);
    EXPECT_EQ(root["flag"].Bool(), true);
    EXPECT_EQ(root["upgrades"].Size(), 3u);
    EXPECT_EQ(root["upgrades"][1]["price"].IntList(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(root["upgrades"][1]["price"].FloatList(), (std::vector<float>{1, 2, 3}));
    EXPECT_EQ(root["upgrades"][2]["price"].Path(), "upgrades[2].price");
}

TEST(ConfigReader, OptionalFields) {
    const ConfigNode root = Root();
    EXPECT_TRUE(root.Has("count"));
    EXPECT_FALSE(root.Has("absent"));
    EXPECT_FALSE(root.Has("nothing")) << "null counts as absent";
    EXPECT_EQ(root.Optional("absent"), std::nullopt);
    ASSERT_TRUE(root.Optional("count").has_value());
    EXPECT_EQ(root.Optional("count")->Int(), 4);
}

TEST(ConfigReader, NodesOutliveTheirReader) {
    ConfigNode kept = [] { return ConfigReader::Parse("kit.json", kDoc).Root()["upgrades"][0]; }();
    EXPECT_EQ(kept["id"].Int(), 0);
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
        ErrorCase{"nested entry of the wrong type", [](const ConfigNode& r) { r["upgrades"][2]["price"].FloatList(); },
                  "upgrades[2].price[7]", "must be a number, found a text"},
        ErrorCase{"missing member", [](const ConfigNode& r) { r["upgrades"][0]["cost"]; }, "upgrades[0].cost",
                  "is missing"},
        ErrorCase{"index past the list", [](const ConfigNode& r) { r["upgrades"][3]; }, "upgrades[3]",
                  "is missing (the list has 3 entries)"},
        ErrorCase{"list too short", [](const ConfigNode& r) { r["upgrades"][0]["price"].MinSize(3, "one per level"); },
                  "upgrades[0].price", "has 2 entries, needs at least 3 (one per level)"},
        ErrorCase{"text for a number", [](const ConfigNode& r) { r["name"].Float(); }, "name",
                  "must be a number, found a text"},
        ErrorCase{"fraction for a whole number", [](const ConfigNode& r) { r["half"].Int(); }, "half",
                  "must be a whole number, found 3.5"},
        ErrorCase{"out of range", [](const ConfigNode& r) { r["count"].Int(5, 9); }, "count",
                  "must be between 5 and 9, found 4"},
        ErrorCase{"below a minimum", [](const ConfigNode& r) { r["ratio"].Float(1.0f, 3.4e38f); }, "ratio",
                  "must be between 1 and 3.4e+38, found 0.25"},
        ErrorCase{"number for a flag", [](const ConfigNode& r) { r["count"].Bool(); }, "count",
                  "must be true or false, found a number"},
        ErrorCase{"member of a list", [](const ConfigNode& r) { r["upgrades"]["id"]; }, "upgrades",
                  "must be an object, found a list"},
        ErrorCase{"null where a value is needed", [](const ConfigNode& r) { r["nothing"].String(); }, "nothing",
                  "must be a text, found null"},
        ErrorCase{"unknown member", [](const ConfigNode& r) { r["upgrades"][0].ExpectOnly({"id"}); },
                  "upgrades[0].price", "is not a known field"},
        ErrorCase{"a failure raised by the caller", [](const ConfigNode& r) { r["count"].Fail("must be even"); },
                  "count", "must be even"}),
    [](const auto& info) { return CaseName(info.param.label, info.index); });

TEST(ConfigReader, NumbersBeyondTheTypeAreErrors) {
    const ConfigNode root = ConfigReader::Parse("big.json", R"({"f": 1e39, "i": 3000000000})").Root();
    EXPECT_THROW(root["f"].Float(), AssetError);
    EXPECT_EQ(root["f"].Double(), 1e39);
    EXPECT_THROW(root["i"].Int(), AssetError);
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
    EXPECT_EQ(ConfigReader::Load(path).Root()["x"].Int(), 2);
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
