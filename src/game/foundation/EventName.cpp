#include "game/foundation/EventName.h"

#include <array>

namespace game {

namespace {

constexpr std::array<std::string_view, 19> kNames = {
    "BloodCoinChange",
    "LevelBloodCount",
    "AddBloodCountOnBodyPath",
    "AddBodyPath",
    "LevelUp",
    "ExpChange",
    "UpdateTutorial",
    "LaserEnergyChange",
    "RemoveFixVein",
    "ChangePlayModeToVeinConnect",
    "AddVein",
    "PieceDryDone",
    "SkeletonCurrentcyChange",
    "AddBloodOnAdding",
    "ConsumeBloodOnAdding",
    "TurnOffADSUpgradeOnOrgan",
    "OnDraw",
    "TurnOffAllADS",
    "AudioSettingChange",
};

}  // namespace

std::string_view EnumName(EventName name) {
    const auto index = static_cast<std::size_t>(name);
    return index < kNames.size() ? kNames[index] : std::string_view{};
}

std::optional<EventName> ParseEventName(std::string_view text) {
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        if (kNames[i] == text) return static_cast<EventName>(i);
    }
    return std::nullopt;
}

}  // namespace game
