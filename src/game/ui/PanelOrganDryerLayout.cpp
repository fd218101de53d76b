// The organ dryer panel: a top bar with the blood coin, the mode's name and the way back, a line
// at the bottom saying what to do, and the floating widgets of each heater. The widgets follow
// their heater; a purchase widget sits under its heater, a status widget over it.
#include <memory>
#include <string>

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/dryer/DryerPrefabs.h"
#include "game/dryer/DryerScene.h"
#include "game/ui/BannerRoom.h"
#include "game/ui/PanelOrganDryer.h"
#include "game/ui/UIDryerPruchase.h"
#include "game/ui/UIDryerStatus.h"
#include "game/ui/Widgets.h"

namespace game::ui {

namespace {

constexpr float kW = 1080.0f, kH = 1920.0f;

engine::SpritePtr Face(const char* name, engine::Color fill) {
  auto sprite = std::make_shared<engine::Sprite>();
  sprite->name = name;
  sprite->shapes.push_back(engine::ShapePrimitive::RoundedRect({0, 0}, {1.0f, 1.0f}, 0.22f, fill));
  sprite->shapes.push_back(engine::ShapePrimitive::RoundedRect({0, 0.2f}, {0.86f, 0.18f}, 0.09f, engine::Color(1, 1, 1, 0.16f)));
  return sprite;
}

UIDryerPruchase& MakePurchase(engine::Node& root, int index) {
  engine::Node& n = Place(root, "UIDryerPruchase" + std::to_string(index), {0, 0, 320, 150});
  UIDryerPruchase& w = n.AddComponent<UIDryerPruchase>();
  w.border = {340.0f, 180.0f};
  // The veil over a heater not bought yet.
  engine::Image& veil = Panel(n, "blocker", {0, -190, 300, 250}, color::Backdrop.WithAlpha(0.35f), 30.0f);
  veil.raycastTarget = false;
  w.blocker = &veil.node();

  engine::Button& button = MakeButton(n, "purchaseBtn", {0, 0, 300, 132}, "", color::Green, 40.0f);
  w.purchaseBtn = &button;
  w.btnImg = button.node().GetComponent<engine::Image>();
  w.priceTxt = &Label(button.node(), "priceTxt", {0, -30, 280, 50}, "UNLOCK", 40.0f, color::Text, true);
  engine::Node& coin = Coin(button.node(), "iconImg", {-80, 30, 44, 44});
  w.iconImg = &coin;
  w.firstpriceTxt = &Label(button.node(), "firstpriceTxt", {20, 30, 170, 50}, "", 42.0f, color::Text, true);

  // The video offer covers the button's face when the coin falls short.
  engine::Image& ads = Panel(button.node(), "purchaseByAdsObj", {0, 0, 300, 132}, engine::Color::FromRGB(0x7B3FC4), 28.0f);
  ads.raycastTarget = false;
  engine::Image& play = Dot(ads.node(), "playIcon", {-112, 0, 64, 64}, color::Text);
  play.raycastTarget = false;
  auto triangle = std::make_shared<engine::Sprite>();
  triangle->name = "play";
  triangle->shapes.push_back(engine::ShapePrimitive::Circle({0, 0}, 0.5f, color::Text));
  triangle->shapes.push_back(engine::ShapePrimitive::Polygon({{-0.14f, -0.22f}, {0.24f, 0.0f}, {-0.14f, 0.22f}},
                                                             engine::Color::FromRGB(0x7B3FC4)));
  play.sprite = triangle;
  w.adsValueTxt = &Label(ads.node(), "adsValueTxt", {34, 0, 216, 120}, "WATCH", 44.0f, color::Text, true);
  w.purchaseByAdsObj = &ads.node();
  ads.node().SetActive(false);
  // The price the video stands in for, on a tag under the button.
  engine::Image& tag = Panel(n, "prePriceTagObj", {0, 94, 200, 52}, color::Backdrop.WithAlpha(0.85f), 26.0f);
  tag.raycastTarget = false;
  w.prePriceTagObj = &tag.node();
  w.prePriceTxt = &Label(tag.node(), "prePriceTxt", {0, 0, 190, 48}, "", 36.0f, color::Gold, true);
  tag.node().SetActive(false);

  // The level badge at the heater's top corner.
  engine::Image& lv = Panel(n, "lvObj", {-120, -330, 120, 58}, color::Gold, 29.0f);
  lv.raycastTarget = false;
  w.lvObj = &lv.node();
  w.lvTxt = &Label(lv.node(), "lvTxt", {0, 0, 116, 54}, "Lv 1", 38.0f, color::BloodDark, true);

  w.purchaseSpr = Face("purchase", color::Green);
  w.upgradeSpr = Face("upgrade", color::Gold);
  w.inactiveSpr = Face("inactive", color::Disabled);
  w.purchaseIconSpr = CoinSprite();
  w.upgradeIconSpr = CoinSprite();
  return w;
}

UIDryerStatus& MakeStatus(engine::Node& root, int index) {
  engine::Node& n = Place(root, "UIDryerStatus" + std::to_string(index), {0, 0, 300, 120});
  UIDryerStatus& w = n.AddComponent<UIDryerStatus>();
  w.border = {300.0f, 140.0f};
  // Drying: a bar filling from cold blue to hot orange.
  engine::Image& track = Panel(n, "loadingObj", {0, 0, 260, 44}, color::Backdrop.WithAlpha(0.9f), 22.0f);
  track.raycastTarget = false;
  w.loadingFill = &FillBar(track.node(), "loadingFill", {0, 0, 248, 32}, engine::Color::FromRGB(0xFF8A3D));
  w.loadingFill->raycastTarget = false;
  w.loadingObj = &track.node();
  track.node().SetActive(false);
  // Done: a green badge.
  engine::Image& done = Panel(n, "doneObj", {0, 0, 240, 70}, color::Green, 35.0f);
  done.raycastTarget = false;
  Label(done.node(), "label", {0, 0, 230, 64}, "DRIED!", 44.0f, color::Text, true);
  w.doneObj = &done.node();
  done.node().SetActive(false);
  // The first lesson's hint to collect.
  engine::Text& hint = Label(n, "tutorialCollect", {0, -70, 420, 56}, "Tap the heater to collect!", 38.0f, color::Gold, true);
  w.tutorialCollect = &hint.node();
  hint.node().SetActive(false);
  // The collected organ's icon.
  engine::Node& rest = Place(n, "organShowingTrs", {0, 0, 1, 1});
  w.organShowingTrs = &rest;
  engine::Node& icon = Place(n, "organShowingObj", {0, 0, 150, 150});
  w.organShowingImg = &Icon(icon, "organShowingImg", {0, 0, 150, 150}, nullptr);
  w.organShowingObj = &icon;
  icon.SetActive(false);
  return w;
}

}  // namespace

void BuildPanelOrganDryer(engine::World& /*world*/, engine::Node& root) {
  StretchFull(root);
  const DryerScene& scene = DryerScene::Shared();
  // The widgets first, so the bar and the blocker draw over a widget pushed against the top.
  engine::Node& widgets = Place(root, "widgets", {0, 0, kW, kH});
  std::vector<UIDryerStatus*> statuses;
  std::vector<UIDryerPruchase*> purchases;
  for (int i = 0; i < scene.dryers; ++i) {
    purchases.push_back(&MakePurchase(widgets, i));
    statuses.push_back(&MakeStatus(widgets, i));
  }

  engine::Image& bar = Panel(root, "top", {0, -kH / 2 + 120, kW - 40, 190}, color::Backdrop.WithAlpha(0.92f), 40.0f);
  Coin(bar.node(), "coinIcon", {-430, 0, 74, 74});
  engine::Text& money = Label(bar.node(), "moneyTxt", {-290, 0, 200, 80}, "0", 52.0f, color::Gold, true);
  Label(bar.node(), "title", {30, 0, 420, 80}, "ORGAN DRYER", 58.0f, color::Text, true);
  engine::Button& close = MakeButton(bar.node(), "closeBtn", {395, 0, 190, 120}, "BODY", color::Blood, 44.0f);
  // The way back is closed while the first drying lesson runs.
  engine::Image& blocker = Panel(close.node(), "blockerOBj", {0, 0, 200, 130}, color::Backdrop.WithAlpha(0.8f), 30.0f);
  Padlock(blocker.node(), "padlock", {0, 0, 70, 80}, color::Gold);
  blocker.node().SetActive(false);

  Label(root, "hint", {0, kH / 2 - 70, kW - 80, 60}, "Tap a plate: its piece goes on a free heater", 38.0f,
        color::TextDim, true)
      .node()
      .AddComponent<LiftOverBanner>();

  PanelOrganDryer& panel = root.AddComponent<PanelOrganDryer>();
  panel.moneyTxt = &money;
  panel.closeBtn = &close;
  panel.blockerOBj = &blocker.node();
  panel.uIDryerStatuses = statuses;
  panel.uIDryerPruchases = purchases;
  for (UIDryerStatus* s : statuses) s->panelOrganDryer = &panel;
}

}  // namespace game::ui
