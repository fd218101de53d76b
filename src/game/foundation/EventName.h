#pragma once

#include <optional>
#include <string_view>

namespace game {

// The game's own bus events. The bus keys events by the member's name text
// (EnumName), never by its number.
enum class EventName {
    BloodCoinChange = 0,
    LevelBloodCount = 1,
    AddBloodCountOnBodyPath = 2,
    AddBodyPath = 3,
    LevelUp = 4,
    ExpChange = 5,
    UpdateTutorial = 6,
    LaserEnergyChange = 7,
    RemoveFixVein = 8,
    ChangePlayModeToVeinConnect = 9,
    AddVein = 10,
    PieceDryDone = 11,
    SkeletonCurrentcyChange = 12,
    AddBloodOnAdding = 13,
    ConsumeBloodOnAdding = 14,
    TurnOffADSUpgradeOnOrgan = 15,
    OnDraw = 16,
    TurnOffAllADS = 17,
    AudioSettingChange = 18,
};

// The member's name text ("LevelUp"); empty for a value outside the enumeration.
std::string_view EnumName(EventName name);

// The member named by text, if any.
std::optional<EventName> ParseEventName(std::string_view text);

}  // namespace game
