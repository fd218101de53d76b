#pragma once
// The cheat panel of test builds: level buttons that jump straight to a player level, and buttons
// that grant currencies, switch ads off, repair every vein and complete organs. A block of small
// buttons in the bottom right corner opens it and hides the whole interface for clean screenshots. In any
// build but a cheat build it switches itself off as it is created.
#include <functional>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Button;
class Node;
class Text;
}  // namespace engine

namespace game {

class LevelCheatSlot;

class PanelCheatControl : public engine::Component {
 public:
  static constexpr const char* kName = "PanelCheatControl";

  int levelMax = 30;
  engine::Node* contentParents = nullptr;
  // The template of a level button: builds the n-th one under its parent.
  std::function<LevelCheatSlot&(engine::Node& parent, int n)> levelCheatSlot;
  std::vector<LevelCheatSlot*> levelCheatSlots;
  engine::Button* btnShowCheat = nullptr;
  engine::Button* btnHideCheat = nullptr;  // inside the open panel: the same toggle as btnShowCheat
  engine::Button* btnControllUI = nullptr;
  engine::Button* btnUIHandleMode = nullptr;
  engine::Button* btnNoAds = nullptr;
  engine::Button* btnAddBlood = nullptr;
  engine::Button* btnAddBone = nullptr;
  engine::Button* btnFixAllVein = nullptr;
  engine::Button* btnDoneOrgan = nullptr;
  engine::Button* btnProgressOrgan = nullptr;
  engine::Text* txtControllUIStatus = nullptr;
  engine::Node* objCheat = nullptr;
  // The interface the UI toggle hides; unset: the main canvas's panels, found when toggled.
  engine::Node* objMainPanel = nullptr;
  bool showCheat = false;
  bool onHandlePanelMode = false;
  bool allPanelTurnOn = true;

  void Awake() override;

  void OnChooseLevel(int level);
  void ToggleShowCheat();
  void ToggleControlUI();
  void ToggleUIHandleMode();
  void NoAds();
  void AddBlood();
  void AddBone();
  void FixAllVein();
  void DoneOrgan();
  void ProgressOrgan();

 private:
  void ShowMainPanels(bool show);
  std::vector<engine::Node*> hiddenPanels_;
};

// Builds the panel (and the two HUD cheat buttons) on the canvas, drawn above the game's panels.
PanelCheatControl& CreateCheatPanel(engine::World& world, engine::Node& canvas);

}  // namespace game
