#pragma once
// Every screen other than the body is a panel of one of these types. The numbers match the
// panel table; 8 is unused.
#include <optional>
#include <string_view>

namespace game {

enum class UIPanelType {
  PanelVeinConnector = 0,
  PanelOrganDryer = 1,
  PanelSkeletonConstructor = 2,
  PanelMuscleConstructor = 3,
  PanelHeartAttack = 4,
  PanelMiniGameShooting = 5,
  PanelVeinNeedFix = 6,
  PanelSwitchMode = 7,
  PanelPreProcess = 9,
  PanelSetting = 10,
  PanelNotify = 11,
  PanelUnlockOrgan = 12,
  PanelGameMouseVirus = 13,
  PanelThankWatchADS = 14,
};

std::string_view EnumName(UIPanelType type);
// The resource a panel of this type is loaded from; empty for a type without a panel.
std::string_view ResourcePathOf(UIPanelType type);

}  // namespace game
