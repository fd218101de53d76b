#pragma once
// Bounds of record fields that come from the configuration assets, for record::Range's
// `maxFrom`. Each gives nothing when its asset is absent, and the field's static bound applies.
#include <optional>

#include "game/save/RecordFormat.h"

namespace game::limits {

// The highest level of the four main-mode upgrades (the upgrade tables' levelMax).
std::optional<long long> UpgradeLevelMax(const record::Assets& assets);
// The highest dryer level (the length of the drying table) and the highest dryer id.
std::optional<long long> DryerLevelMax(const record::Assets& assets);
std::optional<long long> DryerIdMax(const record::Assets& assets);
// The most pieces any organ is cut into.
std::optional<long long> OrganPiecesMax(const record::Assets& assets);
// The most steps any tutorial has.
std::optional<long long> TutorialStepsMax(const record::Assets& assets);

}  // namespace game::limits
