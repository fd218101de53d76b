#include "game/ui/UiPrefabs.h"

#include "engine/core/Prefabs.h"
#include "game/ui/BoostPanels.h"

namespace game {

void RegisterUiPrefabs() {
  engine::Prefabs::Register("UI/PanelVeinConnector", ui::BuildPanelVeinConnector);
  engine::Prefabs::Register("UI/PanelSetting", ui::BuildPanelSetting);
  engine::Prefabs::Register("UI/PanelNotify", ui::BuildPanelNotify);
  engine::Prefabs::Register("UI/PanelUnlockOrgan", ui::BuildPanelUnlockOrgan);
  engine::Prefabs::Register("UI/PanelPreProcess", ui::BuildPanelPreProcess);
  engine::Prefabs::Register("UI/PanelLoadScene", ui::BuildPanelLoadScene);
  engine::Prefabs::Register("UI/PanelThankWatchADS", ui::BuildPanelThankWatchADS);
}

}  // namespace game
