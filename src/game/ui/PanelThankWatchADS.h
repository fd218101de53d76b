#pragma once
// Shown after every interstitial: thanks the player and hands over 1000 blood coin (credited when
// the panel is asked for); the claim button flies the coins to the counter and closes it.
#include "game/ui/UIPanel.h"

namespace engine {
class Button;
}

namespace game {

class PanelVeinConnector;

class PanelThankWatchADS : public UIPanel {
 public:
  static constexpr float kCoin = 1000.0f;

  PanelThankWatchADS() : UIPanel(UIPanelType::PanelThankWatchADS) {}

  engine::Button* btnClaim = nullptr;
  PanelVeinConnector* panelVeinConnector = nullptr;

  void Claim();

 protected:
  void Awake() override;
  void OnEnable() override;
};

}  // namespace game
