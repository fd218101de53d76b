/*
 * Derives upper bounds for stored fields from the tables that record::Assets points to, reading
 * them afresh on each call and keeping no state. An absent table and an empty list are different
 * cases: only the first gives nullopt.
 */
#include "game/save/RecordLimits.h"

#include <algorithm>

#include "game/dryer/OrganDataConfig.h"
#include "game/foundation/UpgradeDataConfig.h"
#include "game/tutorial/TutorialDataConfig.h"

namespace game::limits {

std::optional<long long> UpgradeLevelMax(const record::Assets& assets) {
  if (assets.upgrades == nullptr) return std::nullopt;
  return assets.upgrades->levelMax;
}

std::optional<long long> DryerLevelMax(const record::Assets& assets) {
  if (assets.organs == nullptr) return std::nullopt;
  // The bound is the length itself, not the last index: 5 entries give 5.
  return static_cast<long long>(assets.organs->dryTimeByLevel.size());
}

std::optional<long long> DryerIdMax(const record::Assets& assets) {
  if (assets.organs == nullptr) return std::nullopt;
  // Here the last index is the bound: 5 entries give 4. The cast to a signed type precedes the
  // subtraction, so an empty list gives -1.
  return static_cast<long long>(assets.organs->dryerInfos.size()) - 1;
}

std::optional<long long> OrganPiecesMax(const record::Assets& assets) {
  if (assets.organs == nullptr) return std::nullopt;
  // Starting from 0 makes an empty list give 0; amounts of 3, 7 and 5 give 7.
  long long most = 0;
  for (const OrganInfo& info : assets.organs->organInfos) most = std::max<long long>(most, info.pieceAmount);
  return most;
}

std::optional<long long> TutorialStepsMax(const record::Assets& assets) {
  if (assets.tutorials == nullptr) return std::nullopt;
  long long most = 0;
  for (const TutorialInfo& info : assets.tutorials->tutorialInfos) most = std::max<long long>(most, info.stepAmount);
  return most;
}

}  // namespace game::limits
