// The skeleton scene, built from its authored layout (assets/scenes/skeleton.json). It stands far
// from the body and the dryer in the world, seen by its own camera: a night-blue lab wall with a
// grid, a plinth, the skeleton's bones (ghostly until built) and the tools hovering beside it.
#include "game/skeleton/SkeletonPrefabs.h"

#include <string>

#include "engine/core/Node.h"
#include "engine/core/Prefabs.h"
#include "engine/core/World.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ShapeRenderers.h"
#include "engine/spatial/Camera.h"
#include "game/skeleton/BoneConstructTool.h"
#include "game/skeleton/SkeletonConstructManager.h"
#include "game/skeleton/SkeletonScene.h"
#include "game/scenes/SceneParts.h"

namespace game {

namespace skeleton {

namespace {

using engine::Color;
using engine::ShapePrimitive;

const Color kWall = Color::FromRGB(0x121A33);
const Color kGrid = Color::FromRGB(0x22305A);
const Color kPlinth = Color::FromRGB(0x2E3B66);

// Bones lie under the lasers and lasers under the tools. The gaps of ten leave room for the "+ 1"
// layers in MakeLaser without touching the next group.
constexpr int kOrderBack = 0;
constexpr int kOrderBone = 10;
constexpr int kOrderLaser = 20;
constexpr int kOrderTool = 30;

using scene::Child;
using scene::Shapes;

void Backdrop(engine::Node& content) {
  auto& back = Shapes(Child(content, "wall", {0, 0, 0}), kOrderBack);
  for (int i = -4; i <= 4; ++i)
    back.shapes.push_back(ShapePrimitive::RoundedRect({static_cast<float>(i) * 0.9f, 0.0f}, {0.03f, 14.0f}, 0.0f, kGrid));
  // Fifteen horizontal lines with the same spacing, from y = -6.3 to 6.3, so the grid cells are
  // square.
  for (int j = -7; j <= 7; ++j)
    back.shapes.push_back(ShapePrimitive::RoundedRect({0.0f, static_cast<float>(j) * 0.9f}, {9.0f, 0.03f}, 0.0f, kGrid));
  // A soft halo behind the skeleton and the plinth it stands on.
  back.shapes.push_back(ShapePrimitive::Circle({0.0f, 0.2f}, 2.6f, Color::FromRGB(0x1C2A52).WithAlpha(0.8f)));
  back.shapes.push_back(ShapePrimitive::RoundedRect({0.0f, -2.88f}, {2.4f, 0.26f}, 0.1f, kPlinth));
  back.shapes.push_back(ShapePrimitive::RoundedRect({0.0f, -3.14f}, {3.0f, 0.3f}, 0.1f, Color::FromRGB(0x24305A)));
  back.shapes.push_back(ShapePrimitive::RoundedRect({0.0f, -2.76f}, {2.2f, 0.05f}, 0.02f, Color::FromRGB(0x7FD6F2)));
}

// Builds the beam of one tool model: the start point, the line and the spark where it hits. The
// DroneTool keeps raw pointers to these nodes and to the line, so they have to live as long as it
// does.
DroneTool& MakeLaser(engine::Node& model, int level, const SkeletonScene& scene) {
  engine::Node& n = Child(model, "droneToolLevel" + std::to_string(level), {0, 0, 0});
  DroneTool& drone = n.AddComponent<DroneTool>();
  // The offset grows with the tool's picture: at toolSize 0.6 the beam starts 0.252 below the
  // model's origin. The default is stored as well as given to the node, so the original place
  // stays known if the node moves.
  drone.pointStartDefault = {0.0f, -0.42f * scene.toolSize, 0.0f};
  drone.pointStart = &Child(n, "pointStart", drone.pointStartDefault);
  engine::Node& laser = Child(n, "objLaser", {0, 0, 0});
  auto& line = laser.AddComponent<engine::LineRenderer>();
  // Higher levels get a thicker beam: 0.055 at level 1, 0.075 at level 2 and 0.095 at level 3.
  line.width = 0.035f + 0.02f * static_cast<float>(level);
  line.color = scene.laserColor;
  line.sortingOrder = kOrderLaser;
  line.material.SetFloat(engine::material::kGlow, 0.8f);
  drone.lineDrone = &line;
  drone.objLaser = &laser;
  // A child of pointStart, so the glow goes wherever the start point goes, and one order above the
  // tool's picture so that it is not covered.
  engine::Node& start = Child(*drone.pointStart, "objStart", {0, 0, 0});
  auto& glowStart = Shapes(start, kOrderTool + 1);
  glowStart.shapes.push_back(ShapePrimitive::Circle({0, 0}, 0.06f, scene.laserColor));
  drone.objStart = &start;
  // Hangs under the drone node and not under pointStart, so moving the start of the beam does not
  // drag the hit point along. Order 21 puts the spark over the beam (20) but still under the tools
  // (30).
  engine::Node& hit = Child(n, "pointHit", {0, 0, 0});
  auto& spark = Shapes(hit, kOrderLaser + 1);
  spark.shapes.push_back(ShapePrimitive::Circle({0, 0}, 0.11f, scene.laserColor.WithAlpha(0.55f)));
  spark.shapes.push_back(ShapePrimitive::Circle({0, 0}, 0.05f, Color::FromRGB(0xFFF4F0)));
  // One node serves as both the hit position and the visible spark: moving pointHit moves the
  // spark, and switching objHit off switches off the hit point's node too.
  drone.pointHit = &hit;
  drone.objHit = &hit;
  return drone;
}

// Builds the tool of one slot with a model for each level. All models share the slot's anchor and
// start inactive, so a change of level only has to switch models and builds nothing.
BoneConstructTool& MakeTool(engine::Node& content, int index, const ToolSlotLayout& slot, const SkeletonScene& scene) {
  engine::Node& n = Child(content, "BoneConstructTool" + std::to_string(index), {0, 0, 0});
  BoneConstructTool& tool = n.AddComponent<BoneConstructTool>();
  // A sibling of the models, not their parent: moving this node alone leaves the models where they
  // are.
  tool.toolTransform = &Child(n, "toolTransform", {slot.anchor.x, slot.anchor.y, 0.0f});
  for (int level = 1; level <= BoneConstructTool::kLevels; ++level) {
    engine::Node& model = Child(n, "model" + std::to_string(level), {slot.anchor.x, slot.anchor.y, 0.0f});
    auto& art = Shapes(model, kOrderTool);
    art.picture = "art/skeleton/tool_lv" + std::to_string(level) + ".svg";
    art.pictureSize = {scene.toolSize, scene.toolSize * 0.8f};
    DroneTool& drone = MakeLaser(model, level, scene);
    // Each level has its own named pointer, so a level above 3 would get a model but no drone
    // until a field and a line are added for it.
    if (level == 1) tool.droneToolLevel1 = &drone;
    if (level == 2) tool.droneToolLevel2 = &drone;
    if (level == 3) tool.droneToolLevel3 = &drone;
    // Pushed in level order, so the model of a level sits at index level - 1.
    tool.model.push_back(&model);
    model.SetActive(false);
  }
  return tool;
}

}  // namespace

// Builds the place, camera and backdrop first, then the manager, then the bones and tools. The
// manager has to exist before the last two because they are entered in its lists as they are made.
void BuildSkeletonConstructManager(engine::World& /*world*/, engine::Node& root) {
  const SkeletonScene& scene = SkeletonScene::Shared();
  engine::Node& place = Child(root, "SkeletonScene", scene.origin);

  // The camera stands at z = -10, back from the content, which lies at z = 0.
  engine::Node& camNode = Child(place, "skeletonCam", {scene.cameraCenter.x, scene.cameraCenter.y, -10.0f});
  engine::Camera& cam = camNode.AddComponent<engine::Camera>();
  cam.orthographic = true;
  cam.orthographicSize = scene.showCamSize;
  cam.backgroundColor = kWall;
  // The camera and, at the end, the content start inactive. The manager sits on root, which is not
  // switched off here, so it can turn them on later.
  camNode.SetActive(false);

  engine::Node& content = Child(place, "SkeletonContent", {0, 0, 0});
  Backdrop(content);

  SkeletonConstructManager& manager = root.AddComponent<SkeletonConstructManager>();
  manager.skeletonCam = &cam;
  manager.startCamSize = scene.startCamSize;
  manager.showCamSize = scene.showCamSize;
  manager.showingContent = &content;
  manager.tempMat = {scene.tempMat.color, scene.tempMat.glow};
  manager.buildedMat = {scene.buildedMat.color, scene.buildedMat.glow};
  manager.tempMatRef = {scene.tempMatRef.color, scene.tempMatRef.glow};
  manager.baseColor = scene.baseColor;
  manager.buildedColor = scene.buildedColor;

  engine::Node& bones = Child(content, "Bones", {0, 0, 0});
  // boneRenderers takes the layout's order, which is the building order, so index i in it is bone
  // i of the layout.
  for (const BoneLayout& layout : scene.bones) {
    engine::Node& bone = Child(bones, "Bone_" + layout.name, {layout.position.x, layout.position.y, 0.0f});
    bone.localEulerAngles = {0.0f, 0.0f, layout.rotation};
    auto& art = Shapes(bone, kOrderBone);
    art.picture = "art/skeleton/" + layout.picture + ".svg";
    art.pictureSize = layout.size;
    art.color = scene.tempMat.color;
    manager.boneRenderers.push_back(&art);
  }

  // Sized before the tools are attached, because the loop below indexes into it by constructor
  // number.
  manager.constructingBones.resize(static_cast<size_t>(scene.constructors));
  for (int c = 0; c < scene.constructors; ++c) manager.constructingBones[static_cast<size_t>(c)].constructorIndex = c;
  for (size_t i = 0; i < scene.toolSlots.size(); ++i) {
    BoneConstructTool& tool = MakeTool(content, static_cast<int>(i), scene.toolSlots[i], scene);
    manager.boneConstructTools.push_back(&tool);
    // The index is in range because FromConfig accepts only constructors from 0 to constructors -
    // 1. Slots may share one: slots for 0, 1, 0 give constructor 0 the tools 0 and 2.
    manager.constructingBones[static_cast<size_t>(scene.toolSlots[i].constructor)].currentTool.push_back(&tool);
  }
  content.SetActive(false);
}

}  // namespace skeleton

// Has to run before either prefab is requested by its name.
void RegisterSkeletonPrefabs() {
  engine::Prefabs::Register(SkeletonConstructManager::kPrefab, skeleton::BuildSkeletonConstructManager);
  engine::Prefabs::Register("UI/PanelSkeletonConstructor", ui::BuildPanelSkeletonConstructor);
}

}  // namespace game
