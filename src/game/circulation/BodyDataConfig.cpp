#include "game/circulation/BodyDataConfig.h"

#include <algorithm>
#include <cctype>

#include "game/foundation/ConfigReader.h"

namespace game {

namespace {

// Vein looks 1..3, then the preview laid in a free slot.
constexpr std::size_t kVeinLooks = 4;
constexpr std::size_t kDropLooks = 3;
constexpr int kMostBlood = 1000000000;
constexpr int kMostExp = 1000000000;
constexpr int kMostShockPoints = 1000;

// A scale: three factors, each from 0.01 to 100.
glm::vec3 ScaleOf(const ConfigNode& node) {
  if (!node.IsList()) node.Fail("must be a scale [x, y, z]");
  node.ExactSize(3, "a scale is [x, y, z]");
  return {node[std::size_t{0}].Float(0.01f, 100.0f), node[std::size_t{1}].Float(0.01f, 100.0f),
          node[std::size_t{2}].Float(0.01f, 100.0f)};
}

template <typename T>
const T& EntryOrFirst(const std::vector<T>& list, int level) {
  // Level 0 or less (a vein still growing in) uses the level-1 look.
  const int i = std::clamp(level - 1, 0, static_cast<int>(list.size()) - 1);
  return list[static_cast<size_t>(i)];
}

}  // namespace

int BodyDataConfig::GetExpLevelRequire(int i) const {
  if (levelExp.empty()) return 0;
  return levelExp[static_cast<size_t>(std::clamp(i, 0, static_cast<int>(levelExp.size()) - 1))];
}

int BodyDataConfig::GetLevelUnlock(BodyPathType type) const {
  for (const auto& r : bodyPathLevelRequires)
    if (r.pathType == type) return r.levelRequire;
  return 0;
}

int BodyDataConfig::GetBloodRequire(BodyPathType type) const {
  for (const auto& r : bodyPathLevelRequires)
    if (r.pathType == type) return r.bloodRequire;
  return 0;
}

BodyPathType BodyDataConfig::GetNextBodyPath(BodyPathType type) const {
  for (size_t i = 0; i < bodyPathLevelRequires.size(); ++i)
    if (bodyPathLevelRequires[i].pathType == type)
      return i + 1 < bodyPathLevelRequires.size() ? bodyPathLevelRequires[i + 1].pathType : BodyPathType::None;
  return BodyPathType::None;
}

const VeinPieceLook& BodyDataConfig::GetVenObj(int level) const { return EntryOrFirst(venObj, level); }
glm::vec3 BodyDataConfig::GetVectorScaleVenByLevel(int level) const { return EntryOrFirst(venScaleLevel, level); }
const BloodMaterial& BodyDataConfig::GetBloodMaterial(int level) const { return EntryOrFirst(bloodObj, level); }
glm::vec3 BodyDataConfig::GetVectorScaleBloodByLevel(int level) const { return EntryOrFirst(bloodScaleLevel, level); }

BodyDataConfig BodyDataConfig::FromJsonText(const std::string& text, const std::string& file) {
  return FromConfig(ConfigReader::Parse(file, text).Root());
}

BodyDataConfig BodyDataConfig::LoadFile(const std::string& path) { return FromConfig(ConfigReader::Load(path).Root()); }

BodyDataConfig BodyDataConfig::FromConfig(const ConfigNode& root) {
  root.ExpectOnly({"venObj", "bloodObj", "venScaleLevel", "bloodScaleLevel", "heartAttackData",
                   "bodyPathLevelRequires", "levelExp"});
  BodyDataConfig c;

  for (const ConfigNode& node : root["venObj"].ExactSize(kVeinLooks, "vein levels 1 to 3, then the preview look").Items()) {
    node.ExpectOnly({"color", "radius", "spacing"});
    VeinPieceLook look;
    look.color = node["color"].Color();
    look.radius = node["radius"].Float(0.001f, 10.0f);
    look.spacing = node["spacing"].Float(0.01f, 10.0f);
    c.venObj.push_back(look);
  }
  for (const ConfigNode& node : root["bloodObj"].ExactSize(kDropLooks, "drop levels 1 to 3").Items()) {
    node.ExpectOnly({"color", "glow"});
    BloodMaterial m;
    m.color = node["color"].Color();
    if (auto glow = node.Optional("glow")) m.glow = glow->Float(0.0f, 1.0f);
    c.bloodObj.push_back(m);
  }
  for (const ConfigNode& node : root["venScaleLevel"].ExactSize(kVeinLooks - 1, "vein levels 1 to 3").Items())
    c.venScaleLevel.push_back(ScaleOf(node));
  for (const ConfigNode& node : root["bloodScaleLevel"].ExactSize(kDropLooks, "drop levels 1 to 3").Items())
    c.bloodScaleLevel.push_back(ScaleOf(node));

  if (auto h = root.Optional("heartAttackData")) {
    h->ExpectOnly({"shockPointRequire", "perfectShockPoint", "goodShockPoint", "badShockPoint", "worstShockPoint"});
    HeartAttackData& d = c.heartAttackData;
    auto read = [&h](const char* name, int& into, int min) {
      if (auto v = h->Optional(name)) into = v->Int(min, kMostShockPoints);
    };
    read("shockPointRequire", d.shockPointRequire, 1);
    // A perfect shock must count, or no heart attack could ever end.
    read("perfectShockPoint", d.perfectShockPoint, 1);
    read("goodShockPoint", d.goodShockPoint, 0);
    read("badShockPoint", d.badShockPoint, 0);
    read("worstShockPoint", d.worstShockPoint, 0);
  }

  // Every organ once: an organ left out would never unlock.
  const ConfigNode order = root["bodyPathLevelRequires"];
  order.ExactSize(kOrganPaths.size(), "every organ path once, in unlock order");
  for (const ConfigNode& node : order.Items()) {
    node.ExpectOnly({"pathType", "levelRequire", "bloodRequire"});
    const ConfigNode typeNode = node["pathType"];
    const std::string name = typeNode.String();
    const auto type = BodyPathTypeFromName(name);
    if (!type || *type == BodyPathType::None || *type == BodyPathType::Heart)
      typeNode.Fail(QuoteText(name) + " is not an organ path");
    for (const auto& earlier : c.bodyPathLevelRequires)
      if (earlier.pathType == *type) typeNode.Fail(QuoteText(name) + " is listed twice");
    // The first load of every chapter adds the brain and starts the unlock pointer there.
    if (c.bodyPathLevelRequires.empty() && *type != BodyPathType::Brain)
      typeNode.Fail("the unlock order must start with \"Brain\", found " + QuoteText(name));
    BodyPathLevelRequire r;
    r.pathType = *type;
    // The list is the unlock order, so no organ may ask for a lower level than the one before.
    const int lowest = c.bodyPathLevelRequires.empty() ? 0 : c.bodyPathLevelRequires.back().levelRequire;
    r.levelRequire = node["levelRequire"].Int(lowest, kLevelCount);
    // The organ's fill is its blood over this; zero would divide by zero.
    r.bloodRequire = node["bloodRequire"].Int(1, kMostBlood);
    c.bodyPathLevelRequires.push_back(r);
  }

  c.levelExp = root["levelExp"].ExactSize(kLevelCount, "one per player level").IntList(1, kMostExp);
  return c;
}

}  // namespace game
