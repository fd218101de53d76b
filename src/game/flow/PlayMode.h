#pragma once
// The play modes. The numbers are the ones the game has always used; the names key analytics and
// the camera framings asset.
#include <array>
#include <optional>
#include <string_view>

namespace game {

enum class PlayMode {
  VeinConnector = 0,        // the main circulation mode
  OrganDryer = 1,
  SkeletonConstructor = 2,
  MuscleConstructor = 3,    // nothing switches to it; a switch to it does nothing mode-specific
  HeartAttack = 4,
  MiniGameShooting = 5,     // vein repair: one of the two virus games, drawn at random
};

inline constexpr std::array<PlayMode, 6> kPlayModes = {
    PlayMode::VeinConnector, PlayMode::OrganDryer, PlayMode::SkeletonConstructor,
    PlayMode::MuscleConstructor, PlayMode::HeartAttack, PlayMode::MiniGameShooting};

// The member's name text ("OrganDryer"); empty for a value outside the enumeration.
std::string_view EnumName(PlayMode mode);
std::optional<PlayMode> PlayModeFromName(std::string_view name);

}  // namespace game
