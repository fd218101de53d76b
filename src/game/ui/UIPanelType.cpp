#include "game/ui/UIPanelType.h"

#include <array>
#include <utility>

namespace game {

namespace {
struct PanelEntry {
  UIPanelType type;
  std::string_view name;
  std::string_view path;
};

constexpr std::array<PanelEntry, 14> kPanels = {{
    {UIPanelType::PanelVeinConnector, "PanelVeinConnector", "UI/PanelVeinConnector"},
    {UIPanelType::PanelOrganDryer, "PanelOrganDryer", "UI/PanelOrganDryer"},
    {UIPanelType::PanelSkeletonConstructor, "PanelSkeletonConstructor", "UI/PanelSkeletonConstructor"},
    {UIPanelType::PanelMuscleConstructor, "PanelMuscleConstructor", ""},
    {UIPanelType::PanelHeartAttack, "PanelHeartAttack", "UI/PanelHeartAttack"},
    {UIPanelType::PanelMiniGameShooting, "PanelMiniGameShooting", "UI/PanelMiniGameShootViruss"},
    {UIPanelType::PanelVeinNeedFix, "PanelVeinNeedFix", "UI/PanelVeinNeedFix"},
    {UIPanelType::PanelSwitchMode, "PanelSwitchMode", "UI/PanelSwitchMode"},
    {UIPanelType::PanelPreProcess, "PanelPreProcess", "UI/PanelPreProcess"},
    {UIPanelType::PanelSetting, "PanelSetting", "UI/PanelSetting"},
    {UIPanelType::PanelNotify, "PanelNotify", "UI/PanelNotify"},
    {UIPanelType::PanelUnlockOrgan, "PanelUnlockOrgan", "UI/PanelUnlockOrgan"},
    {UIPanelType::PanelGameMouseVirus, "PanelGameMouseVirus", "UI/PanelGameMouseVirus"},
    {UIPanelType::PanelThankWatchADS, "PanelThankWatchADS", "UI/PanelThankWatchADS"},
}};

const PanelEntry* Find(UIPanelType type) {
  for (const PanelEntry& e : kPanels)
    if (e.type == type) return &e;
  return nullptr;
}
}  // namespace

std::string_view EnumName(UIPanelType type) {
  const PanelEntry* e = Find(type);
  return e != nullptr ? e->name : std::string_view{};
}

std::string_view ResourcePathOf(UIPanelType type) {
  const PanelEntry* e = Find(type);
  return e != nullptr ? e->path : std::string_view{};
}

}  // namespace game
