#pragma once
// Layouts of the boost offers (inside the HUD) and of the thank-you panel shown after an
// interstitial.
namespace engine {
class World;
class Node;
}  // namespace engine

namespace game {

class PanelVeinConnector;

// The boosts' pictures.
inline constexpr const char* kArtAutoClick = "art/ads/auto_click.svg";
inline constexpr const char* kArtDoubleIncome = "art/ads/double_income.svg";
inline constexpr const char* kArtExtraIncome = "art/ads/extra_income.svg";
inline constexpr const char* kArtCapsuleIncome = "art/ads/capsule_income.svg";
inline constexpr const char* kArtDoping = "art/ads/doping.svg";
inline constexpr const char* kArtNoVirus = "art/ads/no_virus.svg";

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
