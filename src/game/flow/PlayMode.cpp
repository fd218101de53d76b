#include "game/flow/PlayMode.h"

namespace game {

std::string_view EnumName(PlayMode mode) {
  switch (mode) {
    case PlayMode::VeinConnector: return "VeinConnector";
    case PlayMode::OrganDryer: return "OrganDryer";
    case PlayMode::SkeletonConstructor: return "SkeletonConstructor";
    case PlayMode::MuscleConstructor: return "MuscleConstructor";
    case PlayMode::HeartAttack: return "HeartAttack";
    case PlayMode::MiniGameShooting: return "MiniGameShooting";
  }
  return {};
}

std::optional<PlayMode> PlayModeFromName(std::string_view name) {
  for (PlayMode mode : kPlayModes)
    if (EnumName(mode) == name) return mode;
  return std::nullopt;
}

}  // namespace game
