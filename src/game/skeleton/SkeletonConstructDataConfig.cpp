#include "game/skeleton/SkeletonConstructDataConfig.h"

#include <set>

#include "game/foundation/ConfigReader.h"

namespace game {

namespace {

constexpr std::size_t kMostQuests = 200;
// The tool levels a merge reaches: 1 bought, 2 and 3 merged.
constexpr int kToolLevels = 3;
// Amounts are big numbers, but panels also read them as doubles; far above any reward.
constexpr double kMostAmount = 1e30;

int SumRequires(const std::vector<SkeletonQuest>& quests, int count) {
  int sum = 0;
  for (int i = 0; i < count && i < static_cast<int>(quests.size()); ++i) sum += quests[static_cast<size_t>(i)].buildRequire;
  return sum;
}

}  // namespace

SkeletonConstructDataConfig SkeletonConstructDataConfig::Load(const std::string& path) {
  return FromConfig(ConfigReader::Load(path).Root());
}

SkeletonConstructDataConfig SkeletonConstructDataConfig::FromConfig(const ConfigNode& root) {
  root.ExpectOnly({"baseBoneConstructTime", "boneConstructTools", "skeletonQuests"});
  SkeletonConstructDataConfig config;
  config.baseBoneConstructTime = root["baseBoneConstructTime"].Float(0.0f, 86400.0f);

  // Every level a tool can reach, once: a missing level would build at speed 0 and earn nothing.
  const ConfigNode tools = root["boneConstructTools"];
  tools.ExactSize(kToolLevels, "one entry per tool level 1, 2 and 3");
  std::set<int> seen;
  for (const ConfigNode& node : tools.Items()) {
    node.ExpectOnly({"level", "constructSpeed", "profit"});
    BoneConstructToolInfo info;
    info.level = node["level"].Int(1, kToolLevels);
    if (!seen.insert(info.level).second) node["level"].Fail("the level is configured twice");
    info.constructSpeed = node["constructSpeed"].Float(0.001f, 10000.0f);
    info.profit = BigNumber(node["profit"].Double(0.0, kMostAmount));
    config.boneConstructTools.push_back(info);
  }

  const ConfigNode quests = root["skeletonQuests"];
  quests.SizeBetween(1, kMostQuests);
  int total = 0;
  for (const ConfigNode& node : quests.Items()) {
    node.ExpectOnly({"buildRequire", "bonesReward"});
    SkeletonQuest quest;
    // Every quest asks for at least one bone more, or two quests would share a threshold.
    quest.buildRequire = node["buildRequire"].Int(1, kBeyondQuests);
    total += quest.buildRequire;
    if (total >= kBeyondQuests)
      node["buildRequire"].Fail("the quests together ask for " + std::to_string(total) + " bones; they must stay below " +
                                std::to_string(kBeyondQuests));
    quest.bonesReward = BigNumber(node["bonesReward"].Double(0.0, kMostAmount));
    config.skeletonQuests.push_back(quest);
  }
  return config;
}

float SkeletonConstructDataConfig::GetConstructionSpeed(int level) const {
  for (const BoneConstructToolInfo& info : boneConstructTools)
    if (info.level == level) return info.constructSpeed;
  return 0.0f;
}

BigNumber SkeletonConstructDataConfig::GetConstructionProfit(int level) const {
  for (const BoneConstructToolInfo& info : boneConstructTools)
    if (info.level == level) return info.profit;
  return BigNumber(0);
}

std::optional<SkeletonQuest> SkeletonConstructDataConfig::GetSkeletonQuest(int questIndex) const {
  if (questIndex < 0 || questIndex >= static_cast<int>(skeletonQuests.size())) return std::nullopt;
  return skeletonQuests[static_cast<size_t>(questIndex)];
}

int SkeletonConstructDataConfig::GetBuildRequire(int questIndex) const {
  if (questIndex >= static_cast<int>(skeletonQuests.size())) return kBeyondQuests;
  if (questIndex <= 0) return 0;
  return SumRequires(skeletonQuests, questIndex);
}

int SkeletonConstructDataConfig::GetLastBuildRequire(int questIndex) const {
  if (questIndex == 0) return 0;
  if (questIndex >= static_cast<int>(skeletonQuests.size())) return kBeyondQuests;
  if (questIndex == 1) return 0;
  return SumRequires(skeletonQuests, questIndex - 1);
}

}  // namespace game
