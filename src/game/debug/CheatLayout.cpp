// The cheat panel's layout: a block of four small buttons in the bottom right corner, clear of
// the HUD, and the panel itself, a pop-up over the whole screen with the
// level grid above and the actions below, each a full-width labelled button.
#include <string>

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/debug/Cheat.h"
#include "game/debug/LevelCheatSlot.h"
#include "game/debug/PanelCheatControl.h"
#include "game/ui/Widgets.h"

namespace game {
namespace {

using namespace ui;
constexpr float kW = 1080.0f, kH = 1920.0f;

// The four buttons, two by two at the right edge above the upgrade cards and the banner,
// where neither the boost offers (left), the mode buttons (right, higher up) nor the organs reach.
Box StripBox(int index) {
  const float col = static_cast<float>(1 - index % 2), row = static_cast<float>(index / 2);
  return {kW / 2 - 85 - 150.0f * col, 315.0f + 105.0f * row, 140, 90};
}

}  // namespace

PanelCheatControl& CreateCheatPanel(engine::World&, engine::Node& canvas) {
  engine::Node& root = Place(canvas, PanelCheatControl::kName, {0, 0, kW, kH});
  root.SetActive(false);  // woken below, once wired
  StretchFull(root);
  // A layer of its own, over every panel the game opens later and over the debug console.
  engine::Canvas& layer = root.AddComponent<engine::Canvas>();
  layer.overrideSorting = true;
  layer.sortingOrder = 1001;
  PanelCheatControl& panel = root.AddComponent<PanelCheatControl>();

  panel.btnShowCheat = &MakeButton(root, "btnShowCheat", StripBox(0), "CHEAT", color::GoldDark, 36.0f);
  panel.btnControllUI = &MakeButton(root, "btnControllUI", StripBox(1), "UI", color::PanelLight, 36.0f);
  Cheat& hud = root.AddComponent<Cheat>();
  hud.playMode = PlayMode::VeinConnector;
  hud.cheatBtn = &MakeButton(root, "cheatBtn", StripBox(2), "+COIN", color::GoldDark, 30.0f);
  hud.noAdsBtn = &MakeButton(root, "noAdsBtn", StripBox(3), "NO AD", color::PanelLight, 30.0f);

  engine::Image& dim = Panel(root, "objCheat", {0, 0, kW, kH}, color::Shade, 0.0f);
  SetRaycastTarget(dim, true);
  panel.objCheat = &dim.node();
  engine::Image& card = Panel(dim.node(), "card", {0, 0, 1040, 1560}, color::Panel, 40.0f);
  Label(card.node(), "title", {0, -700, 900, 90}, "CHEATS", 60.0f, color::Gold, true);

  // Five columns of level buttons, 180 x 90 with 20 between.
  panel.levelMax = 30;
  panel.contentParents = &Place(card.node(), "contentParents", {0, -330, 980, 640});
  panel.levelCheatSlot = [](engine::Node& parent, int n) -> LevelCheatSlot& {
    const int col = (n - 1) % 5, row = (n - 1) / 5;
    const Box box{-400.0f + 200.0f * static_cast<float>(col), -275.0f + 110.0f * static_cast<float>(row), 180, 90};
    engine::Button& button = MakeButton(parent, "LevelCheatSlot" + std::to_string(n), box, "LEVEL", color::Blood, 34.0f);
    LevelCheatSlot& slot = button.node().AddComponent<LevelCheatSlot>();
    slot.btnChooseLevel = &button;
    slot.txtLevel = button.node().GetComponentInChildren<engine::Text>(true);
    return slot;
  };

  // The actions, two columns of 480 x 100.
  struct Action {
    const char* name;
    const char* label;
    engine::Button** field;
  };
  const Action actions[] = {
      {"btnAddBlood", "+1e30 BLOOD COIN", &panel.btnAddBlood},   {"btnAddBone", "+1e9 BONE COIN", &panel.btnAddBone},
      {"btnProgressOrgan", "FILL ALL ORGANS", &panel.btnProgressOrgan}, {"btnDoneOrgan", "DRY ORGAN NOW", &panel.btnDoneOrgan},
      {"btnFixAllVein", "FIX ALL VEINS", &panel.btnFixAllVein}, {"btnNoAds", "NO ADS", &panel.btnNoAds},
      {"btnUIHandleMode", "Control UI off", &panel.btnUIHandleMode}, {"btnHideCheat", "CLOSE", &panel.btnHideCheat},
  };
  for (int i = 0; i < 8; ++i) {
    const Box box{-250.0f + 500.0f * static_cast<float>(i % 2), 150.0f + 130.0f * static_cast<float>(i / 2), 480, 100};
    const bool close = i == 7;
    *actions[i].field = &MakeButton(card.node(), actions[i].name, box, actions[i].label,
                                    close ? color::Blood : color::PanelLight, 40.0f);
  }
  panel.txtControllUIStatus = panel.btnUIHandleMode->node().GetComponentInChildren<engine::Text>(true);
  Label(card.node(), "hint", {0, 700, 960, 60}, "\"Control UI\" hides the interface; UI at the left edge brings it back.",
        30.0f, color::TextDim);

  root.SetActive(true);
  return panel;
}

}  // namespace game
