/*
 * Turns the layout file into a checked SkeletonScene and keeps one copy for the process. Load and
 * Parse differ only in where the text comes from; both pass the root node to FromConfig, which
 * refuses unknown fields and holds the numbers to fixed ranges. Shared loads the current path on
 * first use, and SetPath changes that path and drops the copy, so the next Shared reads again.
 */
#include "game/skeleton/SkeletonScene.h"

#include <algorithm>
#include <memory>
#include <set>

#include "game/circulation/BodyScene.h"
#include "game/foundation/ConfigReader.h"

namespace game {

namespace {

// A static inside a function is made on the first call, so its use does not depend on the order in
// which globals of different files are initialised.
std::string& ScenePath() {
  static std::string path = SkeletonScene::DefaultPath();
  return path;
}

std::unique_ptr<SkeletonScene>& Cached() {
  static std::unique_ptr<SkeletonScene> cached;
  return cached;
}

// The limits stay below those of SkeletonConstructSave (1000 bones, 64 constructors), so a layout
// accepted here fits the range of the saved record.
constexpr float kExtent = 200.0f;
constexpr int kMostConstructors = 16;
constexpr std::size_t kMostSlots = 64;
constexpr std::size_t kMostBones = 200;

// The size is checked before the elements are read. Both coordinates must lie between -extent and
// extent.
glm::vec2 Point2(const ConfigNode& n, float extent = kExtent) {
  if (!n.IsList() || n.Size() != 2) n.Fail("must be a pair [x, y]");
  return {n[0].Float(-extent, extent), n[1].Float(-extent, extent)};
}

BoneLook LookOf(const ConfigNode& n) {
  n.ExpectOnly({"color", "glow"});
  return {n["color"].Color(), n["glow"].Float(0.0f, 1.0f)};
}

}  // namespace

// FromConfig checks names against this list, so a misspelt picture is reported while the layout is
// read. A new picture has to be added here before a layout can use it.
const std::vector<std::string>& SkeletonScene::Pictures() {
  static const std::vector<std::string> pictures = {"skull", "jaw",    "vertebra", "rib", "sternum",
                                                    "long_bone", "pelvis", "hand",     "foot"};
  return pictures;
}

SkeletonScene SkeletonScene::FromConfig(const ConfigNode& root) {
  root.ExpectOnly({"origin", "startCamSize", "showCamSize", "cameraCenter", "constructors", "toolSlots", "bones",
                   "tempMat", "buildedMat", "tempMatRef", "baseColor", "buildedColor", "laserColor", "toolSize"});
  SkeletonScene scene;
  const glm::vec2 origin = Point2(root["origin"]);
  scene.origin = {origin.x, origin.y, 0.0f};
  scene.startCamSize = root["startCamSize"].Float(1.0f, 100.0f);
  scene.showCamSize = root["showCamSize"].Float(1.0f, 100.0f);
  scene.cameraCenter = Point2(root["cameraCenter"], 50.0f);
  scene.constructors = root["constructors"].Int(1, kMostConstructors);

  // Every constructor has a tool slot, or it could never build.
  const ConfigNode slots = root["toolSlots"];
  slots.SizeBetween(static_cast<std::size_t>(scene.constructors), kMostSlots, "at least one slot per constructor");
  std::set<int> served;
  for (const ConfigNode& s : slots.Items()) {
    s.ExpectOnly({"constructor", "anchor"});
    ToolSlotLayout slot;
    slot.constructor = s["constructor"].Int(0, scene.constructors - 1);
    slot.anchor = Point2(s["anchor"], 50.0f);
    served.insert(slot.constructor);
    scene.toolSlots.push_back(slot);
  }
  // Counting slots is not enough: two constructors with slots 0 and 0 pass the size check, but
  // served holds only {0}. As each number is already within 0 to constructors - 1, an equal count
  // proves that none is left out.
  if (static_cast<int>(served.size()) != scene.constructors)
    slots.Fail("every constructor from 0 to " + std::to_string(scene.constructors - 1) + " needs a slot");

  const ConfigNode bones = root["bones"];
  bones.SizeBetween(1, kMostBones, "the bones in building order");
  std::set<std::string> names;
  for (const ConfigNode& b : bones.Items()) {
    b.ExpectOnly({"name", "picture", "position", "size", "rotation"});
    BoneLayout bone;
    bone.name = b["name"].Name();
    // insert reports false in second when the name is already there.
    if (!names.insert(bone.name).second) b["name"].Fail("two bones are named " + QuoteText(bone.name));
    bone.picture = b["picture"].Name();
    const auto& known = Pictures();
    if (std::find(known.begin(), known.end(), bone.picture) == known.end())
      b["picture"].Fail(QuoteText(bone.picture) + " is not a bone picture of art/skeleton/");
    bone.position = Point2(b["position"], 50.0f);
    bone.size = Point2(b["size"], 20.0f);
    // Only a zero width is refused, since a negative one mirrors the picture; the height must be
    // positive.
    if (bone.size.x == 0.0f || bone.size.y <= 0.0f) b["size"].Fail("a bone needs a width and a height");
    bone.rotation = b["rotation"].Float(-360.0f, 360.0f);
    scene.bones.push_back(bone);
  }
  scene.tempMat = LookOf(root["tempMat"]);
  scene.buildedMat = LookOf(root["buildedMat"]);
  scene.tempMatRef = LookOf(root["tempMatRef"]);
  scene.baseColor = root["baseColor"].Color();
  scene.buildedColor = root["buildedColor"].Color();
  scene.laserColor = root["laserColor"].Color();
  scene.toolSize = root["toolSize"].Float(0.05f, 10.0f);
  return scene;
}

SkeletonScene SkeletonScene::Parse(const std::string& file, const std::string& text) {
  return FromConfig(ConfigReader::Parse(file, text).Root());
}

SkeletonScene SkeletonScene::Load(const std::string& path) { return FromConfig(ConfigReader::Load(path).Root()); }

std::string SkeletonScene::DefaultPath() { return std::string(HF_SOURCE_DIR) + "/assets/scenes/skeleton.json"; }

const SkeletonScene& SkeletonScene::Shared() {
  auto& cached = Cached();
  // If Load throws, the cache stays empty and the next call tries again.
  if (!cached) cached = std::make_unique<SkeletonScene>(Load(ScenePath()));
  return *cached;
}

// Destroys the kept layout, so references obtained from Shared before this call must not be used
// afterwards.
void SkeletonScene::SetPath(std::string path) {
  ScenePath() = std::move(path);
  Cached().reset();
}

}  // namespace game
