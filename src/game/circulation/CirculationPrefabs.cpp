#include "game/circulation/CirculationPrefabs.h"

#include <string>

#include "engine/core/Node.h"
#include "engine/core/Prefabs.h"
#include "engine/core/World.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ShapeRenderers.h"
#include "engine/spatial/Collider.h"
#include "engine/spatial/Layers.h"
#include "engine/spatial/SplineAnimate.h"
#include "engine/spatial/SplineContainer.h"
#include "engine/spatial/SplineFollower.h"
#include "engine/spatial/SplineInstantiate.h"
#include "game/circulation/Blood.h"
#include "game/circulation/BodyLook.h"
#include "game/circulation/BodyManager.h"
#include "game/circulation/BodyPath.h"
#include "game/circulation/BodyScene.h"
#include "game/circulation/DrawLineManager.h"
#include "game/circulation/HeartPath.h"
#include "game/circulation/Veins.h"
#include "game/circulation/VirusMarker.h"

namespace game {

namespace {

constexpr engine::Color kIce{0.72f, 0.88f, 1.0f, 0.62f};
constexpr engine::Color kIceEdge{0.93f, 0.98f, 1.0f, 0.9f};
constexpr engine::Color kHole{0.12f, 0.05f, 0.08f, 0.9f};
constexpr engine::Color kVirus{0.42f, 0.85f, 0.25f, 1.0f};
constexpr engine::Color kAdrenaline{0.95f, 0.85f, 0.3f, 1.0f};

engine::Node& Child(engine::World& w, engine::Node& parent, const std::string& name, glm::vec3 at = glm::vec3(0.0f)) {
  engine::Node& n = w.CreateNode(name, &parent);
  n.localPosition = at;
  return n;
}

// The organ's mesh: its shape filled from below with blood as it collects.
engine::Node& AddOrganMesh(engine::World& w, engine::Node& organ, BodyPathType type, float radius, engine::Color color) {
  engine::Node& mesh = Child(w, organ, "Mesh");
  auto& poly = mesh.AddComponent<engine::PolygonRenderer>();
  poly.points = BodyLook::OrganOutline(type, radius);
  poly.color = color;
  poly.sortingOrder = BodyLook::kOrderOrgan;
  poly.material.SetFloat(engine::material::kFill, 0.0f);
  poly.material.SetColor(engine::material::kOutlineColor, engine::Color(1.0f, 0.95f, 0.55f, 1.0f));
  return mesh;
}

void AddIce(engine::World& w, BodyPath& path, float radius) {
  engine::Node& organ = path.node();
  engine::Node& lock = Child(w, organ, "IceLock");
  auto& block = lock.AddComponent<engine::ShapeRenderer>();
  block.shapes = {engine::ShapePrimitive::RoundedRect({0, 0}, {radius * 2.3f, radius * 2.2f}, radius * 0.35f, kIce),
                  engine::ShapePrimitive::Polyline({{-radius * 0.8f, radius * 0.6f}, {-radius * 0.35f, radius * 0.9f}},
                                                   radius * 0.08f, kIceEdge)};
  block.sortingOrder = BodyLook::kOrderIce;
  block.material.SetFloat(engine::material::kOutlineWidth, 3.0f);
  block.material.SetColor(engine::material::kOutlineColor, kIceEdge);

  engine::Node& crack = Child(w, organ, "CrackStay");
  auto& lines = crack.AddComponent<engine::ShapeRenderer>();
  lines.shapes = {
      engine::ShapePrimitive::RoundedRect({0, 0}, {radius * 2.3f, radius * 2.2f}, radius * 0.35f, kIce.WithAlpha(0.45f)),
      engine::ShapePrimitive::Polyline({{-radius, radius * 0.7f}, {-radius * 0.2f, 0}, {radius * 0.3f, radius * 0.4f}, {radius, -radius * 0.5f}},
                                       radius * 0.06f, kIceEdge),
      engine::ShapePrimitive::Polyline({{-radius * 0.2f, 0}, {-radius * 0.4f, -radius * 0.9f}}, radius * 0.05f, kIceEdge)};
  lines.sortingOrder = BodyLook::kOrderIce;
  crack.SetActive(false);

  engine::Node& burst = Child(w, organ, "IceUnlock");
  auto& shards = burst.AddComponent<engine::ShapeRenderer>();
  for (int i = 0; i < 8; ++i) {
    const float a = 0.785f * static_cast<float>(i);
    const glm::vec2 c{std::cos(a) * radius * 1.3f, std::sin(a) * radius * 1.3f};
    shards.shapes.push_back(engine::ShapePrimitive::Polygon(
        {c + glm::vec2(0, radius * 0.2f), c + glm::vec2(radius * 0.15f, -radius * 0.1f), c + glm::vec2(-radius * 0.15f, -radius * 0.1f)},
        kIceEdge));
  }
  shards.sortingOrder = BodyLook::kOrderIce;
  burst.SetActive(false);

  path.objIceLock = &lock;
  path.objCrackStay = &crack;
  path.objIceUnlock = &burst;
}

void AddOutlineRing(engine::World& w, BodyPath& path, float radius) {
  engine::Node& ring = Child(w, path.node(), "Outline");
  auto& shape = ring.AddComponent<engine::ShapeRenderer>();
  shape.shapes = {engine::ShapePrimitive::Ring({0, 0}, radius * 1.22f, radius * 0.07f, 0, 360,
                                               engine::Color(1.0f, 0.95f, 0.55f, 0.85f))};
  shape.sortingOrder = BodyLook::kOrderIce;
  ring.SetActive(false);
  path.objOutline = &ring;
}

void BuildOrgan(engine::World& w, engine::Node& root, const BodySceneOrgan& o, int layer, BodyManager& manager) {
  engine::Node& organ = Child(w, root, o.name, o.position);
  organ.layer = layer;
  organ.AddComponent<engine::CircleCollider>(o.radius);
  BodyPath& path = organ.AddComponent<BodyPath>();
  path.type = o.bodyType;
  path.meshFill = &AddOrganMesh(w, organ, o.bodyType, o.radius, o.color);
  if (o.ice) AddIce(w, path, o.radius);
  AddOutlineRing(w, path, o.radius);
  BodyLook::AddOrganAnimator(path);
  manager.bodyPaths.push_back(&path);
}

VeinsByPath BuildSlot(engine::World& w, engine::Node& parent, const BodySceneSlot& s) {
  engine::Node& n = Child(w, parent, "Vein" + std::to_string(s.veinID));
  std::vector<glm::vec3> pts = s.points;
  auto& container = n.AddComponent<engine::SplineContainer>(engine::Spline(pts));
  auto& instancer = n.AddComponent<engine::SplineInstantiate>();
  instancer.container = &container;
  instancer.alignToTangent = false;
  instancer.seed = static_cast<uint32_t>(s.veinID + 1);
  Veins& vein = n.AddComponent<Veins>();
  vein.splines = &container;
  vein.splineInstatiate = &instancer;

  VeinsByPath slot;
  slot.vein = &vein;
  slot.veinID = s.veinID;
  slot.pointSpawnEffect = &Child(w, n, "EffectPoint", s.pointSpawnEffect);
  engine::Node& hole = Child(w, n, "Hole", s.veinHole);
  auto& ring = hole.AddComponent<engine::ShapeRenderer>();
  ring.shapes = {engine::ShapePrimitive::Circle({0, 0}, 0.2f, kHole),
                 engine::ShapePrimitive::Ring({0, 0}, 0.24f, 0.06f, 0, 360, engine::Color(1.0f, 0.9f, 0.6f, 1.0f))};
  ring.sortingOrder = BodyLook::kOrderHole;
  hole.SetActive(false);
  slot.veinHole = &hole;
  return slot;
}

void BuildHeart(engine::World& w, engine::Node& root, const BodyScene& scene, BodyManager& manager) {
  engine::Node& node = Child(w, root, "Heart", scene.heart.position);
  node.layer = scene.bodyLayer;
  node.AddComponent<engine::CircleCollider>(scene.heart.radius);
  HeartPath& heart = node.AddComponent<HeartPath>();
  const BodySceneHeart& h = scene.heart;
  heart.fillMax = h.fillMax;
  heart.timeCallBloodNormal = h.timeCallBloodNormal;
  heart.timeCallBlood = h.timeCallBloodNormal;
  heart.timeCallBloodDoping = h.timeCallBloodDoping;
  heart.timeRetouchSetting = h.timeRetouchSetting;
  heart.timeFillBloodSetting = h.timeFillBloodSetting;
  heart.timeComeZeroSetting = h.timeComeZeroSetting;
  heart.timeAddVeinNeedFix = h.timeAddVeinNeedFix;

  engine::Node& mesh = AddOrganMesh(w, node, BodyPathType::Heart, h.radius, engine::Color(0.35f, 0.08f, 0.12f, 1.0f));
  mesh.GetComponent<engine::PolygonRenderer>()->material.SetColor(engine::material::kFillColor, h.color);
  heart.meshFill = &mesh;
  AddOutlineRing(w, heart, h.radius);
  BodyLook::AddOrganAnimator(heart);

  engine::Node& syringe = Child(w, node, "Adrenaline", {h.radius * 0.9f, h.radius * 0.9f, -0.5f});
  auto& s = syringe.AddComponent<engine::ShapeRenderer>();
  s.shapes = {engine::ShapePrimitive::RoundedRect({0, 0}, {0.25f, 1.0f}, 0.08f, kAdrenaline),
              engine::ShapePrimitive::Polyline({{0, -0.5f}, {0, -0.85f}}, 0.05f, engine::Color::White())};
  s.sortingOrder = BodyLook::kOrderMarker;
  syringe.localEulerAngles = {0, 0, 35};
  syringe.SetActive(false);
  heart.objAdrenaline = &syringe;
  engine::Node& glow = Child(w, node, "AdrenalineEffect");
  auto& g = glow.AddComponent<engine::CircleRenderer>();
  g.radius = h.radius * 1.25f;
  g.color = kAdrenaline.WithAlpha(0.18f);
  g.material.SetFloat(engine::material::kGlow, 1.0f);
  g.sortingOrder = BodyLook::kOrderVein;
  glow.SetActive(false);
  heart.objAdrenalineEffect = &glow;

  heart.bloodTrsParents = &Child(w, root, "Bloods");
  heart.veinNeedFixParents = &Child(w, root, "VeinNeedFixs");

  engine::Node& veins = Child(w, root, "Veins");
  for (const BodyScenePath& p : scene.veinsByBodyPaths) {
    engine::Node& pathNode = Child(w, veins, std::string("Veins") + std::string(EnumName(p.bodyType)));
    ListVeinsByPath list;
    list.bodyType = p.bodyType;
    for (const BodySceneSlot& s : p.veins) list.veins.push_back(BuildSlot(w, pathNode, s));
    heart.veinsByBodyPaths.push_back(std::move(list));
  }
  manager.heartPath = &heart;
  manager.bodyPaths.push_back(&heart);
}

void BuildBody(engine::World& w, engine::Node& root) {
  const BodyScene& scene = BodyScene::Shared();
  if (engine::Layers::LayerToName(scene.bodyLayer).empty()) engine::Layers::Define(scene.bodyLayer, "Body");
  BodyManager& manager = root.AddComponent<BodyManager>();
  BuildHeart(w, root, scene, manager);
  for (const BodySceneOrgan& o : scene.organs) BuildOrgan(w, root, o, scene.bodyLayer, manager);

  engine::Node& drawNode = Child(w, root, "DrawLine");
  DrawLineManager& draw = drawNode.AddComponent<DrawLineManager>();
  draw.maxDistance = scene.drawMaxDistance;
  engine::Node& line = Child(w, drawNode, "Trail");
  auto& lr = line.AddComponent<engine::LineRenderer>();
  lr.width = scene.drawWidth;
  lr.color = scene.drawColor;
  lr.sortingOrder = BodyLook::kOrderTrail;
  draw.line = &line;
}

void BuildBlood(engine::World& w, engine::Node& root) {
  auto& animate = root.AddComponent<engine::SplineAnimate>();
  animate.maxSpeed = BodyScene::Shared().bloodSpeed;
  auto& c = root.AddComponent<engine::CircleRenderer>();
  c.radius = 0.5f;
  c.color = engine::Color(0.75f, 0.05f, 0.12f, 1.0f);
  c.sortingOrder = BodyLook::kOrderDrop;
  Blood& blood = root.AddComponent<Blood>();
  blood.splineAnimate = &animate;
  blood.speed = animate.maxSpeed;
}

void BuildVirusMarker(engine::World& w, engine::Node& root) {
  root.AddComponent<engine::SplineFollower>();
  auto& shape = root.AddComponent<engine::ShapeRenderer>();
  shape.shapes.push_back(engine::ShapePrimitive::Circle({0, 0}, 0.16f, kVirus));
  for (int i = 0; i < 6; ++i) {
    const float a = 1.047f * static_cast<float>(i);
    shape.shapes.push_back(engine::ShapePrimitive::Circle({std::cos(a) * 0.2f, std::sin(a) * 0.2f}, 0.05f, kVirus));
  }
  shape.sortingOrder = BodyLook::kOrderMarker;
  root.AddComponent<VirusMarker>();
}

}  // namespace

void RegisterCirculationPrefabs() {
  engine::Prefabs::Register(BodyManager::kPrefab, BuildBody);
  engine::Prefabs::Register(HeartPath::kBloodPrefab, BuildBlood);
  engine::Prefabs::Register(HeartPath::kVeinNeedFixPrefab, BuildVirusMarker);
}

}  // namespace game
