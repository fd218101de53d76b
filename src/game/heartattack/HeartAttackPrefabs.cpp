// Layouts of the heart attack mode. The paddles stand in the world either side of the heart, in
// the heart attack camera's view; the panel lays a red alarm light over the screen, the progress
// and the beating heart icon at the top and the gauge and the big shock button at the bottom, so
// the heart itself stays in sight in the middle.
#include "game/heartattack/HeartAttackPrefabs.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Node.h"
#include "engine/core/Prefabs.h"
#include "engine/core/World.h"
#include "engine/render/ShapeRenderers.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/circulation/BodyScene.h"
#include "game/heartattack/HeartAttackManager.h"
#include "game/heartattack/PanelHeartAttack.h"
#include "game/heartattack/ShockStick.h"
#include "game/ui/BannerRoom.h"
#include "game/ui/Widgets.h"

namespace game {

namespace heartattack {

namespace {

constexpr float kW = 1080.0f, kH = 1920.0f;
// The paddles' rest and contact distances from the heart's centre, in world units.
constexpr float kPaddleRestX = 1.75f;
constexpr float kPaddleContactX = 1.05f;
constexpr int kPaddleOrder = 40;

const engine::Color kSteel = engine::Color::FromRGB(0xD5DAE1);
const engine::Color kSteelDark = engine::Color::FromRGB(0x8D96A3);
const engine::Color kHandle = engine::Color::FromRGB(0x2A2530);
const engine::Color kSpark = engine::Color::FromRGB(0xFFF27A);

engine::Node& MakePaddle(engine::Node& parent, const char* name, float side) {
  engine::Node& paddle = parent.CreateChild(name);
  paddle.localPosition = {side * kPaddleRestX, 0.15f, -0.1f};
  paddle.localEulerAngles = {0.0f, 0.0f, side * 12.0f};
  auto& shape = paddle.AddComponent<engine::ShapeRenderer>();
  shape.sortingOrder = kPaddleOrder;
  // Handle above the pad, the pad's rim and face, a bolt on the handle, a cable hanging off.
  shape.shapes.push_back(engine::ShapePrimitive::Polyline({{0.0f, 0.9f}, {side * 0.35f, 1.5f}, {side * 0.2f, 2.2f}}, 0.07f,
                                                          engine::Color::FromRGB(0xB71C2C)));
  shape.shapes.push_back(engine::ShapePrimitive::RoundedRect({0.0f, 0.55f}, {0.34f, 0.85f}, 0.14f, kHandle));
  shape.shapes.push_back(engine::ShapePrimitive::Polygon(
      {{0.03f, 0.82f}, {-0.08f, 0.56f}, {0.0f, 0.56f}, {-0.04f, 0.34f}, {0.09f, 0.62f}, {0.01f, 0.62f}}, kSpark));
  shape.shapes.push_back(engine::ShapePrimitive::RoundedRect({0.0f, 0.0f}, {0.95f, 0.42f}, 0.16f, kSteelDark));
  shape.shapes.push_back(engine::ShapePrimitive::RoundedRect({0.0f, 0.03f}, {0.85f, 0.32f}, 0.12f, kSteel));
  return paddle;
}

engine::Node& MakeSpark(engine::Node& parent) {
  engine::Node& spark = parent.CreateChild("shockEffect");
  spark.localPosition = {0.0f, 0.1f, -0.2f};
  auto& shape = spark.AddComponent<engine::ShapeRenderer>();
  shape.sortingOrder = kPaddleOrder + 1;
  shape.shapes.push_back(engine::ShapePrimitive::Circle({0, 0}, 1.2f, engine::Color(1.0f, 1.0f, 0.85f, 0.35f)));
  for (int i = 0; i < 8; ++i) {
    const float a = 0.785f * static_cast<float>(i);
    const glm::vec2 dir{std::cos(a), std::sin(a)};
    const glm::vec2 side{-dir.y, dir.x};
    shape.shapes.push_back(engine::ShapePrimitive::Polyline(
        {dir * 1.0f, dir * 1.35f + side * 0.12f, dir * 1.55f - side * 0.1f, dir * 1.9f}, 0.07f, kSpark));
  }
  spark.SetActive(false);
  return spark;
}

// The shock: both paddles swing onto the heart, the spark fires at contact, and they swing back.
engine::AnimClip ShockClip() {
  engine::AnimClip clip = engine::AnimClip::Of([](engine::Node& n) {
    auto& tw = n.world().tweens();
    engine::Node* left = n.FindChild("PaddleLeft");
    engine::Node* right = n.FindChild("PaddleRight");
    engine::Sequence s = tw.NewSequence();
    if (left != nullptr && right != nullptr) {
      s.Append(tw.LocalMoveX(*left, -kPaddleContactX, 0.18f).SetEase(engine::Ease::InQuad));
      s.Join(tw.LocalMoveX(*right, kPaddleContactX, 0.18f).SetEase(engine::Ease::InQuad));
      s.AppendInterval(0.12f);
      s.Append(tw.LocalMoveX(*left, -kPaddleRestX, 0.35f));
      s.Join(tw.LocalMoveX(*right, kPaddleRestX, 0.35f));
    } else {
      s.AppendInterval(0.65f);
    }
    return engine::Tween(s);
  });
  clip.events.push_back({0.18f, ShockStick::kLightingEvent});
  clip.endEvent = ShockStick::kRechargeEvent;
  return clip;
}

}  // namespace

void BuildHeartAttackManager(engine::World&, engine::Node& root) {
  HeartAttackManager& manager = root.AddComponent<HeartAttackManager>();
  engine::Node& sticks = root.CreateChild("ShockStick");
  sticks.localPosition = BodyScene::Shared().heart.position;
  MakePaddle(sticks, "PaddleLeft", -1.0f);
  MakePaddle(sticks, "PaddleRight", 1.0f);
  engine::Node& spark = MakeSpark(sticks);
  auto& anim = sticks.AddComponent<engine::Animator>();
  anim.AddState("Idle", {});
  anim.AddState("Shock", ShockClip());
  anim.AddTransition("Idle", "Shock", {engine::AnimCondition::Bool(ShockStick::kShockParam, true)});
  anim.AddTransition("Shock", "Idle", {engine::AnimCondition::Bool(ShockStick::kShockParam, false)});
  ShockStick& stick = sticks.AddComponent<ShockStick>();
  stick.heartAttackManager = &manager;
  stick.shockStictAnim = &anim;
  stick.shockEffect = &spark;
  manager.shockStick = &stick;
  manager.shockStictObj = &sticks;
}

void BuildPanelHeartAttack(engine::World& world, engine::Node& root) {
  using namespace ui;
  StretchFull(root);
  PanelHeartAttack& panel = root.AddComponent<PanelHeartAttack>();

  // The alarm light: a red glow creeping in from the edges that pulses with the alarm.
  engine::Node& light = Place(root, "alarmLight", {0, 0, kW, kH});
  Frame(light, "outer", {0, 0, kW, kH}, color::Blood.WithAlpha(0.45f), 90.0f);
  Frame(light, "inner", {0, 0, kW - 180, kH - 180}, color::Blood.WithAlpha(0.22f), 90.0f);
  Frame(light, "core", {0, 0, kW - 360, kH - 360}, color::Blood.WithAlpha(0.08f), 80.0f);
  world.tweens().Fade(Group(light), light, 0.45f, 0.6f).SetLoops(-1, engine::LoopType::Yoyo).SetEase(engine::Ease::InOutSine);

  // Top: what happened, how far the heart is, and its beat.
  engine::Image& top = Panel(root, "top", {0, -kH / 2 + 230, kW - 80, 300}, color::Backdrop.WithAlpha(0.82f), 44.0f);
  Label(top.node(), "title", {0, -90, kW - 140, 90}, "CARDIAC ARREST!", 74.0f, color::Blood, true);
  engine::Node& icon = Place(top.node(), "heartIcon", {-360, 40, 150, 150});
  Label(icon, "glyph", {0, 0, 150, 150}, "\u2665", 140.0f, color::Blood, true);
  panel.heartIconTrs = &icon;
  engine::Image& track = Panel(top.node(), "processTrack", {90, 40, 620, 64}, color::Panel, 32.0f);
  track.raycastTarget = false;
  panel.processImg = &FillBar(track.node(), "processImg", {0, 0, 620, 64}, color::Blood);
  panel.processText = &Label(track.node(), "processText", {0, 0, 600, 60}, "0/100", 42.0f, color::Text, true);
  Label(top.node(), "hint", {0, 118, kW - 140, 50}, "Shock when the marker is in the green!", 36.0f, color::TextDim);

  // Bottom: the gauge and the shock button.
  engine::Image& card = Panel(root, "bottom", {0, kH / 2 - 330, kW - 80, 560}, color::Backdrop.WithAlpha(0.82f), 44.0f);
  card.node().AddComponent<LiftOverBanner>();
  engine::Image& gauge = Panel(card.node(), "gauge", {0, -170, 900, 110}, color::Panel, 24.0f);
  gauge.raycastTarget = false;
  engine::Node& g = gauge.node();
  engine::Image& bad = Panel(g, "badRect", {0, 0, 720, 110}, engine::Color::FromRGB(0xE2702B), 0.0f);
  engine::Image& good = Panel(g, "goodRect", {0, 0, 380, 110}, color::Gold, 0.0f);
  engine::Image& perfect = Panel(g, "perfectRect", {0, 0, 110, 110}, color::Green, 0.0f);
  for (engine::Image* zone : {&bad, &good, &perfect}) zone->raycastTarget = false;
  panel.badRect = &bad.node();
  panel.goodRect = &good.node();
  panel.perfectRect = &perfect.node();
  panel.leftPos = &Place(g, "leftPos", {-430, 0, 1, 1});
  panel.rightPos = &Place(g, "rightPos", {430, 0, 1, 1});
  // The ghost that sweeps, and the displayed marker that follows it and freezes on a shock.
  engine::Image& ghost = Panel(g, "movePointer", {0, 0, 14, 150}, color::Text.WithAlpha(0.35f), 7.0f);
  ghost.raycastTarget = false;
  panel.movePointer = &ghost.node();
  panel.refPointer = &Place(ghost.node(), "refPointer", {0, 0, 1, 1});
  engine::Node& marker = Place(g, "showPointer", {0, 0, 40, 190});
  Panel(marker, "needle", {0, 0, 16, 170}, color::Text, 8.0f).raycastTarget = false;
  Panel(marker, "cap", {0, -95, 44, 44}, color::Text, 22.0f).raycastTarget = false;
  Panel(marker, "foot", {0, 95, 44, 44}, color::Text, 22.0f).raycastTarget = false;
  panel.showPointer = &marker;

  engine::Button& shock = MakeButton(card.node(), "shockBtn", {0, 110, 600, 230}, "", color::Gold, 60.0f);
  Label(shock.node(), "bolt", {-225, -6, 120, 160}, "\u26A1", 120.0f, color::BloodDark, true);
  Label(shock.node(), "label", {60, -6, 400, 120}, "SHOCK!", 96.0f, color::BloodDark, true);
  shock.pressedScale = 0.88f;
  panel.shockBtn = &shock;
}

}  // namespace heartattack

void RegisterHeartAttackPrefabs() {
  engine::Prefabs::Register(HeartAttackManager::kPrefab, heartattack::BuildHeartAttackManager);
  engine::Prefabs::Register("UI/PanelHeartAttack", heartattack::BuildPanelHeartAttack);
}

}  // namespace game
