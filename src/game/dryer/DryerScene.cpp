#include "game/dryer/DryerScene.h"

#include <memory>
#include <set>

#include "game/circulation/BodyScene.h"
#include "game/foundation/ConfigReader.h"

namespace game {

namespace {

std::string& ScenePath() {
  static std::string path = DryerScene::DefaultPath();
  return path;
}

std::unique_ptr<DryerScene>& Cached() {
  static std::unique_ptr<DryerScene> cached;
  return cached;
}

constexpr float kExtent = 200.0f;
constexpr int kMostDryers = 16;
constexpr int kMostPlates = 32;
constexpr std::size_t kMostPieces = 64;
constexpr std::size_t kLayouts = 3;

glm::vec2 Point2(const ConfigNode& n) {
  if (!n.IsList() || n.Size() != 2) n.Fail("must be a point [x, y]");
  return {n[0].Float(-kExtent, kExtent), n[1].Float(-kExtent, kExtent)};
}

}  // namespace

DryerScene DryerScene::FromConfig(const ConfigNode& root) {
  root.ExpectOnly({"origin", "cameraSize", "dryers", "stateTransforms", "plates", "plateSlots", "showContentPos",
                   "hideContentPos", "organShowPos", "cutToMovePos", "organToCuts", "frezedColor", "heatedColor",
                   "pieceSize"});
  DryerScene scene;
  const glm::vec2 origin = Point2(root["origin"]);
  scene.origin = {origin.x, origin.y, 0.0f};
  scene.cameraSize = root["cameraSize"].Float(1.0f, 100.0f);
  scene.dryers = root["dryers"].Int(1, kMostDryers);

  // The layouts by the number of heaters bought: fewer than 2, 2 or 3, 4 and more.
  const ConfigNode layouts = root["stateTransforms"];
  layouts.ExactSize(kLayouts, "the three layouts 0, 1 and 2");
  for (const ConfigNode& l : layouts.Items()) {
    l.ExpectOnly({"stateId", "transforms"});
    StateTransform state;
    state.stateId = l["stateId"].Int(0, 2);
    const ConfigNode placements = l["transforms"];
    placements.SizeBetween(1, static_cast<std::size_t>(scene.dryers), "at most one placement per heater");
    for (const ConfigNode& p : placements.Items()) {
      p.ExpectOnly({"position", "scale"});
      state.transforms.push_back({Point2(p["position"]), p["scale"].Float(0.05f, 20.0f)});
    }
    scene.stateTransforms.push_back(state);
  }

  scene.plates = root["plates"].Int(1, kMostPlates);
  const ConfigNode slots = root["plateSlots"];
  slots.ExactSize(static_cast<std::size_t>(scene.plates) + 1, "one slot more than the plates");
  for (const ConfigNode& s : slots.Items()) scene.plateSlots.push_back(Point2(s));

  scene.showContentPos = Point2(root["showContentPos"]);
  scene.hideContentPos = Point2(root["hideContentPos"]);
  scene.organShowPos = Point2(root["organShowPos"]);
  scene.cutToMovePos = Point2(root["cutToMovePos"]);

  std::set<BodyPathType> seen;
  for (const ConfigNode& o : root["organToCuts"].Items()) {
    o.ExpectOnly({"bodyPath", "size", "pieces"});
    OrganToCutLayout cut;
    const std::string name = o["bodyPath"].String();
    const auto type = BodyPathTypeFromName(name);
    if (!type || *type == BodyPathType::None || *type == BodyPathType::Heart)
      o["bodyPath"].Fail(QuoteText(name) + " is not an organ path");
    if (!seen.insert(*type).second) o["bodyPath"].Fail("this organ is cut twice");
    cut.bodyPath = *type;
    cut.size = o["size"].Float(0.1f, 20.0f);
    const ConfigNode pieces = o["pieces"];
    pieces.SizeBetween(1, kMostPieces, "the pieces the organ falls apart into");
    for (const ConfigNode& p : pieces.Items()) cut.pieces.push_back(Point2(p));
    scene.organToCuts.push_back(cut);
  }
  scene.frezedColor = root["frezedColor"].Color();
  scene.heatedColor = root["heatedColor"].Color();
  scene.pieceSize = root["pieceSize"].Float(0.05f, 10.0f);
  return scene;
}

DryerScene DryerScene::Parse(const std::string& file, const std::string& text) {
  return FromConfig(ConfigReader::Parse(file, text).Root());
}

DryerScene DryerScene::Load(const std::string& path) { return FromConfig(ConfigReader::Load(path).Root()); }

std::string DryerScene::DefaultPath() { return std::string(HF_SOURCE_DIR) + "/assets/scenes/dryer.json"; }

const DryerScene& DryerScene::Shared() {
  auto& cached = Cached();
  if (!cached) cached = std::make_unique<DryerScene>(Load(ScenePath()));
  return *cached;
}

void DryerScene::SetPath(std::string path) {
  ScenePath() = std::move(path);
  Cached().reset();
}

}  // namespace game
