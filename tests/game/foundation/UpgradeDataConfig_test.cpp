#include "game/foundation/UpgradeDataConfig.h"

#include <gtest/gtest.h>

#include "CaseName.h"

#include <cctype>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "game/foundation/AssetError.h"
#include "game/foundation/ConfigReader.h"

namespace game {
namespace {

using test::CaseName;

// A small table whose values can be worked out by hand: three levels, growth
// steps of 10 %, 20 % and 50 %.
UpgradeDataConfig Fixture() {
    UpgradeDataConfig c;
    c.levelMax = 3;
    const std::vector<float> steps = {10.0f, 20.0f, 50.0f};
    c.baseVein = 100.0f;
    c.vein = steps;
    c.baseBlood = 50.0f;
    c.blood = steps;
    c.baseIncome = 20.0f;
    c.income = steps;
    c.baseMerge = 200.0f;
    c.merge = steps;
    c.baseProfit = 2.0f;
    c.profit = {30.0f, 60.0f, 90.0f};
    c.baseBonePrinter = 1000.0f;
    c.bonePrinter = steps;
    c.baseSpeedBone = 400.0f;
    c.speedBone = {25.0f};
    c.baseMergeBone = 5000.0f;
    c.baseProfitBone = 300.0f;
    c.baseMaxBloodRate = 10.0f;
    c.maxBloodRate = steps;
    return c;
}

struct CurveCase {
    const char* label;
    std::function<float(const UpgradeDataConfig&, int)> get;
    int level;
    float expected;
};

class UpgradeCurve : public ::testing::TestWithParam<CurveCase> {};

TEST_P(UpgradeCurve, ValueAtLevel) {
    const CurveCase& c = GetParam();
    EXPECT_FLOAT_EQ(c.get(Fixture(), c.level), c.expected) << c.label << " at level " << c.level;
}

float Big(const BigNumber& n) { return static_cast<float>(n.ToDouble()); }

const auto kVein = [](const UpgradeDataConfig& c, int l) { return c.GetVeinPriceByLevel(l); };
const auto kBlood = [](const UpgradeDataConfig& c, int l) { return c.GetBloodPriceByLevel(l); };
const auto kIncome = [](const UpgradeDataConfig& c, int l) { return c.GetIncomePriceByLevel(l); };
const auto kMerge = [](const UpgradeDataConfig& c, int l) { return c.GetMergePriceByLevel(l); };
const auto kProfit = [](const UpgradeDataConfig& c, int l) { return c.GetProfitByLevel(l); };
const auto kCapacity = [](const UpgradeDataConfig& c, int l) { return c.GetMaxBloodRatePriceByLevel(l); };
const auto kPrinter = [](const UpgradeDataConfig& c, int l) { return Big(c.GetBonePrinterPriceByLevel(l)); };
const auto kSpeedPrice = [](const UpgradeDataConfig& c, int l) { return Big(c.GetSpeedBonePriceByLevel(l)); };
const auto kSpeed = [](const UpgradeDataConfig& c, int l) { return c.GetSpeedBoneByLevel(l); };
const auto kBoneProfitPrice = [](const UpgradeDataConfig& c, int l) { return Big(c.GetProfitBonePriceByLevel(l)); };
const auto kBoneProfit = [](const UpgradeDataConfig& c, int l) { return c.GetProfitBoneByLevel(l); };
const auto kBoneMerge = [](const UpgradeDataConfig& c, int l) { return Big(c.GetMergeBoneByLevel(l)); };

INSTANTIATE_TEST_SUITE_P(
    Offsets, UpgradeCurve,
    ::testing::Values(
        // Main-mode prices: L - 1 steps; vein and blood are free at level 0.
        CurveCase{"vein", kVein, 0, 0.0f}, CurveCase{"vein", kVein, 1, 100.0f}, CurveCase{"vein", kVein, 2, 110.0f},
        CurveCase{"vein", kVein, 3, 132.0f}, CurveCase{"vein past max", kVein, 4, 198.0f},
        CurveCase{"vein past the list repeats the last step", kVein, 5, 297.0f},
        CurveCase{"blood", kBlood, 0, 0.0f}, CurveCase{"blood", kBlood, 1, 50.0f}, CurveCase{"blood", kBlood, 3, 66.0f},
        CurveCase{"blood past max", kBlood, 4, 99.0f},
        CurveCase{"income at 0 is the base", kIncome, 0, 20.0f}, CurveCase{"income", kIncome, 1, 20.0f},
        CurveCase{"income", kIncome, 2, 22.0f}, CurveCase{"income", kIncome, 3, 26.4f},
        CurveCase{"income past max", kIncome, 4, 39.6f},
        CurveCase{"merge at 0 is the base", kMerge, 0, 200.0f}, CurveCase{"merge", kMerge, 1, 200.0f},
        CurveCase{"merge", kMerge, 3, 264.0f},
        // Effects: L steps.
        CurveCase{"profit at 0", kProfit, 0, 2.0f}, CurveCase{"profit", kProfit, 1, 2.6f},
        CurveCase{"profit", kProfit, 3, 2.0f * 1.3f * 1.6f * 1.9f},
        CurveCase{"profit past max", kProfit, 4, 2.0f * 1.3f * 1.6f * 1.9f * 1.9f},
        CurveCase{"capacity at 0 is 1.2 x base", kCapacity, 0, 12.0f}, CurveCase{"capacity", kCapacity, 1, 13.2f},
        CurveCase{"capacity", kCapacity, 3, 12.0f * 1.1f * 1.2f * 1.5f},
        // Skeleton mode.
        CurveCase{"printer at 0", kPrinter, 0, 1000.0f}, CurveCase{"printer", kPrinter, 1, 1000.0f},
        CurveCase{"printer", kPrinter, 3, 1320.0f}, CurveCase{"printer past the list", kPrinter, 5, 2970.0f},
        CurveCase{"speed price", kSpeedPrice, 1, 400.0f}, CurveCase{"speed price", kSpeedPrice, 3, 625.0f},
        CurveCase{"speed effect at 0", kSpeed, 0, 2.0f}, CurveCase{"speed effect", kSpeed, 1, 2.0f},
        CurveCase{"speed effect grows by profit / 300", kSpeed, 3, 2.0f * 1.1f * 1.2f},
        CurveCase{"bone profit price grows by income", kBoneProfitPrice, 3, 396.0f},
        CurveCase{"bone profit at 0", kBoneProfit, 0, 2.0f}, CurveCase{"bone profit", kBoneProfit, 1, 2.0f},
        CurveCase{"bone profit", kBoneProfit, 3, 2.0f * 1.3f * 1.6f},
        CurveCase{"bone merge grows by merge", kBoneMerge, 0, 5000.0f},
        CurveCase{"bone merge grows by merge", kBoneMerge, 3, 6600.0f}),
    [](const auto& info) { return CaseName(info.param.label, info.index); });

TEST(UpgradeDataConfig, EveryPriceAtLevelOneIsItsBase) {
    const UpgradeDataConfig c = Fixture();
    EXPECT_EQ(c.GetVeinPriceByLevel(1), c.baseVein);
    EXPECT_EQ(c.GetBloodPriceByLevel(1), c.baseBlood);
    EXPECT_EQ(c.GetIncomePriceByLevel(1), c.baseIncome);
    EXPECT_EQ(c.GetMergePriceByLevel(1), c.baseMerge);
    EXPECT_TRUE(c.GetBonePrinterPriceByLevel(1) == BigNumber(c.baseBonePrinter));
    EXPECT_TRUE(c.GetSpeedBonePriceByLevel(1) == BigNumber(c.baseSpeedBone));
    EXPECT_TRUE(c.GetProfitBonePriceByLevel(1) == BigNumber(c.baseProfitBone));
    EXPECT_TRUE(c.GetMergeBoneByLevel(1) == BigNumber(c.baseMergeBone));
}

TEST(UpgradeDataConfig, AllZeroGrowthIsFlat) {
    UpgradeDataConfig c = Fixture();
    c.vein = {0.0f, 0.0f, 0.0f};
    c.profit = {0.0f, 0.0f, 0.0f};
    for (int level = 1; level <= 6; ++level) {
        EXPECT_EQ(c.GetVeinPriceByLevel(level), 100.0f) << level;
        EXPECT_EQ(c.GetProfitByLevel(level), 2.0f) << level;
    }
}

TEST(UpgradeDataConfig, CurvesCompoundInSinglePrecisionStepByStep) {
    UpgradeDataConfig c = Fixture();
    c.baseProfit = 1.0f;
    c.profit.assign(100, 7.3f);
    // The float product of 100 steps of 1.073 (worked out off-line) is
    // visibly below the double product 1148.0801...
    EXPECT_EQ(c.GetProfitByLevel(100), 1148.0753173828125f);
    double exact = 1.0;
    for (int i = 0; i < 100; ++i) exact *= 1.073;
    EXPECT_NE(c.GetProfitByLevel(100), static_cast<float>(exact));

    // The capacity's 1.2 is the float constant: 7 x 1.2f rounds to 8.400001.
    c.baseMaxBloodRate = 7.0f;
    EXPECT_EQ(c.GetMaxBloodRatePriceByLevel(0), 8.40000057220459f);
}

TEST(UpgradeDataConfig, BigNumberFormsMultiplyStepByStepAndNormalise) {
    const UpgradeDataConfig c = Fixture();
    const BigNumber price = c.GetBonePrinterPriceByLevel(3);  // 1000 x 1.1 x 1.2
    EXPECT_EQ(price.exp, 3);
    EXPECT_DOUBLE_EQ(price.value, 1.0 * static_cast<double>(1.1f) * static_cast<double>(1.2f));
    const BigNumber base = c.GetBonePrinterPriceByLevel(0);
    EXPECT_TRUE(base == BigNumber(1000.0f)) << "no step at all: the base exactly as constructed";
}

// ---------------------------------------------------------------- watch reward

TEST(UpgradeDataConfig, WatchRewardDrawsFourTimesInOrderAndSumsThePrices) {
    const UpgradeDataConfig c = Fixture();
    std::vector<std::pair<int, int>> asked;
    const std::vector<int> draws = {1, 2, 3, 1};
    std::size_t next = 0;
    const auto draw = [&](int lo, int hi) {
        asked.emplace_back(lo, hi);
        return draws[next++];
    };
    const UpgradeDataConfig::UpgradeLevels levels{/*vein*/ 1, /*merge*/ 0, /*profit*/ 0, /*blood*/ 2};
    BigNumber reward = c.GetWatchReward(levels, draw);

    EXPECT_EQ(asked, (std::vector<std::pair<int, int>>(4, {1, 4})));
    const double expected = c.GetVeinPriceByLevel(2) + c.GetMergePriceByLevel(2) + c.GetProfitByLevel(3) +
                            c.GetBloodPriceByLevel(3);  // 110 + 220 + 7.904 + 66
    EXPECT_NEAR(reward.ToDouble(), expected, 1e-3);
    EXPECT_EQ(reward.ToString(), "404");
}

TEST(UpgradeDataConfig, WatchRewardNeverLooksPastLevelHundred) {
    const UpgradeDataConfig c = Fixture();
    const auto three = [](int, int) { return 3; };
    const UpgradeDataConfig::UpgradeLevels nearTop{99, 98, 150, 100};
    const BigNumber reward = c.GetWatchReward(nearTop, three);
    BigNumber expected(0);
    expected.Add(BigNumber(c.GetVeinPriceByLevel(100)));
    expected.Add(BigNumber(c.GetMergePriceByLevel(100)));
    expected.Add(BigNumber(c.GetProfitByLevel(100)));
    expected.Add(BigNumber(c.GetBloodPriceByLevel(100)));
    EXPECT_TRUE(reward == expected);
    EXPECT_GT(c.GetVeinPriceByLevel(101), c.GetVeinPriceByLevel(100)) << "the clamp is what keeps it at 100";
}

TEST(UpgradeDataConfig, WatchRewardWithTheEngineRandomStaysBetweenOneAndThreeAhead) {
    const UpgradeDataConfig c = Fixture();
    engine::Random random(7);
    const UpgradeDataConfig::UpgradeLevels levels{0, 0, 0, 0};
    const double low = c.GetVeinPriceByLevel(1) + c.GetMergePriceByLevel(1) + c.GetProfitByLevel(1) +
                       c.GetBloodPriceByLevel(1);
    const double high = c.GetVeinPriceByLevel(3) + c.GetMergePriceByLevel(3) + c.GetProfitByLevel(3) +
                        c.GetBloodPriceByLevel(3);
    bool varied = false;
    double first = -1;
    for (int i = 0; i < 50; ++i) {
        const double r = c.GetWatchReward(levels, random).ToDouble();
        EXPECT_GE(r, low - 1e-3);
        EXPECT_LE(r, high + 1e-3);
        if (first < 0) first = r;
        varied = varied || std::fabs(r - first) > 1e-6;
    }
    EXPECT_TRUE(varied);
}

// ---------------------------------------------------------------- the asset

std::string ValidJson() {
    return R"({
  "levelMax": 3,
  "baseVein": 100, "vein": [10, 20, 50],
  "baseBlood": 50, "blood": [10, 20, 50],
  "baseIncome": 20, "income": [10, 20, 50],
  "baseMerge": 200, "merge": [10, 20, 50],
  "baseProfit": 2, "profit": [30, 60, 90],
  "baseBonePrinter": 1000, "bonePrinter": [10, 20, 50],
  "baseSpeedBone": 400, "speedBone": [25],
  "baseMergeBone": 5000,
  "baseProfitBone": 300,
  "baseMaxBloodRate": 10, "maxBloodRate": [10, 20, 50]
})";
}

UpgradeDataConfig FromText(const std::string& text) {
    return UpgradeDataConfig::FromConfig(ConfigReader::Parse("UpgradeDataConfig.json", text).Root());
}

std::string Replace(std::string text, const std::string& from, const std::string& to) {
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return text.replace(at, from.size(), to);
}

TEST(UpgradeDataConfigAsset, ReadsEveryField) {
    const UpgradeDataConfig c = FromText(ValidJson());
    EXPECT_EQ(c.levelMax, 3);
    EXPECT_EQ(c.vein, (std::vector<float>{10, 20, 50}));
    EXPECT_EQ(c.speedBone, (std::vector<float>{25}));
    EXPECT_EQ(c.baseProfitBone, 300.0f);
    EXPECT_EQ(c.GetMaxBloodRatePriceByLevel(3), Fixture().GetMaxBloodRatePriceByLevel(3));
}

struct BrokenCase {
    const char* label;
    std::string from;
    std::string to;
    std::string field;
    std::string problem;
};

class UpgradeAssetErrors : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(UpgradeAssetErrors, NameFileFieldAndProblem) {
    const BrokenCase& c = GetParam();
    try {
        FromText(Replace(ValidJson(), c.from, c.to));
        FAIL() << c.label << ": accepted";
    } catch (const AssetError& e) {
        EXPECT_EQ(e.file(), "UpgradeDataConfig.json") << c.label;
        EXPECT_EQ(e.field(), c.field) << c.label;
        EXPECT_NE(e.problem().find(c.problem), std::string::npos) << c.label << ": " << e.what();
        const std::string what = e.what();
        EXPECT_NE(what.find("UpgradeDataConfig.json"), std::string::npos) << what;
        EXPECT_NE(what.find(c.field), std::string::npos) << what;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Broken, UpgradeAssetErrors,
    ::testing::Values(
        BrokenCase{"wrong type", R"("levelMax": 3)", R"("levelMax": "three")", "levelMax",
                   "must be a whole number from 1 to 10000, found a text"},
        BrokenCase{"fractional level", R"("levelMax": 3)", R"("levelMax": 3.5)", "levelMax", "whole number"},
        BrokenCase{"no level", R"("levelMax": 3)", R"("levelMax": 0)", "levelMax", "must be a whole number from 1 to 10000, found 0"},
        BrokenCase{"missing", R"("baseMergeBone": 5000,)", "", "baseMergeBone", "is missing"},
        BrokenCase{"list too short for levelMax", R"("vein": [10, 20, 50])", R"("vein": [10, 20])", "vein",
                   "must have from 3 to 10000 entries, has 2"},
        BrokenCase{"list of the wrong type", R"("blood": [10, 20, 50])", R"("blood": 10)", "blood", "must be a list"},
        BrokenCase{"entry of the wrong type", R"("income": [10, 20, 50])", R"("income": [10, "x", 50])", "income[1]",
                   "must be a number from -99.9 to 1000, found a text"},
        BrokenCase{"negative price", R"("baseBlood": 50)", R"("baseBlood": -5)", "baseBlood", "must be a number from 0 to 1000000000, found -5"},
        BrokenCase{"growth that zeroes the price", R"("merge": [10, 20, 50])", R"("merge": [10, -100, 50])",
                   "merge[1]", "must be a number from -99.9 to 1000, found -100"},
        BrokenCase{"empty skeleton list", R"("speedBone": [25])", R"("speedBone": [])", "speedBone",
                   "must have from 1 to 10000 entries, has 0"},
        BrokenCase{"misspelt field", R"("baseProfitBone": 300,)", R"("baseProfitBone": 300, "baseProfitBon": 1,)",
                   "baseProfitBon", "is not a known field"},
        BrokenCase{"float overflow", R"("baseVein": 100)", R"("baseVein": 1e40)", "baseVein", "must be a number from 0 to 1000000000, found 1e40"},
        BrokenCase{"curve overflows by level 100", R"("vein": [10, 20, 50])", R"("vein": [10, 20, 900])", "vein",
                   "past the float range"},
        BrokenCase{"broken JSON", R"("levelMax": 3,)", R"("levelMax": 3, "oops": [)", "", "not valid JSON"}),
    [](const auto& info) { return CaseName(info.param.label, info.index); });

TEST(UpgradeDataConfigAsset, MissingFileNamesIt) {
    const std::string path = (std::filesystem::temp_directory_path() / "no_such_dir" / "UpgradeDataConfig.json").string();
    try {
        UpgradeDataConfig::Load(path);
        FAIL() << "loaded a missing file";
    } catch (const AssetError& e) {
        EXPECT_EQ(e.file(), path);
        EXPECT_NE(std::string(e.what()).find("cannot be opened"), std::string::npos) << e.what();
    }
}

// The shipped table: it loads, and its curves keep the shape the economy
// relies on (free first vein and blood, prices never falling, the heart's
// capacity and the profit per drop growing).
TEST(UpgradeDataConfigAsset, ShippedTableLoadsAndRises) {
    const UpgradeDataConfig c = UpgradeDataConfig::Load(std::string(HF_SOURCE_DIR) + "/assets/config/UpgradeDataConfig.json");
    ASSERT_GE(c.levelMax, 1);
    EXPECT_EQ(c.GetVeinPriceByLevel(0), 0.0f);
    EXPECT_EQ(c.GetBloodPriceByLevel(0), 0.0f);
    EXPECT_GE(c.baseVein, c.GetVeinPriceByLevel(1)) << "the starting coin pays the first priced vein";
    for (int level = 1; level <= c.levelMax; ++level) {
        EXPECT_GE(c.GetVeinPriceByLevel(level + 1), c.GetVeinPriceByLevel(level)) << level;
        EXPECT_GE(c.GetBloodPriceByLevel(level + 1), c.GetBloodPriceByLevel(level)) << level;
        EXPECT_GE(c.GetIncomePriceByLevel(level + 1), c.GetIncomePriceByLevel(level)) << level;
        EXPECT_GE(c.GetMergePriceByLevel(level + 1), c.GetMergePriceByLevel(level)) << level;
        EXPECT_GT(c.GetProfitByLevel(level), c.GetProfitByLevel(level - 1)) << level;
        EXPECT_GT(c.GetMaxBloodRatePriceByLevel(level), c.GetMaxBloodRatePriceByLevel(level - 1)) << level;
    }
}

}  // namespace
}  // namespace game
