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
#include "game/scenes/SceneParts.h"

namespace game {

namespace dryer {

namespace {

using engine::Color;
using engine::ShapePrimitive;

const Color kWall = Color::FromRGB(0x2A1A2E);
const Color kWallLight = Color::FromRGB(0x3A2540);
const Color kSteelDark = Color::FromRGB(0x6E7784);
const Color kBelt = Color::FromRGB(0x1E1422);

constexpr int kOrderBack = 0;
constexpr int kOrderBelt = 2;
constexpr int kOrderPlate = 5;
constexpr int kOrderPlatePiece = 6;
constexpr int kOrderHeater = 10;
constexpr int kOrderGrill = 11;
constexpr int kOrderGlow = 12;
constexpr int kOrderHeldPiece = 15;
constexpr int kOrderOrgan = 20;

using scene::Child;
using scene::Shapes;

// A picture of the dryer's art on a child node, `size` units wide and high, centred at `at`.
engine::ShapeRenderer& Picture(engine::Node& parent, const std::string& name, const char* file, glm::vec3 at,
                               glm::vec2 size, int order) {
  engine::Node& n = Child(parent, name, at);
  n.localScale = {size.x, size.y, 1.0f};
  engine::ShapeRenderer& art = Shapes(n, order);
  art.picture = std::string("art/dryer/") + file;
  return art;
}

// Where the heater's picture stands on its node, and how large: the grill and the hot plate
// of the picture line up with the hot grill, the glow and the piece's resting place.
constexpr glm::vec3 kHeaterAt{0.0f, -0.2f, 0.0f};
constexpr glm::vec2 kHeaterSize{2.6f, 2.0f};
constexpr glm::vec3 kGrillAt{-0.15f, -0.4f, 0.0f};
constexpr glm::vec2 kGrillSize{1.5f, 0.8f};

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
  Picture(locked, "art", "heater_locked.svg", kHeaterAt, kHeaterSize, kOrderHeater);
  dryer.lockDryer = &locked;

  engine::Node& bought = Child(n, "unlockedDryer", {0, 0, 0});
  Picture(bought, "art", "heater.svg", kHeaterAt, kHeaterSize, kOrderHeater);
  dryer.unlockedDryer = &bought;
  // Idle, the picture's own cold grill shows; heating, a glowing grill and the heat cover it.
  dryer.deactiveObj = &Child(bought, "deactiveObj", {0, 0, 0});
  engine::Node& hot = Child(bought, "activeObj", {0, 0, 0});
  Picture(hot, "grill", "heater_hot_grill.svg", kGrillAt, kGrillSize, kOrderGrill);
  engine::Node& glow = Child(hot, "glow", {0.0f, 0.95f, 0.0f});
  Picture(glow, "art", "heat_glow.svg", {0.0f, 0.0f, 0.0f}, {2.3f, 2.3f}, kOrderGlow);
  auto& anim = glow.AddComponent<engine::Animator>();
  anim.AddState("Idle", {});
  anim.AddState("Dry", GlowClip());
  anim.AddTransition("Idle", "Dry", {engine::AnimCondition::Bool(OrganDryer::kDryParam, true)});
  anim.AddTransition("Dry", "Idle", {engine::AnimCondition::Bool(OrganDryer::kDryParam, false)});
  dryer.animator = &anim;
  dryer.activeObj = &hot;
  hot.SetActive(false);

  dryer.organPos = &Child(n, "organPos", {0.0f, 1.1f, 0.0f});
  engine::Node& piece = Child(n, "organ", {0.0f, 1.1f, 0.0f});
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
  Picture(n, "plate", "plate.svg", {0.0f, -0.3f, 0.0f}, {2.1f, 1.0f}, kOrderPlate);
  engine::Node& piece = Child(n, "toDryPiece", {0.0f, 0.05f, 0.0f});
  plate.toDryPiece = &piece;
  plate.toDryOrganMesh = &Shapes(piece, kOrderPlatePiece);
  // The pieces wait frozen; they thaw on the heater.
  plate.toDryOrganMesh->color = scene.frezedColor;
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
      engine::ShapeRenderer& art = Shapes(piece, kOrderOrgan);
      DrawCut(art, mesh, tint, layout.size * 0.62f);
      art.color = scene.frezedColor;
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
