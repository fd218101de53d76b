// Vein repair's scene parts and panels, built from the authored values in assets/scenes/repair.json.
// The repair button is a round red badge with a wrench that floats above the first marker of a
// broken path; the fade is a full-screen image that takes every press while it shows.
#include "game/repair/RepairPrefabs.h"

#include <string>

#include "engine/core/Node.h"
#include "engine/core/Prefabs.h"
#include "engine/core/World.h"
#include "engine/render/ShapeRenderers.h"
#include "engine/spatial/SplineFollower.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/circulation/BodyLook.h"
#include "game/circulation/HeartPath.h"
#include "game/repair/MiniGamePrefabs.h"
#include "game/repair/PanelSwitchMode.h"
#include "game/repair/PanelVeinNeedFix.h"
#include "game/repair/RepairArt.h"
#include "game/repair/RepairScene.h"
#include "game/repair/VeinNeedFix.h"
#include "game/ui/GameArt.h"
#include "game/ui/Widgets.h"

namespace game {

namespace repair {

namespace {

void BuildVeinNeedFix(engine::World&, engine::Node& root) {
  const VeinNeedFixLayout& layout = RepairScene::Shared().marker;
  root.AddComponent<engine::SplineFollower>();
  auto& shape = root.AddComponent<engine::ShapeRenderer>();
  shape.picture = art::kVirus;
  shape.pictureSize = {layout.size, layout.size};
  shape.sortingOrder = BodyLook::kOrderMarker;
  VeinNeedFix& marker = root.AddComponent<VeinNeedFix>();
  marker.speed = layout.speed;
  marker.minTime = layout.minTime;
  marker.maxTime = layout.maxTime;
  marker.timeOnSpline = layout.minTime;
}

ButtonVeinNeedFix& MakeRepairButton(engine::Node& parent) {
  using namespace ui;
  engine::Node& root = Place(parent, "ButtonVeinNeedFix" + std::to_string(parent.ChildCount()), {0, 0, 150, 150});
  engine::Button& button = MakeButton(root, "btnActiveVein", {0, 0, 150, 150}, "", color::Blood, 40.0f);
  Dot(button.node(), "ring", {0, 0, 150, 150}, color::Text);
  Dot(button.node(), "face", {0, 0, 132, 132}, color::Blood);
  PictureIcon(button.node(), "icon", {0, 0, 96, 96}, kArtRepairIcon);
  engine::Node& hand = Place(root, "objHandTutorial", {40, 110, 120, 120});
  Label(hand, "hand", {0, 0, 120, 120}, "\u261D", 96.0f, color::Text, true);
  hand.SetActive(false);
  ButtonVeinNeedFix& b = root.AddComponent<ButtonVeinNeedFix>();
  b.btnActiveVein = &button;
  b.objHandTutorial = &hand;
  b.vectorOffSet = RepairScene::Shared().buttonOffset;
  // Awake ran before the fields were set; the press is wired here.
  ui::OnClick(&button, [&b] { b.OnPress(); });
  return b;
}

void BuildPanelVeinNeedFix(engine::World&, engine::Node& root) {
  ui::StretchFull(root);
  PanelVeinNeedFix& panel = root.AddComponent<PanelVeinNeedFix>();
  panel.btnVeinNeedFixPref = &MakeRepairButton;
}

void BuildPanelSwitchMode(engine::World&, engine::Node& root) {
  using namespace ui;
  StretchFull(root);
  PanelSwitchMode& panel = root.AddComponent<PanelSwitchMode>();
  const RepairScene& scene = RepairScene::Shared();
  engine::Image& image = Panel(root, "imgBackGroundAnim", {0, 0, 1080, 1920}, scene.fadeOut, 0.0f);
  SetRaycastTarget(image, true);
  panel.imgBackGroundAnim = &image;
  panel.colorIn = scene.fadeIn;
  panel.colorOut = scene.fadeOut;
}

}  // namespace

}  // namespace repair

void RegisterRepairPrefabs() {
  engine::Prefabs::Register(HeartPath::kVeinNeedFixPrefab, repair::BuildVeinNeedFix);
  engine::Prefabs::Register("UI/PanelVeinNeedFix", repair::BuildPanelVeinNeedFix);
  engine::Prefabs::Register("UI/PanelSwitchMode", repair::BuildPanelSwitchMode);
  RegisterShootingPrefabs();
  RegisterTappingPrefabs();
}

}  // namespace game
