#pragma once
// The first organ-drying lesson in the dryer mode: buy the first heater, put a piece on it and
// collect it once dried (the HUD's dryer button is the lesson's first step).
namespace game {

class OrganDryManager;
class PanelOrganDryer;

void PlaceDryerTutorial(OrganDryManager& manager, PanelOrganDryer& panel);

}  // namespace game
