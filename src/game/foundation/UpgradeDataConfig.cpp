#include "game/foundation/UpgradeDataConfig.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "game/foundation/ConfigReader.h"

namespace game {

namespace {

constexpr int kWatchRewardMaxLevel = 100;

float Step(const std::vector<float>& list, int i) {
    if (list.empty()) return 0.0f;
    return list[static_cast<std::size_t>(std::min<int>(i, static_cast<int>(list.size()) - 1))];
}

// base x (1 + list[0]/divisor) x ... x (1 + list[steps-1]/divisor), each
// factor and product in single precision, in that order.
float Grow(float base, const std::vector<float>& list, int steps, float divisor = 100.0f) {
    float value = base;
    for (int i = 0; i < steps; ++i) value *= 1.0f + Step(list, i) / divisor;
    return value;
}

BigNumber GrowBig(float base, const std::vector<float>& list, int steps) {
    BigNumber value(base);
    for (int i = 0; i < steps; ++i) value.Multiply(static_cast<double>(1.0f + Step(list, i) / 100.0f));
    return value;
}

constexpr int kMostLevels = 10000;
// A growth step in percent: above -100 (which would make every later value zero or negative)
// and at most a tenfold rise per level.
constexpr float kLeastGrowth = -99.9f;
constexpr float kMostGrowth = 1000.0f;
// Bases are prices and effects at level 1; the curves grow from there and must stay finite.
constexpr float kMostBase = 1e9f;

std::vector<float> ReadGrowth(const ConfigNode& root, const char* name, std::size_t minSize, const char* why) {
    return root[name].SizeBetween(minSize, kMostLevels, why).FloatList(kLeastGrowth, kMostGrowth);
}

float ReadBase(const ConfigNode& root, const char* name) { return root[name].Float(0.0f, kMostBase); }

}  // namespace

UpgradeDataConfig UpgradeDataConfig::Load(const std::string& path) {
    return FromConfig(ConfigReader::Load(path).Root());
}

UpgradeDataConfig UpgradeDataConfig::FromConfig(const ConfigNode& root) {
    root.ExpectOnly({"levelMax", "baseVein", "vein", "baseBlood", "blood", "baseIncome", "income", "baseMerge",
                     "merge", "baseProfit", "profit", "baseBonePrinter", "bonePrinter", "baseSpeedBone",
                     "speedBone", "baseMergeBone", "baseProfitBone", "baseMaxBloodRate", "maxBloodRate"});
    UpgradeDataConfig c;
    c.levelMax = root["levelMax"].Int(1, kMostLevels);
    const auto main = static_cast<std::size_t>(c.levelMax);
    const char* perLevel = "one growth step per level up to levelMax";
    const char* skeleton = "its length is the skeleton upgrade's highest level";

    c.baseVein = ReadBase(root, "baseVein");
    c.vein = ReadGrowth(root, "vein", main, perLevel);
    c.baseBlood = ReadBase(root, "baseBlood");
    c.blood = ReadGrowth(root, "blood", main, perLevel);
    c.baseIncome = ReadBase(root, "baseIncome");
    c.income = ReadGrowth(root, "income", main, perLevel);
    c.baseMerge = ReadBase(root, "baseMerge");
    c.merge = ReadGrowth(root, "merge", main, perLevel);
    c.baseProfit = ReadBase(root, "baseProfit");
    c.profit = ReadGrowth(root, "profit", main, perLevel);
    c.baseBonePrinter = ReadBase(root, "baseBonePrinter");
    c.bonePrinter = ReadGrowth(root, "bonePrinter", 1, skeleton);
    c.baseSpeedBone = ReadBase(root, "baseSpeedBone");
    c.speedBone = ReadGrowth(root, "speedBone", 1, skeleton);
    c.baseMergeBone = ReadBase(root, "baseMergeBone");
    c.baseProfitBone = ReadBase(root, "baseProfitBone");
    c.baseMaxBloodRate = ReadBase(root, "baseMaxBloodRate");
    c.maxBloodRate = ReadGrowth(root, "maxBloodRate", main, perLevel);

    // The float curves must stay finite over every level the game can ask
    // for, the watch reward's look-ahead included.
    const int top = std::max(c.levelMax, kWatchRewardMaxLevel);
    const struct {
        const char* field;
        float value;
    } ends[] = {
        {"vein", c.GetVeinPriceByLevel(top)},     {"blood", c.GetBloodPriceByLevel(top)},
        {"income", c.GetIncomePriceByLevel(top)}, {"merge", c.GetMergePriceByLevel(top)},
        {"profit", c.GetProfitByLevel(top)},      {"maxBloodRate", c.GetMaxBloodRatePriceByLevel(top)},
    };
    for (const auto& end : ends) {
        if (!std::isfinite(end.value)) {
            root[end.field].Fail("grows past the float range by level " + std::to_string(top));
        }
    }
    return c;
}

float UpgradeDataConfig::GetVeinPriceByLevel(int level) const {
    return level <= 0 ? 0.0f : Grow(baseVein, vein, level - 1);
}

float UpgradeDataConfig::GetBloodPriceByLevel(int level) const {
    return level <= 0 ? 0.0f : Grow(baseBlood, blood, level - 1);
}

float UpgradeDataConfig::GetIncomePriceByLevel(int level) const { return Grow(baseIncome, income, level - 1); }

float UpgradeDataConfig::GetMergePriceByLevel(int level) const { return Grow(baseMerge, merge, level - 1); }

float UpgradeDataConfig::GetProfitByLevel(int level) const { return Grow(baseProfit, profit, level); }

float UpgradeDataConfig::GetMaxBloodRatePriceByLevel(int level) const {
    return Grow(baseMaxBloodRate * 1.2f, maxBloodRate, level);
}

BigNumber UpgradeDataConfig::GetBonePrinterPriceByLevel(int level) const {
    return GrowBig(baseBonePrinter, bonePrinter, level - 1);
}

BigNumber UpgradeDataConfig::GetSpeedBonePriceByLevel(int level) const {
    return GrowBig(baseSpeedBone, speedBone, level - 1);
}

float UpgradeDataConfig::GetSpeedBoneByLevel(int level) const { return Grow(baseProfit, profit, level - 1, 300.0f); }

BigNumber UpgradeDataConfig::GetProfitBonePriceByLevel(int level) const {
    return GrowBig(baseProfitBone, income, level - 1);
}

float UpgradeDataConfig::GetProfitBoneByLevel(int level) const { return Grow(baseProfit, profit, level - 1); }

BigNumber UpgradeDataConfig::GetMergeBoneByLevel(int level) const { return GrowBig(baseMergeBone, merge, level - 1); }

BigNumber UpgradeDataConfig::GetWatchReward(const UpgradeLevels& levels, engine::Random& random) const {
    return GetWatchReward(levels, [&random](int lo, int hi) { return random.Range(lo, hi); });
}

BigNumber UpgradeDataConfig::GetWatchReward(const UpgradeLevels& levels, const IntDraw& draw) const {
    BigNumber reward(0);
    // Drawn in this order; each 1, 2 or 3 levels ahead.
    const int a = draw(1, 4);
    const int b = draw(1, 4);
    const int c = draw(1, 4);
    const int d = draw(1, 4);
    const auto ahead = [](int level, int step) { return std::clamp(level + step, 0, kWatchRewardMaxLevel); };
    reward.Add(BigNumber(GetVeinPriceByLevel(ahead(levels.levelVeinSave, a))));
    reward.Add(BigNumber(GetMergePriceByLevel(ahead(levels.levelMergeSave, b))));
    reward.Add(BigNumber(GetProfitByLevel(ahead(levels.levelProfitSave, c))));
    reward.Add(BigNumber(GetBloodPriceByLevel(ahead(levels.levelBloodSave, d))));
    return reward;
}

}  // namespace game
