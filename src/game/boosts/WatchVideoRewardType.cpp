#include "game/boosts/WatchVideoRewardType.h"

#include <array>

namespace game {

std::string_view EnumName(WatchVideoRewardType type) {
  static constexpr std::array<std::string_view, 17> kNames = {
      "NONE",        "CapsuleIncome", "ExtraIncome",  "Doping",       "SkeletonPriter",
      "AutoClick",   "UpdateVein",    "UpdateMerge",  "UpdateInCome", "UpdateBlood",
      "UpgradeHeater", "DoubleIncome", "UpdateSkeletonPrinter", "UpdateSkeletonMerge",
      "UpdateSkeletonSpeed", "UpdateSkeletonProfit", "NoVirus"};
  const auto i = static_cast<size_t>(type);
  return i < kNames.size() ? kNames[i] : std::string_view{};
}

}  // namespace game
