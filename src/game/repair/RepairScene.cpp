/*
 * Reads the repair scene's values from a config tree into plain structs, checking each number's
 * range and the relations between values on the way. Load and Parse both end in FromConfig, so a
 * file and a text get the same checks. Shared keeps one loaded scene for all callers, and SetPath
 * drops it so that the next call reads the new path.
 */
#include "game/repair/RepairScene.h"

#include <memory>

#include "game/circulation/BodyScene.h"
#include "game/foundation/ConfigReader.h"

namespace game {

namespace {

// A static inside a function is built on first use, so the path is ready even if it is asked for
// during static initialisation. Cached works the same way.
std::string& ScenePath() {
  static std::string path = RepairScene::DefaultPath();
  return path;
}

std::unique_ptr<RepairScene>& Cached() {
  static std::unique_ptr<RepairScene> cached;
  return cached;
}

// Coordinates are accepted from -500 to 500 on each axis.
constexpr float kExtent = 500.0f;
constexpr std::size_t kMostNests = 16;

// The size is checked before any element is read, so a list of one or three numbers is reported as
// a malformed point.
glm::vec2 Point2(const ConfigNode& n) {
  if (!n.IsList() || n.Size() != 2) n.Fail("must be a point [x, y]");
  return {n[0].Float(-kExtent, kExtent), n[1].Float(-kExtent, kExtent)};
}

glm::vec3 Point3(const ConfigNode& n) {
  if (!n.IsList() || n.Size() != 3) n.Fail("must be a point [x, y, z]");
  return {n[0].Float(-kExtent, kExtent), n[1].Float(-kExtent, kExtent), n[2].Float(-kExtent, kExtent)};
}

ShootVirusKind KindOf(const ConfigNode& n) {
  n.ExpectOnly({"hp", "speed", "timeStun", "size"});
  ShootVirusKind k;
  // A virus must start alive: it patrols only while its health is above 0.
  k.hp = n["hp"].Float(0.1f, 1000.0f);
  k.speed = n["speed"].Float(0.01f, 100.0f);
  k.timeStun = n["timeStun"].Float(0.0f, 10.0f);
  k.size = n["size"].Float(0.05f, 20.0f);
  return k;
}

// A pair [min, max] with min below max.
glm::vec2 RangeOf(const ConfigNode& n, float lo, float hi) {
  // Equal ends are refused too: [5, 5] fails, [5, 6] passes.
  if (!n.IsList() || n.Size() != 2) n.Fail("must be a range [min, max]");
  const glm::vec2 r{n[0].Float(lo, hi), n[1].Float(lo, hi)};
  if (r.x >= r.y) n.Fail("the first value must be below the second");
  return r;
}

ShootingLayout ShootingOf(const ConfigNode& n) {
  // The accepted keys are listed apart from the reads below, so a new field has to be added in
  // both places.
  n.ExpectOnly({"origin", "boxMin", "boxMax", "fieldOfView", "speedRotate", "limitX", "limitY", "depthRayCast",
                "gunDamage", "timeReDamageSetting", "consumEnergySpeed", "laserEnergySetting", "laserEnergyAddSpeed",
                "timeRefillEnergy", "timeRecallTutorial", "vectorOffsetBlood", "viruss1", "viruss2"});
  ShootingLayout s;
  s.origin = Point3(n["origin"]);
  s.boxMin = Point3(n["boxMin"]);
  s.boxMax = Point3(n["boxMax"]);
  // Each axis is compared strictly, so the box has some volume. A boxMin of [-3, -4, 6] with a
  // boxMax of [3, 4, 6] fails on z.
  for (int i = 0; i < 3; ++i)
    if (s.boxMin[i] >= s.boxMax[i]) n["boxMax"].Fail("must lie above boxMin on every axis");
  // Checking the near face is enough, since the loop above has already put boxMax.z beyond it.
  if (s.boxMin.z <= 0.5f) n["boxMin"].Fail("the box must stand in front of the gun (z above 0.5)");
  s.fieldOfView = n["fieldOfView"].Float(10.0f, 120.0f);
  s.speedRotate = n["speedRotate"].Float(0.0f, 100.0f);
  // In these pairs x holds the lower limit and y the upper one; they are not axes. The bound of 89
  // keeps both limits short of a right angle.
  const glm::vec2 lx = RangeOf(n["limitX"], -89.0f, 89.0f);
  const glm::vec2 ly = RangeOf(n["limitY"], -89.0f, 89.0f);
  s.limitXMin = lx.x;
  s.limitXMax = lx.y;
  s.limitYMin = ly.x;
  s.limitYMax = ly.y;
  s.depthRayCast = n["depthRayCast"].Float(1.0f, 1000.0f);
  s.gunDamage = n["gunDamage"].Float(0.01f, 1000.0f);
  s.timeReDamageSetting = n["timeReDamageSetting"].Float(0.0f, 10.0f);
  s.consumEnergySpeed = n["consumEnergySpeed"].Float(0.01f, 10000.0f);
  s.laserEnergySetting = n["laserEnergySetting"].Float(0.01f, 10000.0f);
  s.laserEnergyAddSpeed = n["laserEnergyAddSpeed"].Float(0.01f, 10000.0f);
  s.timeRefillEnergy = n["timeRefillEnergy"].Float(0.0f, 60.0f);
  s.timeRecallTutorial = n["timeRecallTutorial"].Float(0.1f, 60.0f);
  s.vectorOffsetBlood = Point3(n["vectorOffsetBlood"]);
  s.viruss1 = KindOf(n["viruss1"]);
  s.viruss2 = KindOf(n["viruss2"]);
  return s;
}

TappingLayout TappingOf(const ConfigNode& n) {
  n.ExpectOnly({"origin", "cameraSize", "nests", "wonPoint", "virusSize", "goodCellPercent"});
  TappingLayout t;
  t.origin = Point3(n["origin"]);
  t.cameraSize = n["cameraSize"].Float(1.0f, 100.0f);
  const ConfigNode nests = n["nests"];
  // Two viruses come up in the first wave: there must be room for both.
  nests.SizeBetween(2, kMostNests, "the holes viruses rise from");
  // The order in the file is kept, so a hole's index here is its place in the list.
  for (const ConfigNode& p : nests.Items()) t.nests.push_back(Point2(p));
  t.wonPoint = n["wonPoint"].Int(1, 100);
  t.virusSize = n["virusSize"].Float(0.1f, 20.0f);
  t.goodCellPercent = n["goodCellPercent"].Int(0, 100);
  return t;
}

}  // namespace

RepairScene RepairScene::FromConfig(const ConfigNode& root) {
  root.ExpectOnly({"veinNeedFix", "buttonOffset", "fadeIn", "fadeOut", "shooting", "tapping"});
  RepairScene scene;
  const ConfigNode m = root["veinNeedFix"];
  m.ExpectOnly({"speed", "minTime", "maxTime", "size"});
  scene.marker.speed = m["speed"].Float(0.0f, 10.0f);
  scene.marker.minTime = m["minTime"].Float(0.0f, 1.0f);
  scene.marker.maxTime = m["maxTime"].Float(0.0f, 1.0f);
  // Both times lie within 0 to 1, and the stretch between them must not be empty: 0.2 and 0.8
  // pass, 0.5 and 0.5 do not.
  if (scene.marker.minTime >= scene.marker.maxTime) m["maxTime"].Fail("must be above minTime");
  scene.marker.size = m["size"].Float(0.05f, 10.0f);
  scene.buttonOffset = Point3(root["buttonOffset"]);
  scene.fadeIn = root["fadeIn"].Color();
  scene.fadeOut = root["fadeOut"].Color();
  scene.shooting = ShootingOf(root["shooting"]);
  scene.tapping = TappingOf(root["tapping"]);
  return scene;
}

// Takes the text directly, so a scene can be built without reading a file or touching the shared
// one.
RepairScene RepairScene::Parse(const std::string& file, const std::string& text) {
  return FromConfig(ConfigReader::Parse(file, text).Root());
}

RepairScene RepairScene::Load(const std::string& path) { return FromConfig(ConfigReader::Load(path).Root()); }

// HF_SOURCE_DIR is fixed when the program is built, so the default path does not depend on the
// working directory.
std::string RepairScene::DefaultPath() { return std::string(HF_SOURCE_DIR) + "/assets/scenes/repair.json"; }

const RepairScene& RepairScene::Shared() {
  auto& cached = Cached();
  // The cache is filled after Load has succeeded. If Load throws, it stays empty and the next call
  // tries again.
  if (!cached) cached = std::make_unique<RepairScene>(Load(ScenePath()));
  return *cached;
}

// Dropping the cached scene ends the life of any reference that Shared returned earlier, so
// callers must fetch it again after this. Nothing is read here; a bad path shows up at the next
// Shared call.
void RepairScene::SetPath(std::string path) {
  ScenePath() = std::move(path);
  Cached().reset();
}

}  // namespace game
