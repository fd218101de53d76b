#pragma once
// The skeleton constructor's authored configuration: how fast one tool of each level builds and
// what it earns per payout, and the quests with the bones they ask for and what they pay.
#include <optional>
#include <string>
#include <vector>

#include "game/foundation/BigNumber.h"

namespace game {

class ConfigNode;

struct BoneConstructToolInfo {
  int level = 1;
  float constructSpeed = 0.0f;  // build amount per second one active tool adds to its constructor
  BigNumber profit;             // skeleton currency per payout, before the profit upgrade
};

struct SkeletonQuest {
  int buildRequire = 0;  // bones this quest names
  BigNumber bonesReward;
};

struct SkeletonConstructDataConfig {
  // A quest bound past the last quest: more bones than any skeleton has.
  static constexpr int kBeyondQuests = 1000;

  float baseBoneConstructTime = 120.0f;  // kept for the editor; no rule reads it
  std::vector<BoneConstructToolInfo> boneConstructTools;
  std::vector<SkeletonQuest> skeletonQuests;

  // Reads and validates the asset; a fault throws AssetError naming the file and field.
  static SkeletonConstructDataConfig Load(const std::string& path);
  static SkeletonConstructDataConfig FromConfig(const ConfigNode& root);

  float GetConstructionSpeed(int level) const;
  BigNumber GetConstructionProfit(int level) const;
  std::optional<SkeletonQuest> GetSkeletonQuest(int questIndex) const;
  // Bones built at which quest q can be claimed, and where its progress bar starts.
  int GetBuildRequire(int questIndex) const;
  int GetLastBuildRequire(int questIndex) const;
};

}  // namespace game
