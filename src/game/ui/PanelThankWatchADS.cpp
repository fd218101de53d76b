#include "game/ui/PanelThankWatchADS.h"

#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "game/ui/PanelVeinConnector.h"
#include "game/ui/UIManager.h"
#include "game/ui/Widgets.h"

namespace game {

void PanelThankWatchADS::Awake() {
  ui::OnClick(btnClaim, [this] { Claim(); });
  UIPanel::Awake();
  if (engine::Node* hud = UIManager::Instance().GetPanel(UIPanelType::PanelVeinConnector))
    panelVeinConnector = hud->GetComponent<PanelVeinConnector>();
}

void PanelThankWatchADS::OnEnable() { node().SetAsLastSibling(); }

void PanelThankWatchADS::Claim() {
  if (panelVeinConnector != nullptr && btnClaim != nullptr)
    panelVeinConnector->SpawnCoinEffect(ui::CanvasPointOf(btnClaim->node()));
  UIManager::Instance().ClosePanelThankWatchAds();
}

}  // namespace game
