// Layouts of the small panels: settings, the no-video notice, the organ unlocked message, the
// pre-process animation, the loading screen and the debug console.
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/DebugConsole.h"
#include "game/ui/LoadingScreens.h"
#include "game/ui/PanelNotify.h"
#include "game/ui/PanelPreProcess.h"
#include "game/ui/PanelSetting.h"
#include "game/ui/PanelUnlockOrgan.h"
#include "game/ui/ProgressBar.h"
#include "game/ui/SwitchButton.h"
#include "game/ui/UIPanelAnimOpenAndClose.h"
#include "game/ui/UiPrefabs.h"
#include "game/ui/Widgets.h"

namespace game::ui {

namespace {

constexpr float kW = 1080.0f, kH = 1920.0f;

// A pop-up's dimmer and card, with the open animation wired to them.
engine::Node& PopupCard(engine::Node& root, Box card, const std::string& title) {
  StretchFull(root);
  engine::Image& dim = Panel(root, "dim", {0, 0, kW, kH}, color::Shade, 0.0f);
  SetRaycastTarget(dim, true);
  engine::Node& content = Place(root, "content", {0, 0, kW, kH});
  engine::Image& body = Panel(content, "card", card, color::Panel, 48.0f);
  Label(body.node(), "title", {0, -card.h / 2 + 80, card.w - 60, 90}, title, 64.0f, color::Text, true);
  UIPanelAnimOpenAndClose& anim = root.AddComponent<UIPanelAnimOpenAndClose>();
  anim.canvasGroup = &Group(content);
  anim.BGCanvasGroup = &Group(dim.node());
  anim.trsWrapPanel = &body.node();
  return body.node();
}

SwitchButton& MakeSwitch(engine::Node& parent, const std::string& name, Box box) {
  engine::Image& track = Panel(parent, name, box, color::Disabled, box.h / 2);
  SwitchButton& sw = track.node().AddComponent<SwitchButton>();
  sw.imgButton = &track;
  sw.pointDeactive = &Place(track.node(), "off", {-box.w / 2 + box.h / 2, 0, 1, 1});
  sw.pointActive = &Place(track.node(), "on", {box.w / 2 - box.h / 2, 0, 1, 1});
  engine::Image& knob = Dot(track.node(), "knob", {-box.w / 2 + box.h / 2, 0, box.h - 16, box.h - 16}, color::Text);
  sw.trsSwitch = &knob.node();
  return sw;
}

}  // namespace

void BuildPanelSetting(engine::World&, engine::Node& root) {
  engine::Node& card = PopupCard(root, {0, -40, 820, 760}, "Settings");
  PanelSetting& panel = root.AddComponent<PanelSetting>();
  const char* names[2] = {"Sound", "Vibration"};
  for (int i = 0; i < 2; ++i) {
    const float y = -110.0f + 190.0f * static_cast<float>(i);
    engine::Image& row = Panel(card, std::string("row") + names[i], {0, y, 720, 150}, color::PanelLight, 40.0f);
    // The whole row is the button, so the switch is easy to hit with a thumb; the name and the
    // switch are the button's own.
    engine::Button& press = MakeHitArea(row.node(), i == 0 ? "btnSound" : "btnVibration", {0, 0, 720, 150});
    Label(press.node(), "name", {-150, 0, 360, 80}, names[i], 52.0f, color::Text, true);
    SwitchButton& sw = MakeSwitch(press.node(), std::string("switch") + names[i], {200, 0, 200, 92});
    if (i == 0) {
      panel.btnSoundSwitch = &sw;
      panel.btnSound = &press;
    } else {
      panel.btnVibrationSwitch = &sw;
      panel.btnVibration = &press;
    }
  }
  panel.btnExit = &MakeButton(card, "btnExit", {0, 270, 420, 130}, "CLOSE", color::Blood, 54.0f);
}

void BuildPanelNotify(engine::World&, engine::Node& root) {
  StretchFull(root);
  PanelNotify& panel = root.AddComponent<PanelNotify>();
  // A pop-up like the others: what it pops over is shaded and cannot be pressed through it (an
  // organ's button would otherwise sit beside its OK).
  SetRaycastTarget(Panel(root, "dim", {0, 0, kW, kH}, color::Shade, 0.0f), true);
  engine::Image& popup = Panel(root, "popup", {0, -100, 780, 380}, color::Panel, 44.0f);
  Label(popup.node(), "title", {0, -110, 700, 80}, "No video right now", 56.0f, color::Gold, true);
  Label(popup.node(), "body", {0, -10, 700, 80}, "Please try again in a moment.", 40.0f, color::Text);
  panel.popup = &popup.node();
  panel.closeBtn = &MakeButton(popup.node(), "closeBtn", {0, 110, 300, 100}, "OK", color::Blood, 48.0f);
}

void BuildPanelUnlockOrgan(engine::World&, engine::Node& root) {
  engine::Node& card = PopupCard(root, {0, -40, 820, 820}, "New organ!");
  PanelUnlockOrgan& panel = root.AddComponent<PanelUnlockOrgan>();
  Dot(card, "glow", {0, -30, 380, 380}, color::Gold.WithAlpha(0.25f));
  panel.sprIcon = &Icon(card, "sprIcon", {0, -30, 300, 300}, nullptr);
  Label(card, "body", {0, 190, 740, 70}, "Send it blood to fill it up.", 42.0f, color::Text);
  panel.btnClose = &MakeButton(card, "btnClose", {0, 320, 420, 130}, "GREAT!", color::Green, 54.0f);
}

void BuildPanelPreProcess(engine::World&, engine::Node& root) {
  StretchFull(root);
  PanelPreProcess& panel = root.AddComponent<PanelPreProcess>();
  Panel(root, "back", {0, 0, kW, kH}, color::Backdrop, 0.0f);
  engine::Node& heart = Place(root, "heart", {0, -80, 320, 320});
  Label(heart, "glyph", {0, 0, 320, 320}, "\u2665", 300.0f, color::Blood, true);
  Label(root, "caption", {0, 200, 900, 80}, "Getting the blood flowing...", 48.0f, color::Text, true);
  panel.animator = &heart;
  heart.SetActive(false);
}

void BuildPanelLoadScene(engine::World&, engine::Node& root) {
  StretchFull(root);
  Panel(root, "back", {0, 0, kW, kH}, color::Backdrop, 0.0f);
  Label(root, "title", {0, -200, 900, 140}, "Heartflow", 120.0f, color::Blood, true);
  PanelLoadScene& panel = root.AddComponent<PanelLoadScene>();
  panel.progressBar = &MakeProgressBar(root, "progressBar", {0, 200, 700, 40}, color::Blood, color::Panel);
}

engine::Node& CreateDebugConsole(engine::Node& canvas) {
  engine::Node& root = Place(canvas, "DebugConsole", {0, 0, kW, kH});
  // Built inactive, so the console wakes with its references in place.
  root.SetActive(false);
  // Its own layer above every panel, also those loaded later.
  engine::Canvas& layer = root.AddComponent<engine::Canvas>();
  layer.overrideSorting = true;
  layer.sortingOrder = 1000;
  DebugConsole& console = root.AddComponent<DebugConsole>();
  console.btnToggle = &MakeButton(root, "btnDebugConsole", {-kW / 2 + 70, kH / 2 - 560, 110, 64}, "LOG",
                                  color::Backdrop.WithAlpha(0.8f), 30.0f);
  engine::Image& log = Panel(root, "log", {0, 80, kW - 40, 1100}, color::Backdrop.WithAlpha(0.88f), 20.0f);
  console.txtLines = &Label(log.node(), "lines", {0, 0, kW - 80, 1060}, "", 26.0f, color::Text);
  AlignTopLeft(*console.txtLines);
  console.objLog = &log.node();
  SetRaycastTarget(log, false);
  root.SetActive(true);
  return root;
}

}  // namespace game::ui
