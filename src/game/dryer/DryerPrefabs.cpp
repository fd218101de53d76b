// The dryer scene, built from its authored layout (assets/scenes/dryer.json). It stands far from
// the body in the world, seen by its own camera: a warm kitchen wall with the heaters, a belt
// below with the plates, and the arriving organ between them. Every heater and plate takes
// presses through its collider; the ones a script presses are named OrganDryer0.., OrganPlate0..
#include "game/dryer/DryerPrefabs.h"

#include <cmath>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Node.h"
#include "engine/core/Prefabs.h"
#include "engine/core/World.h"
#include "engine/render/ShapeRenderers.h"
#include "engine/spatial/Camera.h"
#include "engine/spatial/Collider.h"
#include "game/dryer/DryerScene.h"
#include "game/dryer/OrganDataConfig.h"
#include "game/dryer/OrganDryManager.h"
#include "game/dryer/OrganDryer.h"
#include "game/dryer/OrganPlate.h"
#include "game/save/DataConfig.h"
#include "game/ui/SpriteDataConfig.h"

namespace game {

namespace dryer {

namespace {

using engine::Color;
using engine::ShapePrimitive;

const Color kWall = Color::FromRGB(0x2A1A2E);
const Color kWallLight = Color::FromRGB(0x3A2540);
const Color kSteel = Color::FromRGB(0xC9CFD8);
const Color kSteelDark = Color::FromRGB(0x6E7784);
const Color kHeaterBody = Color::FromRGB(0xD7263D);
const Color kHeaterDark = Color::FromRGB(0x8E1B2B);
const Color kLocked = Color::FromRGB(0x5B4D60);
const Color kLockedDark = Color::FromRGB(0x3C3140);
const Color kGrillCold = Color::FromRGB(0x4A3F52);
const Color kGrillHot = Color::FromRGB(0xFF7A2E);
const Color kGlow = Color::FromRGB(0xFFB347);
const Color kBelt = Color::FromRGB(0x1E1422);
const Color kPlate = Color::FromRGB(0xF4F1EE);
const Color kPlateRim = Color::FromRGB(0xBFB4C2);

constexpr int kOrderBack = 0;
constexpr int kOrderBelt = 2;
constexpr int kOrderPlate = 5;
constexpr int kOrderPlatePiece = 6;
constexpr int kOrderHeater = 10;
constexpr int kOrderGrill = 11;
constexpr int kOrderGlow = 12;
constexpr int kOrderHeldPiece = 15;
constexpr int kOrderOrgan = 20;

engine::ShapeRenderer& Shapes(engine::Node& node, int order) {
  auto& shape = node.AddComponent<engine::ShapeRenderer>();
  shape.sortingOrder = order;
  return shape;
}

engine::Node& Child(engine::Node& parent, const std::string& name, glm::vec3 at) {
  engine::Node& n = parent.CreateChild(name);
  n.localPosition = at;
  return n;
}

// The heater: a boxy body on two feet, a steel hot plate on top and a grill on its face.
std::vector<ShapePrimitive> HeaterBody(Color body, Color dark) {
  std::vector<ShapePrimitive> s;
  s.push_back(ShapePrimitive::RoundedRect({-0.85f, -1.0f}, {0.35f, 0.3f}, 0.08f, dark));
  s.push_back(ShapePrimitive::RoundedRect({0.85f, -1.0f}, {0.35f, 0.3f}, 0.08f, dark));
  s.push_back(ShapePrimitive::RoundedRect({0.0f, -0.25f}, {2.5f, 1.55f}, 0.28f, dark));
  s.push_back(ShapePrimitive::RoundedRect({0.0f, -0.2f}, {2.36f, 1.42f}, 0.24f, body));
  s.push_back(ShapePrimitive::RoundedRect({-0.55f, 0.28f}, {1.0f, 0.14f}, 0.07f, Color(1, 1, 1, 0.22f)));
  // The hot plate the piece lies on.
  s.push_back(ShapePrimitive::RoundedRect({0.0f, 0.62f}, {2.2f, 0.22f}, 0.1f, kSteelDark));
  s.push_back(ShapePrimitive::RoundedRect({0.0f, 0.66f}, {2.06f, 0.14f}, 0.07f, kSteel));
  // Knob.
  s.push_back(ShapePrimitive::Circle({0.86f, -0.66f}, 0.16f, kSteelDark));
  s.push_back(ShapePrimitive::Circle({0.86f, -0.64f}, 0.11f, kSteel));
  return s;
}

std::vector<ShapePrimitive> Grill(Color bars, Color back) {
  std::vector<ShapePrimitive> s;
  s.push_back(ShapePrimitive::RoundedRect({-0.15f, -0.3f}, {1.55f, 0.8f}, 0.14f, back));
  for (int i = 0; i < 4; ++i) {
    const float y = -0.56f + 0.17f * static_cast<float>(i);
    s.push_back(ShapePrimitive::RoundedRect({-0.15f, y}, {1.35f, 0.08f}, 0.04f, bars));
  }
  return s;
}

std::vector<ShapePrimitive> Padlock() {
  std::vector<ShapePrimitive> s;
  s.push_back(ShapePrimitive::Ring({0.0f, 0.12f}, 0.3f, 0.09f, 0.0f, 180.0f, kSteel));
  s.push_back(ShapePrimitive::RoundedRect({0.0f, -0.12f}, {0.72f, 0.55f}, 0.1f, Color::FromRGB(0xFFC94A)));
  s.push_back(ShapePrimitive::Circle({0.0f, -0.08f}, 0.08f, kLockedDark));
  s.push_back(ShapePrimitive::RoundedRect({0.0f, -0.22f}, {0.06f, 0.18f}, 0.03f, kLockedDark));
  return s;
}

// The glow's pulse while the heater heats.
engine::AnimClip GlowClip() {
  return engine::AnimClip::Of(
      [](engine::Node& n) {
        auto& tw = n.world().tweens();
        engine::Sequence s = tw.NewSequence();
        s.Append(tw.Scale(n, 1.12f, 0.45f).SetEase(engine::Ease::InOutSine));
        s.Append(tw.Scale(n, 0.94f, 0.45f).SetEase(engine::Ease::InOutSine));
        return engine::Tween(s);
      },
      -1.0f, true);
}

OrganDryer& MakeDryer(engine::Node& content, int index, const DryerScene& scene) {
  engine::Node& n = Child(content, "OrganDryer" + std::to_string(index), {0, 0, 0});
  OrganDryer& dryer = n.AddComponent<OrganDryer>();
  n.AddComponent<engine::BoxCollider>(glm::vec3{2.6f, 2.6f, 0.0f}).center = {0.0f, 0.0f, 0.0f};
  dryer.frezedColor = scene.frezedColor;
  dryer.heatedColor = scene.heatedColor;

  engine::Node& locked = Child(n, "lockDryer", {0, 0, 0});
  Shapes(locked, kOrderHeater).shapes = HeaterBody(kLocked, kLockedDark);
  Shapes(Child(locked, "grill", {0, 0, 0}), kOrderGrill).shapes = Grill(kLockedDark, kGrillCold);
  Shapes(Child(locked, "padlock", {0.0f, -0.2f, 0.0f}), kOrderGlow).shapes = Padlock();
  dryer.lockDryer = &locked;

  engine::Node& bought = Child(n, "unlockedDryer", {0, 0, 0});
  Shapes(bought, kOrderHeater).shapes = HeaterBody(kHeaterBody, kHeaterDark);
  dryer.unlockedDryer = &bought;
  engine::Node& idle = Child(bought, "deactiveObj", {0, 0, 0});
  Shapes(idle, kOrderGrill).shapes = Grill(kSteelDark, kGrillCold);
  dryer.deactiveObj = &idle;
  engine::Node& hot = Child(bought, "activeObj", {0, 0, 0});
  Shapes(hot, kOrderGrill).shapes = Grill(kGrillHot, Color::FromRGB(0x5A1A10));
  // Heat shimmering up from the hot plate.
  engine::Node& glow = Child(hot, "glow", {0.0f, 0.75f, 0.0f});
  auto& halo = Shapes(glow, kOrderGlow);
  halo.shapes.push_back(ShapePrimitive::Circle({0, 0}, 0.95f, kGlow.WithAlpha(0.18f)));
  halo.shapes.push_back(ShapePrimitive::Circle({0, 0}, 0.6f, kGlow.WithAlpha(0.22f)));
  for (int i = -1; i <= 1; ++i) {
    const float x = 0.45f * static_cast<float>(i);
    halo.shapes.push_back(ShapePrimitive::Polyline({{x, 0.25f}, {x + 0.1f, 0.55f}, {x - 0.08f, 0.85f}, {x + 0.05f, 1.15f}},
                                                   0.06f, kGrillHot.WithAlpha(0.7f)));
  }
  auto& anim = glow.AddComponent<engine::Animator>();
  anim.AddState("Idle", {});
  anim.AddState("Dry", GlowClip());
  anim.AddTransition("Idle", "Dry", {engine::AnimCondition::Bool(OrganDryer::kDryParam, true)});
  anim.AddTransition("Dry", "Idle", {engine::AnimCondition::Bool(OrganDryer::kDryParam, false)});
  dryer.animator = &anim;
  dryer.activeObj = &hot;
  hot.SetActive(false);

  dryer.organPos = &Child(n, "organPos", {0.0f, 1.15f, 0.0f});
  engine::Node& piece = Child(n, "organ", {0.0f, 1.15f, 0.0f});
  dryer.organRenderer = &Shapes(piece, kOrderHeldPiece);
  dryer.organ = &piece;
  piece.SetActive(false);
  dryer.processPosRef = &Child(n, "processPosRef", {0.0f, 2.05f, 0.0f});
  return dryer;
}

OrganPlate& MakePlate(engine::Node& line, int index, const DryerScene& scene) {
  engine::Node& n = Child(line, "OrganPlate" + std::to_string(index), {0, 0, 0});
  OrganPlate& plate = n.AddComponent<OrganPlate>();
  n.AddComponent<engine::CircleCollider>(1.0f);
  engine::Node& dish = Child(n, "plate", {0.0f, -0.3f, 0.0f});
  dish.localScale = {1.0f, 0.42f, 1.0f};
  auto& d = Shapes(dish, kOrderPlate);
  d.shapes.push_back(ShapePrimitive::Circle({0.0f, -0.12f}, 1.0f, kPlateRim));
  d.shapes.push_back(ShapePrimitive::Circle({0.0f, 0.0f}, 1.0f, kPlate));
  d.shapes.push_back(ShapePrimitive::Circle({0.0f, 0.02f}, 0.7f, Color::FromRGB(0xE4DEE6)));
  engine::Node& piece = Child(n, "toDryPiece", {0.0f, 0.05f, 0.0f});
  plate.toDryPiece = &piece;
  plate.toDryOrganMesh = &Shapes(piece, kOrderPlatePiece);
  plate.highOrganPos = &Child(n, "highOrganPos", {0.0f, 0.6f, 0.0f});
  plate.pieceSize = scene.pieceSize;
  return plate;
}

}  // namespace

void BuildOrganDryManager(engine::World& /*world*/, engine::Node& root) {
  const DryerScene& scene = DryerScene::Shared();
  const OrganDataConfig& organs = DataConfig::Shared().organDataConfig;
  const SpriteDataConfig& sprites = DataConfig::Shared().spriteDataConfig;
  engine::Node& place = Child(root, "DryerScene", scene.origin);

  engine::Node& camNode = Child(place, "dryerCam", {0.0f, 0.0f, -10.0f});
  engine::Camera& cam = camNode.AddComponent<engine::Camera>();
  cam.orthographic = true;
  cam.orthographicSize = scene.cameraSize;
  cam.backgroundColor = kWall;
  camNode.SetActive(false);

  engine::Node& content = Child(place, "DryerContent", {scene.showContentPos.x, scene.showContentPos.y, 0.0f});
  // The wall: soft tiles behind the heaters, the belt the plates ride on.
  auto& back = Shapes(Child(content, "wall", {0, 0, 0}), kOrderBack);
  for (int row = 0; row < 8; ++row)
    for (int col = 0; col < 5; ++col)
      back.shapes.push_back(ShapePrimitive::RoundedRect(
          {-4.0f + 2.0f * static_cast<float>(col) + (row % 2 == 0 ? 0.0f : 1.0f), 6.2f - 1.6f * static_cast<float>(row)},
          {1.9f, 1.5f}, 0.2f, kWallLight.WithAlpha(0.55f)));
  const float beltY = scene.plateSlots.empty() ? -5.3f : scene.plateSlots.back().y;
  auto& belt = Shapes(Child(content, "belt", {0.0f, beltY, 0.0f}), kOrderBelt);
  belt.shapes.push_back(ShapePrimitive::RoundedRect({0.0f, -0.55f}, {12.0f, 1.5f}, 0.3f, kBelt));
  belt.shapes.push_back(ShapePrimitive::RoundedRect({0.0f, -0.05f}, {12.0f, 0.12f}, 0.06f, kSteelDark));
  for (int i = 0; i < 12; ++i)
    belt.shapes.push_back(ShapePrimitive::Circle({-5.5f + static_cast<float>(i), -0.75f}, 0.16f, kSteelDark));

  OrganDryManager& manager = root.AddComponent<OrganDryManager>();
  manager.dryerCam = &cam;
  manager.showingContent = &content;
  manager.showContentPos = {scene.showContentPos.x, scene.showContentPos.y, 0.0f};
  manager.hideContentPos = {scene.hideContentPos.x, scene.hideContentPos.y, 0.0f};
  manager.stateTransforms = scene.stateTransforms;
  for (int i = 0; i < scene.dryers; ++i) manager.organDryers.push_back(&MakeDryer(content, i, scene));

  engine::Node& line = Child(content, "Plates", {0, 0, 0});
  for (const glm::vec2& slot : scene.plateSlots) manager.organPlatesPos.push_back({slot.x, slot.y, 0.0f});
  for (int j = 0; j < scene.plates; ++j) manager.organPlates.push_back(&MakePlate(line, j, scene));

  // The organs whole, each made of its pieces; hidden until one arrives.
  for (const OrganToCutLayout& layout : scene.organToCuts) {
    const OrganInfo* info = organs.GetOrganInfo(layout.bodyPath);
    const Sprite* sprite = sprites.GetBodyPartSprite(layout.bodyPath);
    const Color tint = sprite != nullptr ? sprite->color : Color::FromRGB(0xE07A8A);
    OrganToCut cut;
    cut.bodyPath = layout.bodyPath;
    engine::Node& whole = Child(content, std::string("OrganToCut") + std::string(EnumName(layout.bodyPath)),
                                {scene.organShowPos.x, scene.organShowPos.y, 0.0f});
    for (size_t i = 0; i < layout.pieces.size(); ++i) {
      const glm::vec3 at{layout.pieces[i].x * layout.size, layout.pieces[i].y * layout.size, 0.0f};
      engine::Node& piece = Child(whole, "piece" + std::to_string(i), at);
      const OrganCut* mesh = info != nullptr && !info->organCuts.empty()
                                 ? &info->organCuts[i % info->organCuts.size()]
                                 : nullptr;
      DrawCut(Shapes(piece, kOrderOrgan), mesh, tint, layout.size * 0.62f);
      cut.pieces.push_back(&piece);
      cut.piecesRest.push_back(at);
    }
    whole.SetActive(false);
    cut.organObj = &whole;
    manager.organToCuts.push_back(cut);
  }
  manager.cutToMovePos = &Child(content, "cutToMovePos", {scene.cutToMovePos.x, scene.cutToMovePos.y, 0.0f});
  content.SetActive(false);
}

}  // namespace dryer

void RegisterDryerPrefabs() {
  engine::Prefabs::Register(OrganDryManager::kPrefab, dryer::BuildOrganDryManager);
  engine::Prefabs::Register("UI/PanelOrganDryer", ui::BuildPanelOrganDryer);
}

}  // namespace game
