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
#include "game/ui/GameArt.h"

namespace game {

namespace {

constexpr engine::Color kHole{0.12f, 0.05f, 0.08f, 0.9f};
constexpr engine::Color kAdrenaline{0.95f, 0.85f, 0.3f, 1.0f};

engine::Node& Child(engine::World& w, engine::Node& parent, const std::string& name, glm::vec3 at = glm::vec3(0.0f)) {
  engine::Node& n = w.CreateNode(name, &parent);
  n.localPosition = at;
  return n;
}

// An empty organ is its picture dimmed; the blood it collects fills it from below with the
// picture in its own colours.
constexpr engine::Color kOrganEmpty{0.62f, 0.55f, 0.66f, 1.0f};

engine::ShapeRenderer& AddPicture(engine::World& w, engine::Node& parent, const std::string& name, const char* picture,
                                  glm::vec2 size, int order) {
  engine::Node& n = Child(w, parent, name);
  auto& r = n.AddComponent<engine::ShapeRenderer>();
  r.picture = picture;
  r.pictureSize = size;
  r.sortingOrder = order;
  return r;
}

// The organ's mesh: its picture, filled from below with blood as it collects.
engine::Node& AddOrganMesh(engine::World& w, engine::Node& organ, BodyPathType type, float radius) {
  const BodyLook::OrganArt art = BodyLook::OrganPicture(type, radius);
  engine::ShapeRenderer& mesh = AddPicture(w, organ, "Mesh", art.picture, art.size, BodyLook::kOrderOrgan);
  mesh.color = kOrganEmpty;
  mesh.material.SetFloat(engine::material::kFill, 0.0f);
  mesh.material.SetColor(engine::material::kFillColor, engine::Color::White());
  mesh.material.SetColor(engine::material::kOutlineColor, engine::Color(1.0f, 0.95f, 0.55f, 1.0f));
  return mesh.node();
}

void AddIce(engine::World& w, BodyPath& path, float radius) {
  engine::Node& organ = path.node();
  const glm::vec2 block{radius * 2.3f, radius * 2.2f};
  engine::Node& lock = AddPicture(w, organ, "IceLock", art::kIce, block, BodyLook::kOrderIce).node();
  engine::Node& crack = AddPicture(w, organ, "CrackStay", art::kIceCracked, block, BodyLook::kOrderIce).node();
  crack.SetActive(false);
  // The shards fly out to about 1.3 radii around the organ.
  engine::Node& burst =
      AddPicture(w, organ, "IceUnlock", art::kIceShards, {radius * 3.2f, radius * 3.2f}, BodyLook::kOrderIce).node();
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
  path.meshFill = &AddOrganMesh(w, organ, o.bodyType, o.radius);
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
  auto& vessel = n.AddComponent<engine::TubeRenderer>();
  vessel.sortingOrder = BodyLook::kOrderVein;
  Veins& vein = n.AddComponent<Veins>();
  vein.splines = &container;
  vein.splineInstatiate = &instancer;
  vein.vessel = &vessel;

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

  // The heart's blood shows as its picture in full colour rising over a dark one; the scene's heart
  // colour stains it.
  engine::Node& mesh = AddOrganMesh(w, node, BodyPathType::Heart, h.radius);
  auto* heartMesh = mesh.GetComponent<engine::ShapeRenderer>();
  heartMesh->color = engine::Color(0.38f, 0.3f, 0.36f, 1.0f);
  heartMesh->material.SetColor(engine::material::kFillColor, engine::Lerp(engine::Color::White(), h.color, 0.15f));
  heart.meshFill = &mesh;
  AddOutlineRing(w, heart, h.radius);
  BodyLook::AddOrganAnimator(heart);

  engine::Node& syringe = Child(w, node, "Adrenaline", {h.radius * 0.9f, h.radius * 0.9f, -0.5f});
  auto& s = syringe.AddComponent<engine::ShapeRenderer>();
  s.picture = art::kSyringe;
  s.pictureSize = {0.5f, 1.6f};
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
  // The body the organs sit in; its picture is drawn so its middle falls just above the heart.
  AddPicture(w, root, "BodySilhouette", art::kBodySilhouette, {10.4f, 13.0f}, BodyLook::kOrderBody)
      .node()
      .localPosition = {scene.heart.position.x, scene.heart.position.y + 0.1f, 0.0f};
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

}  // namespace

void RegisterCirculationPrefabs() {
  engine::Prefabs::Register(BodyManager::kPrefab, BuildBody);
  engine::Prefabs::Register(HeartPath::kBloodPrefab, BuildBlood);
}

}  // namespace game
