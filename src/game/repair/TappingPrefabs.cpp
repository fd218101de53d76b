// The tapping game's scene: the wall of a vein seen close up, with holes in rows; a virus rises
// out of a hole behind the mound of tissue in front of it, so it is hidden while it is down.
// Nearer rows draw over farther ones. Its panel shows the repair's progress at the top.
#include <algorithm>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Node.h"
#include "engine/core/Prefabs.h"
#include "engine/core/World.h"
#include "engine/render/ShapeRenderers.h"
#include "engine/render/TextRenderer.h"
#include "engine/spatial/Camera.h"
#include "engine/spatial/Collider.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/repair/MiniGameMouseVirusManager.h"
#include "game/repair/MiniGamePrefabs.h"
#include "game/repair/MouseVirus.h"
#include "game/repair/PanelGameMouseVirus.h"
#include "game/repair/RepairArt.h"
#include "game/repair/RepairScene.h"
#include "game/repair/RepairSplash.h"
#include "game/ui/Widgets.h"
#include "game/scenes/SceneParts.h"

namespace game {

namespace tapping {

namespace {

using engine::Color;

constexpr int kOrderBack = 0;
// Row 0 takes orders 10 to 13, row 1 takes 14 to 17, and so on. Splashes at 90 stay above every
// row up to 20 rows, the last of which ends at 89; a further part per row needs a larger step
// here.
constexpr int kOrdersPerRow = 4;  // pit, virus, mound, hint
constexpr int kOrderFirstRow = 10;
constexpr int kOrderSplash = 90;
// The hole's width, and the mound's size against it (its top edge follows the hole's middle).
constexpr float kNestWidth = 6.5f;

// Gives the order of a row's pit; virus, mound and hint add 1, 2 and 3. Row 2 starts at 18, so its
// virus draws at 19 and its mound covers it at 20.
int RowOrder(int row) { return kOrderFirstRow + row * kOrdersPerRow; }

using scene::Child;
using scene::Picture;

engine::AnimClip WiggleClip() {
  return engine::AnimClip::Of(
      [](engine::Node& n) {
        n.localScale = glm::vec3(1.0f);
        n.localEulerAngles = {0.0f, 0.0f, -7.0f};
        auto& tw = n.world().tweens();
        engine::Sequence s = tw.NewSequence();
        s.Append(tw.LocalRotate(n, {0.0f, 0.0f, 7.0f}, 0.22f).SetEase(engine::Ease::InOutSine));
        s.Join(tw.Scale(n, glm::vec3{1.06f, 0.95f, 1.0f}, 0.22f).SetEase(engine::Ease::InOutSine));
        s.Append(tw.LocalRotate(n, {0.0f, 0.0f, -7.0f}, 0.22f).SetEase(engine::Ease::InOutSine));
        s.Join(tw.Scale(n, glm::vec3{0.96f, 1.05f, 1.0f}, 0.22f).SetEase(engine::Ease::InOutSine));
        return engine::Tween(s);
      },
      -1.0f, true);
}

engine::AnimClip SquashClip() {
  return engine::AnimClip::Of([](engine::Node& n) {
    auto& tw = n.world().tweens();
    return tw.Scale(n, glm::vec3{1.4f, 0.5f, 1.0f}, 0.1f);
  });
}

// One virus; its sorting is set for the row of the hole it comes up from.
MouseVirus& MakeMouseVirus(engine::Node& parent) {
  const TappingLayout& layout = RepairScene::Shared().tapping;
  // The root marks the virus's foot, and everything is placed upwards from it. It stays inactive
  // until the end, so MouseVirus wakes with its pointers set.
  engine::Node& root = parent.CreateChild("MouseVirus" + std::to_string(parent.ChildCount()));
  root.SetActive(false);
  const float size = layout.virusSize;
  auto& collider = root.AddComponent<engine::CircleCollider>();
  collider.radius = size * 0.48f;
  // For a size of 4 the centre is 2 above the foot and the radius 1.92, so the touch area spans
  // 0.08 to 3.92.
  collider.center = {0.0f, size * 0.5f, 0.0f};
  engine::Node& body = Child(root, "body", {0.0f, size * 0.5f, 0.0f});
  // On the body rather than the root, so the wiggle and squash move both models but leave the
  // collider and the hints still.
  auto& anim = body.AddComponent<engine::Animator>();
  anim.AddState("Idle", WiggleClip());
  anim.AddState("Hurt", SquashClip());
  anim.SetDefaultState("Idle");
  anim.AddTransition("Idle", "Hurt", {engine::AnimCondition::Trigger(MouseVirus::kHurtTrigger)});
  // Has no condition to meet, so the code only fires the hurt trigger and never has to clear it.
  anim.AddTransition("Hurt", "Idle", {}, true);
  engine::Node& bad = Child(body, "virusBad", {0, 0, 0});
  Picture(bad, kArtViruss1, {size, size}, kOrderFirstRow + 1);
  engine::Node& good = Child(body, "virusGood", {0, 0, 0});
  Picture(good, kArtGoodCell, {size * 0.9f, size * 0.9f}, kOrderFirstRow + 1);
  // Both models are always built and the bad one shows first, so the same object can play either
  // part by switching which is active.
  good.SetActive(false);

  engine::Node& hint = Child(root, "tutorial", {size * 0.45f, -size * 0.05f, 0.0f});
  auto& hand = hint.AddComponent<engine::TextRenderer>();
  hand.text = "\u261D";
  hand.fontSize = size * 0.55f;
  hand.bold = true;
  // One above the mound of the same row, so the hand is not covered by the tissue.
  hand.sortingOrder = kOrderFirstRow + 3;
  hint.SetActive(false);
  engine::Node& hint2 = Child(root, "tutorial2", {0.0f, size * 1.15f, 0.0f});
  auto& warn = hint2.AddComponent<engine::TextRenderer>();
  warn.text = "Not me!";
  warn.fontSize = size * 0.22f;
  warn.bold = true;
  warn.color = Color::FromRGB(0xFFF4F0);
  warn.sortingOrder = kOrderFirstRow + 3;
  hint2.SetActive(false);

  MouseVirus& virus = root.AddComponent<MouseVirus>();
  virus.collider = &collider;
  virus.animator = &anim;
  virus.tutorial = &hint;
  virus.tutorial2 = &hint2;
  // Indexed by the enum's value, so the values of VirusType must stay valid indexes of this array.
  virus.virusModel[static_cast<int>(VirusType::Bad)] = &bad;
  virus.virusModel[static_cast<int>(VirusType::Good)] = &good;
  root.SetActive(true);
  return virus;
}

// Handed over inactive, with shape and size set, since enabling the node is what plays the splash.
engine::Node& MakeSplash(engine::Node& parent) {
  engine::Node& n = parent.CreateChild("splash" + std::to_string(parent.ChildCount()));
  n.SetActive(false);
  RepairSplash& splash = n.AddComponent<RepairSplash>();
  splash.shape = &Picture(n, kArtSplashGreen, {1.0f, 1.0f}, kOrderSplash);
  splash.size = 4.0f;
  return n;
}

}  // namespace

// Builds the camera, the tissue, the holes and the empty containers, and records each hole in the
// manager's virusNests. Camera and content are left inactive, with pointers to both in the
// manager.
void BuildMiniGameMouseVirusManager(engine::World&, engine::Node& root) {
  const TappingLayout& layout = RepairScene::Shared().tapping;
  root.localPosition = layout.origin;
  MiniGameMouseVirusManager& manager = root.AddComponent<MiniGameMouseVirusManager>();

  engine::Node& camNode = Child(root, "TappingCamera", {0.0f, 0.0f, -10.0f});
  engine::Camera& cam = camNode.AddComponent<engine::Camera>();
  cam.orthographic = true;
  cam.orthographicSize = layout.cameraSize;
  cam.backgroundColor = Color::FromRGB(0xC9586B);
  camNode.SetActive(false);
  manager.cameraMode = &cam;

  engine::Node& content = Child(root, "TappingContent", {0, 0, 0});
  // The orthographic size is half the view's height. A cameraSize of 10 gives a picture 20.8 high
  // and about 11.9 wide, slightly more than a 9:16 view needs.
  const float h = layout.cameraSize * 2.0f * 1.04f;
  Picture(Child(content, "tissue", {0, 0, 1}), kArtTissueBack, {h * 1080.0f / 1920.0f * 1.02f, h}, kOrderBack);

  // Rows from the far (top) one down: a lower hole is nearer and draws over the ones above.
  std::vector<float> rows;
  for (const glm::vec2& p : layout.nests) rows.push_back(p.y);
  // Sorting must come before unique, which only drops equal neighbours. Heights 3, -1, 3, -5
  // become 3, -1, -5, so a hole at -1 is in row 1 and its pit draws at 14. Heights are compared
  // exactly: holes at 3.0 and 3.01 count as two rows.
  std::sort(rows.begin(), rows.end(), [](float a, float b) { return a > b; });
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  engine::Node& holes = Child(content, "nests", {0, 0, 0});
  for (size_t i = 0; i < layout.nests.size(); ++i) {
    const glm::vec2 p = layout.nests[i];
    // The search cannot fail, as each hole's height was put in the list above.
    const int row = static_cast<int>(std::find(rows.begin(), rows.end(), p.y) - rows.begin());
    engine::Node& nest = Child(holes, "VirusNest" + std::to_string(i), {p.x, p.y, 0.0f});
    Picture(Child(nest, "pit", {0, 0, 0}), kArtNest, {kNestWidth, kNestWidth * 0.5f}, RowOrder(row));
    const float moundH = kNestWidth * 1.2f;
    // The mound is 7.8 high and its centre lies 3.25 below the hole's, so it reaches from 0.65
    // above the hole's centre to 7.15 below it and hides a virus that is down.
    Picture(Child(nest, "mound", {0.0f, -moundH * (50.0f / 120.0f), 0.0f}), kArtNestFront, {kNestWidth, moundH},
            RowOrder(row) + 2);
    // The order lies between pit and mound. The position also holds under virusContainer, because
    // that node and the holes' parent both sit at zero in the content.
    manager.virusNests.push_back(VirusNest{true, {p.x, p.y, 0.0f}, RowOrder(row) + 1});
  }
  manager.virusContainer = &Child(content, "virusContainer", {0, 0, 0});
  manager.mouseVirusPrefab = &MakeMouseVirus;
  manager.bloodRoot = &Child(content, "bloodRoot", {0, 0, 0});
  manager.bloodEffectPref = &MakeSplash;
  manager.wonPoint = layout.wonPoint;
  manager.goodCellPercent = layout.goodCellPercent;
  manager.content = &content;
  content.SetActive(false);
}

void BuildPanelGameMouseVirus(engine::World&, engine::Node& root) {
  using namespace ui;
  constexpr float kW = 1080.0f, kH = 1920.0f;
  StretchFull(root);
  engine::Image& top = Panel(root, "top", {0, -kH / 2 + 200, kW - 80, 260}, color::Backdrop.WithAlpha(0.82f), 44.0f);
  top.raycastTarget = false;
  Label(top.node(), "title", {0, -70, kW - 160, 80}, "TAP THE VIRUSES!", 64.0f, color::Gold, true);
  engine::Image& track = Panel(top.node(), "processTrack", {-70, 50, 660, 70}, color::Panel, 35.0f);
  track.raycastTarget = false;
  // As large as its track, so a full bar covers it completely.
  engine::Image& fill = FillBar(track.node(), "process", {0, 0, 660, 70}, color::Green);
  fill.raycastTarget = false;
  engine::Text& text = Label(top.node(), "processTxt", {380, 50, 200, 80}, "0%", 60.0f, color::Text, true);

  // Centred at -530 and spanning -590 to -470, which leaves 40 below the top card's edge at -630.
  engine::Node& alert = Place(root, "alertTrs", {0, -kH / 2 + 430, 820, 120});
  Panel(alert, "back", {0, 0, 820, 120}, color::Blood, 40.0f).raycastTarget = false;
  Label(alert, "text", {0, 0, 780, 90}, "Ouch! That was a blood cell!", 50.0f, color::Text, true);
  alert.SetActive(false);

  engine::Node& win = MakeRepairWinCard(root);

  PanelGameMouseVirus& panel = root.AddComponent<PanelGameMouseVirus>();
  panel.process = &fill;
  panel.processTxt = &text;
  panel.alertTrs = &alert;
  panel.objWin = &win;
}

}  // namespace tapping

// Has to run before the scene or its panel is created by name.
void RegisterTappingPrefabs() {
  engine::Prefabs::Register(MiniGameMouseVirusManager::kPrefab, tapping::BuildMiniGameMouseVirusManager);
  engine::Prefabs::Register("UI/PanelGameMouseVirus", tapping::BuildPanelGameMouseVirus);
}

}  // namespace game
