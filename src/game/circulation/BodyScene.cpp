#include "game/circulation/BodyScene.h"

#include <cctype>
#include <memory>
#include <set>

#include "game/foundation/ConfigReader.h"

namespace game {

namespace {

std::string& ScenePath() {
  static std::string path = BodyScene::DefaultPath();
  return path;
}

std::unique_ptr<BodyScene>& Cached() {
  static std::unique_ptr<BodyScene> cached;
  return cached;
}

// The body lies within a few units of the heart; this leaves room for any layout.
constexpr float kWorldExtent = 50.0f;
constexpr std::size_t kMostCurvePoints = 64;
constexpr int kMostVeinId = 9999;

glm::vec3 Point(const ConfigNode& n) {
  if (!n.IsList() || (n.Size() != 2 && n.Size() != 3)) n.Fail("must be a point [x, y] or [x, y, z]");
  const auto at = [&n](std::size_t i) { return n[i].Float(-kWorldExtent, kWorldExtent); };
  return {at(0), at(1), n.Size() == 3 ? at(2) : 0.0f};
}

BodyPathType OrganOf(const ConfigNode& n) {
  const std::string name = n.String();
  const auto type = BodyPathTypeFromName(name);
  if (!type || *type == BodyPathType::None || *type == BodyPathType::Heart) n.Fail(QuoteText(name) + " is not an organ path");
  return *type;
}

}  // namespace

BodyScene BodyScene::FromConfig(const ConfigNode& root) {
  root.ExpectOnly({"heart", "organs", "veinsByBodyPaths", "blood", "drawLine", "bodyLayer"});
  BodyScene scene;

  const ConfigNode heart = root["heart"];
  heart.ExpectOnly({"name", "position", "radius", "color", "fillMax", "timeCallBloodNormal", "timeCallBloodDoping",
                    "timeRetouchSetting", "timeFillBloodSetting", "timeComeZeroSetting", "timeAddVeinNeedFix"});
  if (auto name = heart.Optional("name")) name->Name();
  scene.heart.position = Point(heart["position"]);
  scene.heart.radius = heart["radius"].Float(0.1f, 100.0f);
  scene.heart.color = heart["color"].Color();
  // The heart's fill parameter runs to this; zero would never show blood.
  scene.heart.fillMax = heart["fillMax"].Float(0.01f, 1.0f);
  scene.heart.timeCallBloodNormal = heart["timeCallBloodNormal"].Float(0.01f, 60.0f);
  scene.heart.timeCallBloodDoping = heart["timeCallBloodDoping"].Float(0.01f, 60.0f);
  scene.heart.timeRetouchSetting = heart["timeRetouchSetting"].Float(0.01f, 60.0f);
  scene.heart.timeFillBloodSetting = heart["timeFillBloodSetting"].Float(0.01f, 600.0f);
  scene.heart.timeComeZeroSetting = static_cast<float>(heart["timeComeZeroSetting"].Int(1, 1000));
  scene.heart.timeAddVeinNeedFix = heart["timeAddVeinNeedFix"].Float(1.0f, 36000.0f);

  std::set<BodyPathType> organsSeen;
  const ConfigNode organs = root["organs"];
  for (const ConfigNode& o : organs.ExactSize(kOrganPaths.size(), "every organ once").Items()) {
    o.ExpectOnly({"name", "bodyType", "position", "radius", "color", "ice"});
    BodySceneOrgan organ;
    organ.name = o["name"].Name();
    organ.bodyType = OrganOf(o["bodyType"]);
    if (!organsSeen.insert(organ.bodyType).second) o["bodyType"].Fail("this organ is placed twice");
    organ.position = Point(o["position"]);
    organ.radius = o["radius"].Float(0.1f, 100.0f);
    organ.color = o["color"].Color();
    organ.ice = o["ice"].Bool();
    scene.organs.push_back(organ);
  }

  std::set<int> ids;
  std::set<BodyPathType> pathsSeen;
  const ConfigNode paths = root["veinsByBodyPaths"];
  for (const ConfigNode& p : paths.ExactSize(kOrganPaths.size(), "a path for every organ").Items()) {
    p.ExpectOnly({"bodyType", "veins"});
    BodyScenePath path;
    path.bodyType = OrganOf(p["bodyType"]);
    if (!pathsSeen.insert(path.bodyType).second) p["bodyType"].Fail("this path is listed twice");
    const ConfigNode veins = p["veins"];
    veins.ExactSize(BodyScene::kSlotsPerPath, "the vein slots of a path");
    for (const ConfigNode& v : veins.Items()) {
      v.ExpectOnly({"veinID", "points", "pointSpawnEffect", "veinHole"});
      BodySceneSlot slot;
      slot.veinID = v["veinID"].Int(0, kMostVeinId);
      if (!ids.insert(slot.veinID).second) v["veinID"].Fail("vein id " + std::to_string(slot.veinID) + " is used twice");
      const ConfigNode points = v["points"];
      points.SizeBetween(2, kMostCurvePoints, "the points of a curve");
      for (const ConfigNode& pt : points.Items()) {
        const glm::vec3 point = Point(pt);
        // A curve that stands still has no length to move a drop along.
        if (!slot.points.empty() && point == slot.points.back()) pt.Fail("repeats the point before it");
        slot.points.push_back(point);
      }
      slot.pointSpawnEffect = Point(v["pointSpawnEffect"]);
      slot.veinHole = Point(v["veinHole"]);
      path.veins.push_back(slot);
    }
    scene.veinsByBodyPaths.push_back(path);
  }

  const ConfigNode blood = root["blood"];
  blood.ExpectOnly({"speed"});
  scene.bloodSpeed = blood["speed"].Float(0.01f, 1000.0f);
  const ConfigNode draw = root["drawLine"];
  draw.ExpectOnly({"maxDistance", "width", "color"});
  scene.drawMaxDistance = draw["maxDistance"].Float(0.0f, 100.0f);
  scene.drawWidth = draw["width"].Float(0.001f, 10.0f);
  scene.drawColor = draw["color"].Color();
  scene.bodyLayer = root["bodyLayer"].Int(0, 31);
  return scene;
}

BodyScene BodyScene::Parse(const std::string& file, const std::string& text) {
  return FromConfig(ConfigReader::Parse(file, text).Root());
}

BodyScene BodyScene::Load(const std::string& path) { return FromConfig(ConfigReader::Load(path).Root()); }

std::string BodyScene::DefaultPath() { return std::string(HF_SOURCE_DIR) + "/assets/scenes/body.json"; }

const BodyScene& BodyScene::Shared() {
  auto& cached = Cached();
  if (!cached) cached = std::make_unique<BodyScene>(Load(ScenePath()));
  return *cached;
}

void BodyScene::SetPath(std::string path) {
  ScenePath() = std::move(path);
  Cached().reset();
}

}  // namespace game
