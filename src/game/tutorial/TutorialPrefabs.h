#pragma once
// The tutorial's prefabs: its manager ("Prefabs/Manager/TutorialManager"), and the steps placed on
// the main mode's HUD, heart and organ overlays.
#include "engine/core/Component.h"

namespace game {

class PanelVeinConnector;

// Registers the manager and adds the tutorial steps to the HUD's prefab. The game's boot calls it
// once, after the interface's prefabs are registered.
void RegisterTutorialPrefabs();

// Lives on the HUD: puts the steps of the first tutorials on the blood and vein purchases, the
// heart and each organ's add-to-dryer button, each with its hint under the HUD (so hints hide
// with it in the side modes).
class HudTutorialPlacements : public engine::Component {
 public:
  PanelVeinConnector* hud = nullptr;

  // Places the steps whose places exist and have none yet.
  void Attach();

 protected:
  void Start() override { Attach(); }
  void OnEnable() override;

 private:
  bool started_ = false;
  bool heartDone_ = false;
  bool buttonsDone_ = false;
};

}  // namespace game
