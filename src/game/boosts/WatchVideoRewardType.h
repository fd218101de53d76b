#pragma once
// The rewarded-video placements. A value's name is the placement text handed to the ads facade
// and to analytics.
#include <string_view>

namespace game {

enum class WatchVideoRewardType {
  NONE = 0,
  CapsuleIncome = 1,
  ExtraIncome = 2,
  Doping = 3,
  SkeletonPriter = 4,
  AutoClick = 5,
  UpdateVein = 6,
  UpdateMerge = 7,
  UpdateInCome = 8,
  UpdateBlood = 9,
  UpgradeHeater = 10,
  DoubleIncome = 11,
  UpdateSkeletonPrinter = 12,
  UpdateSkeletonMerge = 13,
  UpdateSkeletonSpeed = 14,
  UpdateSkeletonProfit = 15,
  NoVirus = 16,
};

std::string_view EnumName(WatchVideoRewardType type);

}  // namespace game
