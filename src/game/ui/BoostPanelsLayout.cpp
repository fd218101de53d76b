// Layouts of the boost sub-panel (offers, side buttons, double-income button, gauges) and of the
// thank-you panel. Each offer reads at a glance: a coloured badge with the boost's sign, what it
// does, for how long, and one big green WATCH button with the video's play sign.
#include <string>

#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Text.h"
#include "game/ui/BoostPanels.h"
#include "game/ui/FillTimeADSBuff.h"
#include "game/ui/PanelADS.h"
#include "game/ui/PanelADSDefault.h"
#include "game/ui/PanelThankWatchADS.h"
#include "game/ui/PanelVeinConnector.h"
#include "game/ui/ProgressBar.h"
#include "game/ui/UIPanelAnimOpenAndClose.h"
#include "game/ui/Widgets.h"

namespace game::ui {
namespace {

constexpr float kW = 1080.0f, kH = 1920.0f;
// The boosts' colours: each boost keeps its colour on its offer, side button and gauge.
constexpr engine::Color kAutoClick = engine::Color::FromRGB(0x7FD6F2);
constexpr engine::Color kDouble = engine::Color::FromRGB(0xFFC94A);
constexpr engine::Color kExtra = engine::Color::FromRGB(0xFF8A3D);
constexpr engine::Color kCapsule = engine::Color::FromRGB(0xFFC94A);
constexpr engine::Color kDoping = engine::Color::FromRGB(0xE04BD0);
constexpr engine::Color kNoVirus = engine::Color::FromRGB(0x4CC46A);

std::string Duration(float seconds) {
  const int s = static_cast<int>(seconds + 0.5f);
  if (s >= 60 && s % 60 == 0) return std::to_string(s / 60) + " min";
  return std::to_string(s) + " s";
}

// A round badge with the boost's sign.
engine::Node& Badge(engine::Node& parent, const std::string& name, Box box, engine::Color color,
                    const std::string& sign, float fontSize) {
  engine::Image& disc = Dot(parent, name, box, color);
  disc.outlineWidth = 6.0f;
  disc.outlineColor = engine::Lerp(color, engine::Color::Black(), 0.4f);
  disc.raycastTarget = false;
  if (sign.ends_with(".svg")) {
    // The boost's picture, a little inside the disc.
    engine::Image& picture = Panel(disc.node(), "picture", {0, 0, box.w * 0.72f, box.h * 0.72f}, engine::Color::White(), 0.0f);
    picture.sprite = engine::PictureSprite(sign);
    picture.raycastTarget = false;
  } else {
    Label(disc.node(), "sign", {0, 0, box.w, box.h}, sign, fontSize, color::Backdrop, true);
  }
  return disc.node();
}

struct OfferLook {
  const char* node;
  WatchVideoRewardType type;
  engine::Color color;
  const char* sign;
  const char* title;
  std::string what;
  std::string duration;
  bool decline;
  bool countdown;
};

PanelADSDefault& MakeOffer(engine::Node& parent, const OfferLook& look) {
  engine::Node& root = Place(parent, look.node, {0, 0, kW, kH});
  engine::Image& dim = Panel(root, "dim", {0, 0, kW, kH}, color::Shade, 0.0f);
  SetRaycastTarget(dim, true);
  engine::Image& card = Panel(root, "card", {0, -90, 860, 1040}, color::Panel, 56.0f);
  card.outlineWidth = 8.0f;
  card.outlineColor = look.color;
  engine::Node& c = card.node();
  Panel(c, "ribbon", {0, -520 + 70, 860, 140}, look.color.WithAlpha(0.22f), 56.0f).raycastTarget = false;
  Label(c, "title", {0, -520 + 70, 800, 100}, look.title, 66.0f, look.color, true);
  Badge(c, "badge", {0, -230, 250, 250}, look.color, look.sign, 110.0f);
  PanelADSDefault& offer = root.AddComponent<PanelADSDefault>();
  offer.type = look.type;
  offer.txtDes = &Label(c, "txtDes", {0, -30, 780, 130}, look.what, 46.0f, color::Text, true);
  engine::Image& chip = Panel(c, "duration", {0, 90, 420, 80}, color::PanelLight, 40.0f);
  chip.raycastTarget = false;
  Label(chip.node(), "text", {0, 0, 400, 70}, look.duration, 40.0f, look.color, true);
  if (look.countdown) {
    offer.progressBar = &MakeProgressBar(c, "progressBar", {0, 170, 640, 26}, look.color);
    offer.progressBar->ChangeFill(1.0f);
  }
  // The buttons sit directly under the offer, so a script names them "OfferAutoClick/btnWatchADS".
  offer.btnWatchADS = &MakeButton(root, "btnWatchADS", {0, 290 - 90, 600, 150}, "", color::Green, 56.0f);
  Label(offer.btnWatchADS->node(), "play", {-210, 0, 90, 90}, "\u25B6", 64.0f, color::Text, true);
  Label(offer.btnWatchADS->node(), "label", {40, 0, 420, 120}, "WATCH AD", 60.0f, color::Text, true);
  if (look.decline)
    offer.btnNoThanks = &MakeButton(root, "btnNoThanks", {0, 440 - 90, 420, 90}, "No, thanks", color::PanelLight, 40.0f);
  root.SetActive(false);
  return offer;
}

engine::Button& MakeSideButton(engine::Node& parent, const std::string& name, Box box, engine::Color color,
                               const std::string& sign, const std::string& caption) {
  engine::Button& button = MakeButton(parent, name, box, "", color, 40.0f);
  engine::Image& picture = Panel(button.node(), "picture", {0, -18, 84, 84}, engine::Color::White(), 0.0f);
  picture.sprite = engine::PictureSprite(sign);
  picture.raycastTarget = false;
  Label(button.node(), "caption", {0, 48, box.w, 40}, caption, 28.0f, color::Backdrop, true);
  // The video's play sign, so the button reads as "watch for this".
  Badge(button.node(), "play", {box.w / 2 - 14, -box.h / 2 + 14, 54, 54}, color::Green, "\u25B6", 26.0f);
  button.node().SetActive(false);
  return button;
}

// A round gauge: the boost's colour fills the ring by the time left, its sign sits in the middle
// and the seconds under it.
FillTimeADSBuff& MakeGauge(engine::Node& parent, const std::string& name, Box box, engine::Color color,
                           const std::string& sign) {
  engine::Node& n = Place(parent, name, box);
  FillTimeADSBuff& gauge = n.AddComponent<FillTimeADSBuff>();
  const float d = box.w;
  Dot(n, "track", {0, -12, d, d}, color::Backdrop.WithAlpha(0.9f)).raycastTarget = false;
  engine::Image& fill = Dot(n, "imgFill", {0, -12, d - 8, d - 8}, color);
  fill.raycastTarget = false;
  fill.type = engine::ImageType::Filled;
  fill.fillMethod = engine::FillMethod::Radial360;
  fill.fillOrigin = static_cast<int>(engine::RadialOrigin::Top);
  fill.fillAmount = 1.0f;
  gauge.imgFill = &fill;
  Badge(n, "badge", {0, -12, d - 38, d - 38}, engine::Lerp(color, color::Backdrop, 0.25f), sign, 30.0f);
  gauge.txtTime = &Label(n, "txtTime", {0, d / 2 + 4, d + 40, 32}, "", 28.0f, color::Text, true);
  n.SetActive(false);
  return gauge;
}

}  // namespace

void BuildPanelADS(PanelVeinConnector& hud, const BoostDurations& d) {
  engine::Node& root = Place(hud.node(), "PanelADS", {0, 0, kW, kH});
  // Built inactive, so its components wake with their references in place.
  root.SetActive(false);
  PanelADS& panel = root.AddComponent<PanelADS>();

  // Left column: the double-income button with its time, then the side buttons.
  const float left = -kW / 2 + 90;
  panel.btnDoubleIncome = &MakeButton(root, "btnDoubleIncome", {left, -kH / 2 + 440, 170, 170}, "", kDouble, 40.0f);
  Label(panel.btnDoubleIncome->node(), "sign", {0, -18, 170, 100}, "x2", 80.0f, color::Backdrop, true);
  Label(panel.btnDoubleIncome->node(), "caption", {0, 52, 170, 40}, "INCOME", 28.0f, color::Backdrop, true);
  Badge(panel.btnDoubleIncome->node(), "play", {71, -71, 58, 58}, color::Green, "\u25B6", 28.0f);
  engine::Image& timeChip = Panel(root, "objTextTime", {left, -kH / 2 + 555, 160, 56}, color::Backdrop.WithAlpha(0.85f), 28.0f);
  timeChip.raycastTarget = false;
  panel.txtTimeDoubleIncomeRemain = &Label(timeChip.node(), "txtTimeDoubleIncomeRemain", {0, 0, 150, 50}, "", 34.0f, kDouble, true);
  panel.objTextTime = &timeChip.node();
  timeChip.node().SetActive(false);
  panel.buttonADS[0] = &MakeSideButton(root, "buttonADS0", {left, -kH / 2 + 680, 150, 150}, kAutoClick, kArtAutoClick, "AUTO");
  panel.buttonADS[1] = &MakeSideButton(root, "buttonADS1", {left, -kH / 2 + 850, 150, 150}, kExtra, kArtExtraIncome, "INCOME");
  panel.buttonADS[2] = &MakeSideButton(root, "buttonADS2", {left, -kH / 2 + 1020, 150, 150}, kNoVirus, kArtNoVirus, "NO VIRUS");

  // Right edge, under the mode buttons and clear of the organs: the gauges of what runs.
  const float right = kW / 2 - 60;
  const struct {
    engine::Color color;
    const char* sign;
  } gauges[5] = {{kAutoClick, kArtAutoClick}, {kDouble, kArtDoubleIncome}, {kExtra, kArtExtraIncome}, {kDoping, kArtDoping}, {kNoVirus, kArtNoVirus}};
  for (int i = 0; i < 5; ++i)
    panel.fillTimeADSBuffs[static_cast<size_t>(i)] =
        &MakeGauge(root, "fillTimeADSBuffs" + std::to_string(i), {right, -kH / 2 + 850 + 128.0f * static_cast<float>(i), 92, 124},
                   gauges[i].color, gauges[i].sign);

  // The offers, above everything else of the HUD.
  const std::string buff = "for " + Duration(d.buff);
  const OfferLook offers[6] = {
      {"OfferAutoClick", WatchVideoRewardType::AutoClick, kAutoClick, kArtAutoClick, "AUTO CLICK",
       "The heart pumps by itself,\nfast as your taps", buff, true, false},
      {"OfferDoubleIncome", WatchVideoRewardType::DoubleIncome, kDouble, kArtDoubleIncome, "DOUBLE INCOME",
       "All blood income x2,\neven after a restart", "for " + Duration(d.doubleIncome), true, false},
      {"OfferExtraIncome", WatchVideoRewardType::ExtraIncome, kExtra, kArtExtraIncome, "EXTRA INCOME", "All blood income x4", buff,
       true, false},
      {"OfferCapsuleIncome", WatchVideoRewardType::CapsuleIncome, kCapsule, kArtCapsuleIncome, "INCOME CAPSULE", "", "at once",
       true, false},
      {"OfferDoping", WatchVideoRewardType::Doping, kDoping, kArtDoping, "DOPING",
       "A burst of heartbeats,\nthe reservoir refills fast", buff, true, true},
      {"OfferNoVirus", WatchVideoRewardType::NoVirus, kNoVirus, kArtNoVirus, "NO VIRUS",
       "Every broken vein repaired,\nand none breaks", "for " + Duration(d.noVirus), true, false},
  };
  for (size_t i = 0; i < 6; ++i) panel.panelADSDefaults[i] = &MakeOffer(root, offers[i]);
  // The capsule shows its amount with the coin beside it.
  Coin(panel.panelADSDefaults[3]->txtDes->node(), "coin", {-260, 0, 80, 80});
  // The watch button waits a moment on the offers that open by themselves, so a tap meant for
  // the heart does not start a video.
  for (size_t i : {0u, 2u, 3u, 4u}) panel.panelADSDefaults[i]->delayActive = true;
  hud.panelADS = &panel;
  root.SetActive(true);
}

void BuildPanelThankWatchADS(engine::World&, engine::Node& root) {
  StretchFull(root);
  engine::Image& dim = Panel(root, "dim", {0, 0, kW, kH}, color::Shade, 0.0f);
  SetRaycastTarget(dim, true);
  engine::Node& content = Place(root, "content", {0, 0, kW, kH});
  engine::Image& card = Panel(content, "card", {0, -60, 820, 720}, color::Panel, 48.0f);
  card.outlineWidth = 8.0f;
  card.outlineColor = color::Gold;
  Label(card.node(), "title", {0, -250, 760, 90}, "Thanks for watching!", 62.0f, color::Gold, true);
  Label(card.node(), "body", {0, -150, 740, 70}, "A gift for your patience", 40.0f, color::TextDim);
  Coin(card.node(), "coin", {-150, 0, 150, 150});
  Label(card.node(), "amount", {70, 0, 300, 120}, "+1000", 80.0f, color::Gold, true);
  PanelThankWatchADS& panel = root.AddComponent<PanelThankWatchADS>();
  panel.btnClaim = &MakeButton(card.node(), "btnClaim", {0, 220, 440, 140}, "CLAIM", color::Green, 62.0f);
  UIPanelAnimOpenAndClose& anim = root.AddComponent<UIPanelAnimOpenAndClose>();
  anim.canvasGroup = &Group(content);
  anim.BGCanvasGroup = &Group(dim.node());
  anim.trsWrapPanel = &card.node();
}

}  // namespace game::ui
