// The HUD of the main mode as a prefab: the top bar (coin, level, settings), the heart's
// reservoir, the side-mode buttons, the four upgrade buttons, the drawing blocker, the warning,
// the completion pop-up and the effect pools.
#include "game/ui/UiPrefabs.h"

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIParticles.h"
#include "game/ui/BannerRoom.h"
#include "game/ui/BloodEffect.h"
#include "game/ui/ClickEffect.h"
#include "game/ui/FlyingEffect.h"
#include "game/ui/GameArt.h"
#include "game/ui/PanelVeinConnector.h"
#include "game/ui/PoolingEffect.h"
#include "game/ui/ProgressBar.h"
#include "game/ui/UIUpgradeButton.h"
#include "game/ui/Widgets.h"

namespace game::ui {

namespace {

constexpr float kW = 1080.0f, kH = 1920.0f;
// Canvas pixels from the top to the middle of the HUD's message line.
constexpr float kMessageLineY = 450.0f;

// One upgrade button: the bright face, its title and icon picture, the level, the price in a darker
// wrap with a blood drop, the MAX badge in the price's place, the video offer in the icon's, a
// hand hint above.
UIUpgradeButton& MakeUpgradeButton(engine::Node& parent, const std::string& name, Box box,
                                   BodyUpgradeType type, const char* picture) {
  engine::Button& button = MakeButton(parent, name, box, "", color::Blood, 40.0f);
  engine::Node& root = button.node();
  UIUpgradeButton& up = root.AddComponent<UIUpgradeButton>(type);
  up.mainBtn = &button;
  up.imgMainWrap = root.GetComponent<engine::Image>();
  const float top = -box.h / 2;
  up.txtTitle = &Label(root, "title", {0, top + 34, box.w - 20, 50}, "", 38.0f, color::Text, true);
  up.iconImg = &Panel(root, "icon", {0, top + 98, 78, 78}, color::Text, 39.0f);
  PictureIcon(up.iconImg->node(), "glyph", {0, 0, 60, 60}, picture);
  up.levelTxt = &Label(root, "level", {0, top + 160, box.w - 20, 40}, "LEVEL 0", 30.0f, color::Text);
  up.imgWrapMoney = &Panel(root, "money", {0, box.h / 2 - 46, box.w - 24, 68}, color::BloodDark, 24.0f);
  up.imgBloodIcon = &Dot(up.imgWrapMoney->node(), "drop", {-(box.w - 24) / 2 + 34, 0, 34, 34}, color::Gold);
  // One line always: "Full Slot" and the longest prices fit the strip beside the drop.
  up.priceTxt = &Label(up.imgWrapMoney->node(), "price", {18, 0, box.w - 76, 60}, "", 32.0f, color::Gold, true);
  up.priceTxt->wrap = false;
  engine::Image& max = Panel(root, "objMax", {0, box.h / 2 - 46, box.w - 24, 68}, color::GoldDark, 24.0f);
  Label(max.node(), "text", {0, 0, box.w - 24, 60}, "MAX", 40.0f, color::Text, true);
  up.objMax = &max.node();
  max.node().SetActive(false);
  // The video offer sits over the icon, inside the card: above the card it would cover the
  // organs at the bottom of the body. The title, the level and the price stay readable.
  engine::Node& ads = Place(root, "objAds", {0, top + 98, box.w - 16, 84});
  up.btnADS = &MakeButton(ads, "btnADS", {0, 0, box.w - 16, 84}, "", color::Green, 34.0f);
  Label(up.btnADS->node(), "play", {-(box.w - 16) / 2 + 40, 0, 50, 60}, "\u25B6", 34.0f, color::Text, true);
  up.txtLevelAdd = &Label(up.btnADS->node(), "txtLevelAdd", {22, 0, box.w - 100, 70}, "+1", 40.0f, color::Text, true);
  up.objAds = &ads;
  ads.SetActive(false);
  // The hand hint points down at the card from above it, clear of the price.
  engine::Node& hand = Place(root, "objTutorial", {0, top - 74, 120, 120});
  Label(hand, "hand", {0, 0, 120, 120}, "\u261F", 96.0f, color::Text, true);
  up.objTutorial = &hand;
  hand.SetActive(false);
  // The card greys itself (its colours follow whether it can be bought), so the engine's
  // disabled tint is not laid over it: that would also grey the video offer inside it, which is
  // exactly what can still be pressed.
  button.disabledColor = engine::Color::White();
  return up;
}

engine::Node& MakeCoinCounter(engine::Node& parent, PanelVeinConnector& hud) {
  engine::Image& wrap = Panel(parent, "coinCounter", {-300, 0, 420, 110}, color::Panel, 55.0f);
  engine::Node& coin = Coin(wrap.node(), "coinIcon", {-160, 0, 86, 86});
  hud.pointCoinGo = &coin;
  hud.animCoin = &wrap.node();
  hud.txtBloodCoin = &Label(wrap.node(), "txtBloodCoin", {50, 0, 280, 90}, "0", 56.0f, color::Gold, true);
  hud.txtBloodCoin->hAlign = engine::TextHAlign::Left;
  return wrap.node();
}

void MakeEffects(engine::Node& root, PanelVeinConnector& hud) {
  engine::Node& effects = Place(root, "Effects", {0, 0, kW, kH});
  PoolingEffect& pools = effects.AddComponent<PoolingEffect>();
  pools.effectParents = &effects;
  pools.bloodEffects.templateFactory = [](engine::Node& parent) -> engine::Node& {
    engine::Node& n = Place(parent, "bloodEffect", {0, 0, 260, 80});
    BloodEffect& effect = n.AddComponent<BloodEffect>();
    effect.txtBloodAdded = &Label(n, "text", {0, 0, 260, 80}, "+0", 54.0f, color::Gold, true);
    return n;
  };
  pools.particleClicks.templateFactory = [](engine::Node& parent) -> engine::Node& {
    engine::Node& n = Place(parent, "clickEffect", {0, 0, 120, 120});
    Ring(n, "spark", {0, 0, 120, 120}, color::Text.WithAlpha(0.8f), 10.0f);
    n.AddComponent<ClickEffect>();
    return n;
  };
  pools.effectMerges.templateFactory = [](engine::Node& parent) -> engine::Node& {
    engine::Node& n = Place(parent, "mergeEffect", {0, 0, 200, 200});
    Ring(n, "burst", {0, 0, 200, 200}, color::Gold.WithAlpha(0.9f), 14.0f);
    n.AddComponent<ClickEffect>().timeDisable = 0.5f;
    return n;
  };
  pools.effectOrganMoves.templateFactory = [](engine::Node& parent) -> engine::Node& {
    engine::Node& n = Place(parent, "organMove", {0, 0, kW, kH});
    FlyingEffect& fly = n.AddComponent<FlyingEffect>();
    fly.particles = &n.AddComponent<engine::UIParticles>();
    fly.particles->count = 1;
    fly.particles->burstRadius = 0.0f;
    fly.particles->stagger = 0.0f;
    fly.particles->particleSize = 120.0f;
    fly.particles->flyTime = 0.7f;
    return n;
  };
  pools.effectCoins.templateFactory = [](engine::Node& parent) -> engine::Node& {
    engine::Node& n = Place(parent, "coinEffect", {0, 0, kW, kH});
    FlyingEffect& fly = n.AddComponent<FlyingEffect>();
    fly.particles = &n.AddComponent<engine::UIParticles>();
    fly.particles->count = 8;
    fly.particles->particleSize = 60.0f;
    fly.particles->sprite = CoinSprite();
    return n;
  };
  hud.poolingEffect = &pools;
}

}  // namespace

void BuildPanelVeinConnector(engine::World& world, engine::Node& root) {
  StretchFull(root);
  // The organ overlays live at the back of the HUD, so they hide with it in the side modes.
  Place(root, "BodyOverlay", {0, 0, kW, kH});
  PanelVeinConnector& hud = root.AddComponent<PanelVeinConnector>();
  // Components of a prefab wake once the whole tree is built, so the references set below are
  // in place when the HUD wires itself.

  // Top bar: coin on the left, level in the middle, settings on the right. It sits in a
  // full-screen safe area that a notch pushes down.
  engine::Node& safe = Place(root, "SafeArea", {0, 0, kW, kH});
  StretchFull(safe);
  hud.topRectBase = safe.GetComponent<engine::RectTransform>();
  engine::Node& top = Place(safe, "TopBar", {0, -kH / 2 + 110, kW, 220});
  PinToTop(top, kH);
  Panel(top, "shade", {0, -20, kW, 260}, color::Backdrop.WithAlpha(0.75f), 0.0f);
  MakeCoinCounter(top, hud);
  engine::Image& levelWrap = Panel(top, "level", {130, 0, 300, 110}, color::Panel, 55.0f);
  hud.txtLevel = &Label(levelWrap.node(), "txtLevel", {0, -14, 280, 60}, "LV.1", 46.0f, color::Text, true);
  engine::Image& expBack = Panel(levelWrap.node(), "expBack", {0, 32, 240, 18}, color::Backdrop, 9.0f);
  hud.imgLevelFill = &FillBar(expBack.node(), "imgLevelFill", {0, 0, 240, 18}, color::Ice);
  hud.btnSetting = &MakeButton(top, "btnSetting", {420, 0, 120, 120}, "", color::PanelLight, 70.0f);
  PictureIcon(hud.btnSetting->node(), "glyph", {0, 0, 76, 76}, art::kIconSettings);

  // The heart's reservoir under the top bar.
  engine::Node& reservoir = Place(safe, "Reservoir", {0, -kH / 2 + 270, 640, 70});
  PinToTop(reservoir, kH);
  Panel(reservoir, "back", {0, 0, 640, 70}, color::Panel, 35.0f);
  Label(reservoir, "caption", {-250, 0, 120, 60}, "\u2665", 48.0f, color::Blood, true);
  hud.progressBar = &MakeProgressBar(reservoir, "progressBar", {40, 0, 480, 30}, color::Blood);
  hud.txtBloodCountOnAdding =
      &Label(reservoir, "txtBloodCountOnAdding", {40, 0, 480, 60}, "0/0", 36.0f, color::Text, true);

  // Side modes on the right edge.
  engine::Node& modes = Place(safe, "Modes", {kW / 2 - 90, -kH / 2 + 520, 160, 520});
  PinToTop(modes, kH);
  hud.dryerBtn = &MakeButton(modes, "dryerBtn", {0, -170, 150, 150}, "", color::Ice, 36.0f);
  PictureIcon(hud.dryerBtn->node(), "glyph", {0, -18, 80, 80}, art::kIconDryer);
  Label(hud.dryerBtn->node(), "name", {0, 46, 150, 40}, "DRYER", 28.0f, color::Backdrop, true);
  hud.skeletonBtn = &MakeButton(modes, "skeletonBtn", {0, 0, 150, 150}, "", color::Text, 36.0f);
  PictureIcon(hud.skeletonBtn->node(), "glyph", {0, -18, 80, 80}, art::kIconBones);
  Label(hud.skeletonBtn->node(), "name", {0, 46, 150, 40}, "BONES", 28.0f, color::Backdrop, true);
  engine::Image& badge = Dot(hud.skeletonBtn->node(), "skeletonQuestNotify", {58, -58, 40, 40}, color::Blood);
  hud.skeletonQuestNotify = &badge.node();
  badge.node().SetActive(false);
  hud.muscleBtn = &MakeButton(modes, "muscleBtn", {0, 170, 150, 150}, "", color::Disabled, 36.0f);
  Padlock(hud.muscleBtn->node(), "glyph", {0, -18, 70, 70}, color::TextDim);
  Label(hud.muscleBtn->node(), "name", {0, 46, 150, 40}, "SOON", 28.0f, color::TextDim, true);
  // The notices share one line with the running-dry warning; they take turns on it. It sits low
  // enough to stay clear of the reservoir when a tall screen moves the top bar down.
  hud.txtDryerNotice = &Label(root, "txtDryerNotice", {0, -kH / 2 + kMessageLineY, 900, 70}, "", 40.0f, color::Ice, true);
  hud.txtDryerNotice->node().SetActive(false);

  // The four upgrades along the bottom, above the banner while one shows.
  engine::Node& upgrades = Place(root, "Upgrades", {0, kH / 2 - 150, kW, 270});
  upgrades.AddComponent<LiftOverBanner>();
  const float bw = 244.0f, bh = 262.0f, step = 262.0f;
  hud.uiUpgradeMerge = &MakeUpgradeButton(upgrades, "btnMerge", {-1.5f * step, 0, bw, bh}, BodyUpgradeType::Merge, art::kIconMerge);
  hud.uiUpgradeVein = &MakeUpgradeButton(upgrades, "btnAddVein", {-0.5f * step, 0, bw, bh}, BodyUpgradeType::Vein, art::kIconVein);
  hud.uiUpgradeBlood = &MakeUpgradeButton(upgrades, "btnBlood", {0.5f * step, 0, bw, bh}, BodyUpgradeType::Blood, art::kIconBlood);
  hud.uiUpgradeProfit = &MakeUpgradeButton(upgrades, "btnProfit", {1.5f * step, 0, bw, bh}, BodyUpgradeType::Profit, art::kIconProfit);
  hud.btnMerge = hud.uiUpgradeMerge->mainBtn;
  hud.btnAddVein = hud.uiUpgradeVein->mainBtn;
  hud.btnBlood = hud.uiUpgradeBlood->mainBtn;
  hud.btnProfit = hud.uiUpgradeProfit->mainBtn;

  // While a bought vein is drawn the buttons are covered; the hint says what to do.
  engine::Image& block = Panel(root, "objBlock", {0, kH / 2 - 160, kW, 320}, color::Shade, 0.0f);
  Label(block.node(), "hint", {0, -20, 1000, 140}, "Drag from the heart\nto a glowing organ", 50.0f, color::Text, true);
  SetRaycastTarget(block, true);
  block.node().AddComponent<LiftOverBanner>();
  hud.objBlock = &block.node();
  block.node().SetActive(false);
  engine::Node& hand = Place(root, "objHand", {60, 120, 160, 160});
  Label(hand, "hand", {0, 0, 160, 160}, "\u261D", 130.0f, color::Text, true);
  hud.objHand = &hand;
  hand.SetActive(false);

  // The empty-heart warning: a red frame and a line under the reservoir that names the way out
  // (a bigger heart), while the blood card below shows the hand.
  engine::Node& warning = Place(root, "warningEffect", {0, 0, kW, kH});
  Frame(warning, "frame", {0, 0, kW, kH}, color::Blood.WithAlpha(0.85f), 26.0f);
  // One line between the side buttons at every window size, on a dark strip so it reads over
  // the brain.
  Panel(warning, "textBack", {0, -kH / 2 + kMessageLineY, 700, 62}, color::Shade, 31.0f);
  Label(warning, "text", {0, -kH / 2 + kMessageLineY, 720, 70}, "Running dry! Buy BLOOD below", 38.0f, color::Blood, true);
  hud.warningEffect = &warning;
  warning.SetActive(false);

  MakeEffects(root, hud);

  // The completion pop-up, after the effects: nothing flies over it.
  engine::Image& shade = Panel(root, "completePopup", {0, 0, kW, kH}, color::Shade, 0.0f);
  SetRaycastTarget(shade, true);
  engine::Image& card = Panel(shade.node(), "card", {0, -60, 820, 560}, color::Panel, 48.0f);
  Label(card.node(), "title", {0, -180, 760, 90}, "Body complete!", 72.0f, color::Gold, true);
  Label(card.node(), "body", {0, -50, 720, 140}, "Every organ is full of blood.\nClaim your body.", 42.0f, color::Text);
  hud.claimCompleteBtn = &MakeButton(card.node(), "claimCompleteBtn", {0, 160, 420, 130}, "CLAIM", color::Green, 58.0f);
  hud.completePopup = &shade.node();
  shade.node().SetActive(false);

  (void)world;
}

}  // namespace game::ui
