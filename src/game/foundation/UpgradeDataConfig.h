#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/foundation/BigNumber.h"

namespace engine {
class Random;
}

namespace game {

class ConfigNode;

// Prices and effects of every upgrade that grows by a table. Each curve is a
// base and a list of per-level growth percentages (15 multiplies by 1.15); a
// value at level L is the base compounded by the first growth steps, in
// single precision, one step at a time.
//
// Past the end of a list the last entry keeps applying, so a level beyond the
// authored range (a maxed upgrade's display, the watch reward a few levels
// ahead) continues the curve instead of reading past it.
struct UpgradeDataConfig {
    int levelMax = 0;
    float baseVein = 0.0f;  // also the starting coin of each chapter
    std::vector<float> vein;
    float baseBlood = 0.0f;
    std::vector<float> blood;
    float baseIncome = 0.0f;
    std::vector<float> income;  // also grows the bone profit price
    float baseMerge = 0.0f;
    std::vector<float> merge;  // also grows the bone merge price
    float baseProfit = 0.0f;
    std::vector<float> profit;  // also the bone speed and bone profit effects
    float baseBonePrinter = 0.0f;
    std::vector<float> bonePrinter;
    float baseSpeedBone = 0.0f;
    std::vector<float> speedBone;
    float baseMergeBone = 0.0f;
    float baseProfitBone = 0.0f;
    float baseMaxBloodRate = 0.0f;
    std::vector<float> maxBloodRate;

    // Reads and validates the asset; a fault throws AssetError naming the file and field.
    static UpgradeDataConfig Load(const std::string& path);
    static UpgradeDataConfig FromConfig(const ConfigNode& root);

    // Main mode. Prices use L - 1 growth steps; vein and blood cost 0 at level 0.
    float GetVeinPriceByLevel(int level) const;
    float GetBloodPriceByLevel(int level) const;
    float GetIncomePriceByLevel(int level) const;
    float GetMergePriceByLevel(int level) const;
    // Effects use L steps.
    float GetProfitByLevel(int level) const;
    float GetMaxBloodRatePriceByLevel(int level) const;

    // Skeleton mode.
    BigNumber GetBonePrinterPriceByLevel(int level) const;
    BigNumber GetSpeedBonePriceByLevel(int level) const;
    float GetSpeedBoneByLevel(int level) const;
    BigNumber GetProfitBonePriceByLevel(int level) const;
    float GetProfitBoneByLevel(int level) const;
    BigNumber GetMergeBoneByLevel(int level) const;

    // The circulation save's four upgrade levels that the watch reward looks ahead from.
    struct UpgradeLevels {
        int levelVeinSave = 0;
        int levelMergeSave = 0;
        int levelProfitSave = 0;
        int levelBloodSave = 0;
    };
    // Uniform integer in [minInclusive, maxExclusive).
    using IntDraw = std::function<int(int minInclusive, int maxExclusive)>;

    // Blood coin of the income capsule video: each upgrade priced one to
    // three levels ahead (four draws: vein, merge, profit, blood), never past
    // level 100, plus the profit per drop at its level ahead.
    BigNumber GetWatchReward(const UpgradeLevels& levels, engine::Random& random) const;
    BigNumber GetWatchReward(const UpgradeLevels& levels, const IntDraw& draw) const;
};

}  // namespace game
