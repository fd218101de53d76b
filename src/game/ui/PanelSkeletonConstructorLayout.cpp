// The skeleton panel: a top bar with the skeleton currency, the mode's name and the way back; the
// quest button with its notice and the bones built under the bar; the four upgrade buttons along
// the bottom, each with its video offer above it; the quest and completion pop-ups; and a payout
// text per tool slot that follows its tool.
#include <memory>
#include <string>

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/skeleton/SkeletonConstructManager.h"
#include "game/skeleton/SkeletonPrefabs.h"
#include "game/skeleton/SkeletonScene.h"
#include "game/ui/BannerRoom.h"
#include "game/ui/GameArt.h"
#include "game/ui/PanelSkeletonConstructor.h"
#include "game/ui/UIBoneAdded.h"
#include "game/ui/UIUpgradeBoneButton.h"
#include "game/ui/Widgets.h"

namespace game::ui {

namespace {

constexpr float kW = 1080.0f, kH = 1920.0f;
const engine::Color kVideo = engine::Color::FromRGB(0x7B3FC4);
const engine::Color kIvory = engine::Color::FromRGB(0xF4ECDC);

engine::SpritePtr Face(const char* name, engine::Color fill) {
  auto sprite = std::make_shared<engine::Sprite>();
  sprite->name = name;
  sprite->shapes.push_back(engine::ShapePrimitive::RoundedRect({0, 0}, {1.0f, 1.0f}, 0.18f, fill));
  sprite->shapes.push_back(engine::ShapePrimitive::RoundedRect({0, 0.3f}, {0.88f, 0.12f}, 0.06f, engine::Color(1, 1, 1, 0.14f)));
  return sprite;
}

engine::SpritePtr Flat(const char* name, engine::Color fill) {
  auto sprite = std::make_shared<engine::Sprite>();
  sprite->name = name;
  sprite->shapes.push_back(engine::ShapePrimitive::RoundedRect({0, 0}, {1.0f, 1.0f}, 0.3f, fill));
  return sprite;
}

struct UpgradeLook {
  BoneUpgradeType type;
  const char* node;
  const char* name;
  const char* icon;
};

UIUpgradeBoneButton& MakeUpgrade(engine::Node& row, const UpgradeLook& look, float x) {
  engine::Node& n = Place(row, look.node, {x, 0, 250, 330});
  UIUpgradeBoneButton& b = n.AddComponent<UIUpgradeBoneButton>();
  b.upgradeType = look.type;

  engine::Button& main = MakeButton(n, "mainBtn", {0, 40, 240, 250}, "", color::PanelLight, 36.0f);
  b.mainBtn = &main;
  b.bgImg = main.node().GetComponent<engine::Image>();
  engine::Image& frame = Panel(main.node(), "iconFrameImg", {0, -40, 130, 120}, color::Panel, 24.0f);
  frame.raycastTarget = false;
  b.iconFrameImg = &frame;
  engine::Node& icon = PictureIcon(frame.node(), "iconImg", {0, 0, 104, 104}, look.icon);
  b.iconImg = icon.GetComponent<engine::Image>();
  engine::Image& tag = Panel(main.node(), "nameTagImg", {0, -112, 200, 46}, color::Blood, 23.0f);
  tag.raycastTarget = false;
  b.nameTagImg = &tag;
  Label(tag.node(), "name", {0, 0, 196, 44}, look.name, 32.0f, color::Text, true);
  engine::Image& lvTag = Panel(main.node(), "levelTagImg", {0, 36, 170, 38}, color::Backdrop.WithAlpha(0.6f), 19.0f);
  lvTag.raycastTarget = false;
  b.levelTagImg = &lvTag;
  b.levelTxt = &Label(lvTag.node(), "levelTxt", {0, 0, 168, 36}, "LEVEL 0", 28.0f, color::TextDim, true);
  engine::Image& bar = Panel(main.node(), "priceBarImg", {0, 90, 220, 58}, color::Gold, 29.0f);
  bar.raycastTarget = false;
  b.priceBarImg = &bar;
  engine::Node& coin = PictureIcon(bar.node(), "curencyImg", {-78, 0, 46, 46}, "art/skeleton/bone_coin.svg");
  b.curencyImg = coin.GetComponent<engine::Image>();
  b.priceTxt = &Label(bar.node(), "priceTxt", {22, 0, 160, 54}, "0", 38.0f, color::BloodDark, true);

  // The video offer, above the button: shown only while the currency button is not pressable.
  engine::Button& ads = MakeButton(n, "watchAdsBtn", {0, -130, 230, 64}, "", kVideo, 30.0f);
  engine::Image& play = Dot(ads.node(), "playIcon", {-80, 0, 44, 44}, color::Text);
  play.raycastTarget = false;
  auto triangle = std::make_shared<engine::Sprite>();
  triangle->name = "play";
  triangle->shapes.push_back(engine::ShapePrimitive::Circle({0, 0}, 0.5f, color::Text));
  triangle->shapes.push_back(engine::ShapePrimitive::Polygon({{-0.14f, -0.22f}, {0.24f, 0.0f}, {-0.14f, 0.22f}}, kVideo));
  play.sprite = triangle;
  Label(ads.node(), "label", {26, 0, 160, 60}, "FREE", 34.0f, color::Text, true);
  b.watchAdsBtn = &ads;
  ads.node().SetActive(false);

  b.activeSpr = engine::PictureSprite(look.icon);
  auto dim = std::make_shared<engine::Sprite>(*b.activeSpr);
  b.deactiveSpr = dim;
  b.activepriceBarSpr = Flat("bar", color::Gold);
  b.deactivepriceBarSpr = Flat("barOff", color::Disabled);
  b.activepriceBGSpr = Face("bg", color::PanelLight);
  b.deactivepriceBGSpr = Face("bgOff", color::Panel);
  b.activepriceNameTagSpr = Flat("tag", color::Blood);
  b.deactivepriceMameTagSpr = Flat("tagOff", color::Disabled);
  b.activepriceLevelTagSpr = Flat("lv", color::Backdrop.WithAlpha(0.6f));
  b.deactivepriceLevelTagSpr = Flat("lvOff", color::Backdrop.WithAlpha(0.35f));
  b.activepriceCurencyTagSpr = engine::PictureSprite("art/skeleton/bone_coin.svg");
  b.deactivepriceCurencyTagSpr = b.activepriceCurencyTagSpr;
  return b;
}

UIBoneAdded& MakePayout(engine::Node& root, int index) {
  engine::Node& n = Place(root, "UIBoneAdded" + std::to_string(index), {0, 0, 200, 70});
  UIBoneAdded& w = n.AddComponent<UIBoneAdded>();
  w.border = {120.0f, 60.0f};
  w.offset = {0.0f, 0.45f, 0.0f};
  // Between the strip under the top bar and the upgrades at the bottom.
  w.top = kH / 2 - 320.0f;
  w.bottom = -kH / 2 + 420.0f;
  w.addedAmountTxt = &Label(n, "addedAmountTxt", {0, 0, 200, 66}, "+0", 46.0f, kIvory, true);
  n.SetActive(false);
  return w;
}

}  // namespace

void BuildPanelSkeletonConstructor(engine::World& /*world*/, engine::Node& root) {
  StretchFull(root);
  const SkeletonScene& scene = SkeletonScene::Shared();
  PanelSkeletonConstructor& panel = root.AddComponent<PanelSkeletonConstructor>();

  // The payout texts first, so every bar and pop-up draws over them.
  engine::Node& payouts = Place(root, "payouts", {0, 0, kW, kH});
  for (size_t i = 0; i < scene.toolSlots.size(); ++i) panel.uIBoneAddeds.push_back(&MakePayout(payouts, static_cast<int>(i)));

  engine::Image& bar = Panel(root, "top", {0, -kH / 2 + 120, kW - 40, 190}, color::Backdrop.WithAlpha(0.92f), 40.0f);
  PictureIcon(bar.node(), "currencyIcon", {-430, 0, 78, 78}, "art/skeleton/bone_coin.svg");
  panel.currencyTxt = &Label(bar.node(), "currencyTxt", {-290, 0, 200, 80}, "0", 52.0f, kIvory, true);
  Label(bar.node(), "title", {30, 0, 420, 80}, "SKELETON LAB", 56.0f, color::Text, true);
  panel.organBtn = &MakeButton(bar.node(), "organBtn", {395, 0, 190, 120}, "BODY", color::Blood, 44.0f);

  // The panel's body, shown once the camera has zoomed in.
  engine::Node& content = Place(root, "content", {0, 0, kW, kH});
  panel.content = &content;
  // A strip under the bar: the mode tabs (this mode, and the muscles that are not built yet) on
  // the left, the bones built and the quests with their notice on the right. The skeleton and
  // its tools keep the screen below it.
  constexpr float kStripY = -kH / 2 + 268;
  panel.skeletonBtn = &MakeButton(content, "skeletonBtn", {-435, kStripY, 190, 76}, "BONES", color::PanelLight, 32.0f);
  panel.muscleBtn = &MakeButton(content, "muscleBtn", {-235, kStripY, 190, 76}, "MUSCLES", color::Panel, 30.0f);
  Padlock(panel.muscleBtn->node(), "padlock", {80, -28, 30, 36}, color::TextDim);
  engine::Image& count = Panel(content, "boneCount", {235, kStripY, 190, 76}, color::Backdrop.WithAlpha(0.8f), 38.0f);
  count.raycastTarget = false;
  PictureIcon(count.node(), "icon", {-62, 0, 50, 50}, art::kIconBones);
  panel.boneCountTxt = &Label(count.node(), "boneCountTxt", {20, 0, 130, 64}, "0/0", 36.0f, kIvory, true);
  engine::Button& quest = MakeButton(content, "questBtn", {435, kStripY, 190, 76}, "QUESTS", color::Gold, 34.0f);
  if (engine::Text* t = quest.node().GetComponentInChildren<engine::Text>()) t->color = color::BloodDark;
  panel.questBtn = &quest;
  engine::Image& notice = Dot(quest.node(), "questNotifyObj", {88, -34, 42, 42}, color::Blood);
  notice.raycastTarget = false;
  Label(notice.node(), "mark", {0, 0, 40, 40}, "!", 30.0f, color::Text, true);
  panel.questNotifyObj = &notice.node();
  notice.node().SetActive(false);

  // The four upgrades along the bottom.
  engine::Node& row = Place(content, "upgrades", {0, kH / 2 - 230, kW, 340});
  // The row stands on the ad banner while one shows.
  row.AddComponent<LiftOverBanner>();
  const UpgradeLook looks[] = {
      {BoneUpgradeType::Tool, "UpgradeTool", "TOOL", "art/skeleton/icon_tool.svg"},
      {BoneUpgradeType::Speed, "UpgradeSpeed", "SPEED", "art/skeleton/icon_speed.svg"},
      {BoneUpgradeType::Profit, "UpgradeProfit", "PROFIT", "art/skeleton/icon_bone_profit.svg"},
      {BoneUpgradeType::Merge, "UpgradeMerge", "MERGE", "art/skeleton/icon_tool_merge.svg"},
  };
  for (int i = 0; i < 4; ++i) panel.upgradesBtns.push_back(&MakeUpgrade(row, looks[i], -393.0f + 262.0f * static_cast<float>(i)));

  // While the skeleton lesson runs the upgrades wait under a veil; the part over the tool button
  // lifts when the lesson asks for the first tool.
  engine::Image& veil = Panel(row, "blockerObj", {131, 40, 800, 270}, color::Backdrop.WithAlpha(0.82f), 30.0f);
  Label(veil.node(), "caption", {0, 0, 760, 120}, "The lab opens with its lesson", 40.0f, color::TextDim, true);
  panel.blockerObj = &veil.node();
  engine::Image& toolVeil = Panel(veil.node(), "toolBlockerObj", {-524, 0, 250, 270}, color::Backdrop.WithAlpha(0.82f), 30.0f);
  Padlock(toolVeil.node(), "padlock", {0, 0, 70, 80}, color::Gold);
  panel.toolBlockerObj = &toolVeil.node();
  veil.node().SetActive(false);

  // The quest pop-up, scaled between 0 and 1.
  engine::Node& popup = Place(content, "questPopup", {0, -80, kW, kH});
  Panel(popup, "shade", {0, 80, kW, kH}, color::Shade, 0.0f);
  engine::Image& card = Panel(popup, "card", {0, 0, 820, 640}, color::Panel, 44.0f);
  Label(card.node(), "title", {0, -250, 700, 80}, "QUEST", 60.0f, color::Gold, true);
  panel.questTargetTxt = &Label(card.node(), "questTargetTxt", {0, -140, 720, 80}, "Build 1 bones", 52.0f, color::Text, true);
  engine::Image& track = Panel(card.node(), "questProcess", {0, -40, 640, 50}, color::Backdrop, 25.0f);
  track.raycastTarget = false;
  engine::Image& fill = FillBar(card.node(), "questProcessFill", {0, -40, 628, 38}, color::Ice);
  fill.raycastTarget = false;
  panel.questProcessFill = &fill;
  engine::Image& reward = Panel(card.node(), "reward", {0, 70, 420, 90}, color::Backdrop.WithAlpha(0.8f), 45.0f);
  reward.raycastTarget = false;
  PictureIcon(reward.node(), "icon", {-150, 0, 70, 70}, "art/skeleton/bone_coin.svg");
  panel.questRewardTxt = &Label(reward.node(), "questRewardTxt", {40, 0, 300, 84}, "0", 52.0f, kIvory, true);
  panel.questRewardBtn = &MakeButton(card.node(), "questRewardBtn", {0, 210, 420, 120}, "CLAIM", color::Green, 52.0f);
  engine::Image& done = Panel(card.node(), "allQuestDoneObj", {0, 0, 820, 640}, color::Panel, 44.0f);
  Label(done.node(), "label", {0, -40, 720, 120}, "All quests done!", 60.0f, color::Gold, true);
  Label(done.node(), "sub", {0, 60, 720, 80}, "Finish the skeleton to end the chapter", 38.0f, color::TextDim, true);
  panel.allQuestDoneObj = &done.node();
  done.node().SetActive(false);
  // The close button stays over the all-done card.
  panel.questExitBtn = &MakeButton(card.node(), "questExitBtn", {350, -260, 96, 96}, "X", color::Blood, 48.0f);
  panel.questPopup = &popup;
  popup.localScale = glm::vec3(0.0f);
  popup.SetActive(false);

  // The completion pop-up.
  engine::Node& complete = Place(root, "completePopup", {0, 0, kW, kH});
  Panel(complete, "shade", {0, 0, kW, kH}, color::Shade, 0.0f);
  engine::Image& win = Panel(complete, "card", {0, -60, 820, 560}, color::Panel, 44.0f);
  PictureIcon(win.node(), "icon", {0, -150, 170, 170}, art::kIconBones);
  Label(win.node(), "title", {0, 0, 760, 90}, "SKELETON COMPLETE!", 58.0f, color::Gold, true);
  Label(win.node(), "sub", {0, 80, 760, 70}, "Every bone is built", 40.0f, color::TextDim, true);
  panel.claimCompleteBtn = &MakeButton(win.node(), "claimCompleteBtn", {0, 190, 420, 120}, "CLAIM", color::Green, 52.0f);
  panel.completePopup = &complete;
  complete.SetActive(false);
  content.SetActive(false);
}

}  // namespace game::ui
