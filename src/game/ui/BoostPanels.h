#pragma once
// Layouts of the boost offers (inside the HUD) and of the thank-you panel shown after an
// interstitial.
namespace engine {
class World;
class Node;
}  // namespace engine

namespace game {

class PanelVeinConnector;

namespace ui {

// What the offers tell the player about their boosts, seconds.
struct BoostDurations {
  float buff = 60.0f;          // auto click, extra income, doping
  float doubleIncome = 300.0f;
  float noVirus = 1800.0f;
};

// Builds the boost sub-panel into the HUD and sets the HUD's panelADS.
void BuildPanelADS(PanelVeinConnector& hud, const BoostDurations& durations);
// "UI/PanelThankWatchADS".
void BuildPanelThankWatchADS(engine::World& world, engine::Node& root);

}  // namespace ui
}  // namespace game
