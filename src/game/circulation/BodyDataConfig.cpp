#include "game/circulation/BodyDataConfig.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "game/foundation/AssetError.h"

namespace game {

namespace {

using nlohmann::json;

[[noreturn]] void Fail(const std::string& file, const std::string& field, const std::string& problem) {
  throw AssetError(file, field, problem);
}

const json& Member(const json& obj, const char* name, const std::string& file, const std::string& at) {
  if (!obj.is_object() || !obj.contains(name)) Fail(file, at + name, "missing");
  return obj.at(name);
}

float Number(const json& v, const std::string& file, const std::string& field) {
  if (!v.is_number()) Fail(file, field, "expected a number");
  return v.get<float>();
}

int Integer(const json& v, const std::string& file, const std::string& field) {
  if (!v.is_number_integer()) Fail(file, field, "expected an integer");
  return v.get<int>();
}

int HexByte(const std::string& s, size_t at) { return std::stoi(s.substr(at, 2), nullptr, 16); }

engine::Color Color(const json& v, const std::string& file, const std::string& field) {
  if (!v.is_string()) Fail(file, field, "expected a colour text \"#RRGGBB\" or \"#RRGGBBAA\"");
  const std::string s = v.get<std::string>();
  const bool shapeOk = (s.size() == 7 || s.size() == 9) && s[0] == '#' &&
                       std::all_of(s.begin() + 1, s.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
  if (!shapeOk) Fail(file, field, "expected a colour text \"#RRGGBB\" or \"#RRGGBBAA\", got \"" + s + "\"");
  return engine::Color(HexByte(s, 1) / 255.0f, HexByte(s, 3) / 255.0f, HexByte(s, 5) / 255.0f,
                       s.size() == 9 ? HexByte(s, 7) / 255.0f : 1.0f);
}

glm::vec3 Vector(const json& v, const std::string& file, const std::string& field) {
  if (!v.is_array() || v.size() != 3) Fail(file, field, "expected [x, y, z]");
  return {Number(v[0], file, field + "[0]"), Number(v[1], file, field + "[1]"), Number(v[2], file, field + "[2]")};
}

const json& List(const json& obj, const char* name, size_t minSize, const std::string& file) {
  const json& v = Member(obj, name, file, "");
  if (!v.is_array()) Fail(file, name, "expected a list");
  if (v.size() < minSize) Fail(file, name, "expected at least " + std::to_string(minSize) + " entries, got " + std::to_string(v.size()));
  return v;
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
  json root;
  try {
    root = json::parse(text);
  } catch (const json::parse_error& e) {
    Fail(file, "", std::string("not valid JSON: ") + e.what());
  }
  if (!root.is_object()) Fail(file, "", "expected an object");

  BodyDataConfig c;
  const json& ven = List(root, "venObj", 4, file);
  for (size_t i = 0; i < ven.size(); ++i) {
    const std::string at = "venObj[" + std::to_string(i) + "].";
    VeinPieceLook look;
    look.color = Color(Member(ven[i], "color", file, at), file, at + "color");
    look.radius = Number(Member(ven[i], "radius", file, at), file, at + "radius");
    look.spacing = Number(Member(ven[i], "spacing", file, at), file, at + "spacing");
    if (look.radius <= 0) Fail(file, at + "radius", "must be above 0");
    if (look.spacing <= 0) Fail(file, at + "spacing", "must be above 0");
    c.venObj.push_back(look);
  }
  const json& blood = List(root, "bloodObj", 3, file);
  for (size_t i = 0; i < blood.size(); ++i) {
    const std::string at = "bloodObj[" + std::to_string(i) + "].";
    BloodMaterial m;
    m.color = Color(Member(blood[i], "color", file, at), file, at + "color");
    m.glow = blood[i].contains("glow") ? Number(blood[i]["glow"], file, at + "glow") : 0.0f;
    c.bloodObj.push_back(m);
  }
  const json& venScale = List(root, "venScaleLevel", 3, file);
  for (size_t i = 0; i < venScale.size(); ++i)
    c.venScaleLevel.push_back(Vector(venScale[i], file, "venScaleLevel[" + std::to_string(i) + "]"));
  const json& bloodScale = List(root, "bloodScaleLevel", 3, file);
  for (size_t i = 0; i < bloodScale.size(); ++i)
    c.bloodScaleLevel.push_back(Vector(bloodScale[i], file, "bloodScaleLevel[" + std::to_string(i) + "]"));

  if (root.contains("heartAttackData")) {
    const json& h = root["heartAttackData"];
    if (!h.is_object()) Fail(file, "heartAttackData", "expected an object");
    auto read = [&](const char* name, int& into) {
      if (h.contains(name)) into = Integer(h[name], file, std::string("heartAttackData.") + name);
    };
    read("shockPointRequire", c.heartAttackData.shockPointRequire);
    read("perfectShockPoint", c.heartAttackData.perfectShockPoint);
    read("goodShockPoint", c.heartAttackData.goodShockPoint);
    read("badShockPoint", c.heartAttackData.badShockPoint);
    read("worstShockPoint", c.heartAttackData.worstShockPoint);
  }

  const json& order = List(root, "bodyPathLevelRequires", 1, file);
  for (size_t i = 0; i < order.size(); ++i) {
    const std::string at = "bodyPathLevelRequires[" + std::to_string(i) + "].";
    const json& typeName = Member(order[i], "pathType", file, at);
    if (!typeName.is_string()) Fail(file, at + "pathType", "expected an organ name");
    const auto type = BodyPathTypeFromName(typeName.get<std::string>());
    if (!type || *type == BodyPathType::None || *type == BodyPathType::Heart)
      Fail(file, at + "pathType", "\"" + typeName.get<std::string>() + "\" is not an organ path");
    for (const auto& earlier : c.bodyPathLevelRequires)
      if (earlier.pathType == *type) Fail(file, at + "pathType", "\"" + typeName.get<std::string>() + "\" is listed twice");
    BodyPathLevelRequire r;
    r.pathType = *type;
    r.levelRequire = Integer(Member(order[i], "levelRequire", file, at), file, at + "levelRequire");
    r.bloodRequire = Integer(Member(order[i], "bloodRequire", file, at), file, at + "bloodRequire");
    if (r.levelRequire < 0 || r.levelRequire > kLevelCount) Fail(file, at + "levelRequire", "must be 0 to 100");
    if (r.bloodRequire < 0) Fail(file, at + "bloodRequire", "must not be negative");
    c.bodyPathLevelRequires.push_back(r);
  }
  // The first load of every chapter adds the brain and starts the unlock pointer there.
  if (c.bodyPathLevelRequires.front().pathType != BodyPathType::Brain)
    Fail(file, "bodyPathLevelRequires[0].pathType", "the unlock order must start with \"Brain\"");

  const json& exp = List(root, "levelExp", kLevelCount, file);
  if (exp.size() != kLevelCount) Fail(file, "levelExp", "expected exactly 100 entries, got " + std::to_string(exp.size()));
  for (size_t i = 0; i < exp.size(); ++i) {
    const int v = Integer(exp[i], file, "levelExp[" + std::to_string(i) + "]");
    if (v <= 0) Fail(file, "levelExp[" + std::to_string(i) + "]", "must be above 0");
    c.levelExp.push_back(v);
  }
  return c;
}

BodyDataConfig BodyDataConfig::LoadFile(const std::string& path) {
  std::ifstream in(path);
  if (!in) Fail(path, "", "cannot be read");
  std::stringstream ss;
  ss << in.rdbuf();
  return FromJsonText(ss.str(), path);
}

}  // namespace game
