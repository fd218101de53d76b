#include "game/dryer/OrganDataConfig.h"

#include "game/foundation/ConstantValue.h"

namespace game {

bool OrganDataConfig::IsMaxLevel(int level) const {
  return level >= static_cast<int>(dryTimeByLevel.size());
}

float OrganDataConfig::GetDryTimeByLevel(int level) const {
  if (level > static_cast<int>(dryTimeByLevel.size())) return kDryTimeBeyondTable;
  // Levels start at 1; a caller passing 0 or less gets the first entry rather than a bad index.
  if (level < 1) level = 1;
  return dryTimeByLevel[static_cast<size_t>(level - 1)];
}

BigNumber OrganDataConfig::GetUpgradePrice(int id, int level) const {
  if (id < 0 || id >= static_cast<int>(dryerInfos.size()) ||
      level > static_cast<int>(dryTimeByLevel.size()))
    return BigNumber(ConstantValue::VAL_MAX_EXCEED);
  const std::vector<BigNumber>& prices = dryerInfos[static_cast<size_t>(id)].price;
  if (level < 1 || level > static_cast<int>(prices.size()))
    return BigNumber(ConstantValue::VAL_MAX_EXCEED);
  return prices[static_cast<size_t>(level - 1)];
}

const OrganInfo* OrganDataConfig::GetOrganInfo(BodyPathType bodyPathType) const {
  for (const OrganInfo& info : organInfos)
    if (info.bodyPathType == bodyPathType) return &info;
  return nullptr;
}

const OrganCut* OrganDataConfig::GetOrganMesh(BodyPathType bodyPathType, int index) const {
  const OrganInfo* info = GetOrganInfo(bodyPathType);
  if (info == nullptr || info->organCuts.empty()) return nullptr;
  const int count = static_cast<int>(info->organCuts.size());
  const int wrapped = ((index % count) + count) % count;
  return &info->organCuts[static_cast<size_t>(wrapped)];
}

}  // namespace game
