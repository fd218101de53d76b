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

glm::vec3 Point(const ConfigNode& n) {
  if (!n.IsList() || (n.Size() != 2 && n.Size() != 3)) n.Fail("expected [x, y] or [x, y, z]");
  return {n[0].Float(), n[1].Float(), n.Size() == 3 ? n[2].Float() : 0.0f};
}

engine::Color ColorOf(const ConfigNode& n) {
  engine::Color c;
  if (!ParseHexColor(n.String(), c)) n.Fail("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
  return c;
}

BodyPathType OrganOf(const ConfigNode& n) {
  const auto type = BodyPathTypeFromName(n.String());
  if (!type || *type == BodyPathType::None || *type == BodyPathType::Heart)
    n.Fail("\"" + n.String() + "\" is not an organ path");
  return *type;
}

}  // namespace

bool ParseHexColor(const std::string& s, engine::Color& out) {
  if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
  for (size_t i = 1; i < s.size(); ++i)
    if (!std::isxdigit(static_cast<unsigned char>(s[i]))) return false;
  auto byte = [&](size_t at) { return std::stoi(s.substr(at, 2), nullptr, 16) / 255.0f; };
  out = engine::Color(byte(1), byte(3), byte(5), s.size() == 9 ? byte(7) : 1.0f);
  return true;
}

namespace {

BodyScene FromRoot(const ConfigNode& root) {
  BodyScene scene;

  const ConfigNode heart = root["heart"];
  scene.heart.position = Point(heart["position"]);
  scene.heart.radius = heart["radius"].Float(0.1f, 100.0f);
  scene.heart.color = ColorOf(heart["color"]);
  scene.heart.fillMax = heart["fillMax"].Float(0.0f, 1.0f);
  scene.heart.timeCallBloodNormal = heart["timeCallBloodNormal"].Float(0.01f, 60.0f);
  scene.heart.timeCallBloodDoping = heart["timeCallBloodDoping"].Float(0.01f, 60.0f);
  scene.heart.timeRetouchSetting = heart["timeRetouchSetting"].Float(0.01f, 60.0f);
  scene.heart.timeFillBloodSetting = heart["timeFillBloodSetting"].Float(0.01f, 600.0f);
  scene.heart.timeComeZeroSetting = static_cast<float>(heart["timeComeZeroSetting"].Int(1, 1000));
  scene.heart.timeAddVeinNeedFix = heart["timeAddVeinNeedFix"].Float(1.0f, 36000.0f);

  std::set<BodyPathType> organsSeen;
  for (const ConfigNode& o : root["organs"].Items()) {
    BodySceneOrgan organ;
    organ.name = o["name"].String();
    organ.bodyType = OrganOf(o["bodyType"]);
    if (!organsSeen.insert(organ.bodyType).second) o["bodyType"].Fail("this organ is placed twice");
    organ.position = Point(o["position"]);
    organ.radius = o["radius"].Float(0.1f, 100.0f);
    organ.color = ColorOf(o["color"]);
    organ.ice = o["ice"].Bool();
    scene.organs.push_back(organ);
  }
  if (organsSeen.size() != kOrganPaths.size()) root["organs"].Fail("expected the seven organs");

  std::set<int> ids;
  std::set<BodyPathType> pathsSeen;
  for (const ConfigNode& p : root["veinsByBodyPaths"].Items()) {
    BodyScenePath path;
    path.bodyType = OrganOf(p["bodyType"]);
    if (!pathsSeen.insert(path.bodyType).second) p["bodyType"].Fail("this path is listed twice");
    const ConfigNode veins = p["veins"];
    if (veins.Size() != BodyScene::kSlotsPerPath) veins.Fail("expected 5 vein slots");
    for (const ConfigNode& v : veins.Items()) {
      BodySceneSlot slot;
      slot.veinID = v["veinID"].Int(0, 1 << 20);
      if (!ids.insert(slot.veinID).second) v["veinID"].Fail("vein id " + std::to_string(slot.veinID) + " is used twice");
      const ConfigNode points = v["points"];
      points.MinSize(2, "a curve needs two points");
      for (const ConfigNode& pt : points.Items()) slot.points.push_back(Point(pt));
      slot.pointSpawnEffect = Point(v["pointSpawnEffect"]);
      slot.veinHole = Point(v["veinHole"]);
      path.veins.push_back(slot);
    }
    scene.veinsByBodyPaths.push_back(path);
  }
  if (pathsSeen.size() != kOrganPaths.size()) root["veinsByBodyPaths"].Fail("expected a path for each of the seven organs");

  scene.bloodSpeed = root["blood"]["speed"].Float(0.01f, 1000.0f);
  const ConfigNode draw = root["drawLine"];
  scene.drawMaxDistance = draw["maxDistance"].Float(0.0f, 100.0f);
  scene.drawWidth = draw["width"].Float(0.001f, 10.0f);
  scene.drawColor = ColorOf(draw["color"]);
  scene.bodyLayer = root["bodyLayer"].Int(0, 31);
  return scene;
}

}  // namespace

BodyScene BodyScene::Parse(const std::string& file, const std::string& text) {
  return FromRoot(ConfigReader::Parse(file, text).Root());
}

BodyScene BodyScene::Load(const std::string& path) { return FromRoot(ConfigReader::Load(path).Root()); }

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
