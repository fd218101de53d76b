/*
 * Checks game assets for soundness and produces damaged versions of their text. Each entry of the
 * loader table chains the game's own parser, the asset's FromConfig and a check of the loaded
 * values, and hands back the first fault as text, or an empty string. The mutator works apart from
 * that table: it edits either the raw bytes or the parsed JSON tree and reports the edit through
 * `what`. All its choices come from one random generator, so a case can be repeated only by
 * repeating the seed and the calls before it.
 */
#include "support/AssetMutator.h"

#include <cmath>
#include <cstring>
#include <fstream>
#include <set>
#include <sstream>

#include "game/circulation/BodyDataConfig.h"
#include "game/circulation/BodyScene.h"
#include "game/dryer/OrganDataConfig.h"
#include "game/foundation/ConfigReader.h"
#include "game/foundation/UpgradeDataConfig.h"
#include "game/presentation/CameraManager.h"
#include "game/skeleton/SkeletonConstructDataConfig.h"
#include "game/skeleton/SkeletonScene.h"
#include "game/tutorial/TutorialDataConfig.h"
#include "game/ui/SpriteDataConfig.h"

namespace test {

namespace {

using game::BodyPathType;

// What the game relies on of each loaded asset, stated independently of the loaders' own
// limits: every number finite, sizes, radii, scales and times above zero, every organ there.
struct Sound {
  // Empty means sound. Only the first failure is kept, so the text names the earliest rule broken,
  // not the last.
  std::string fault;
  // Records a failure but does not stop the check, so the code after a failed Expect still runs
  // and must not depend on the rule having held.
  void Expect(bool ok, const std::string& what) {
    if (!ok && fault.empty()) fault = what;
  }
  // The comparison alone already refuses NaN, but infinity is above zero, so isfinite is needed to
  // refuse that too.
  void Positive(float v, const std::string& what) { Expect(std::isfinite(v) && v > 0.0f, what + " is not above 0"); }
  void Finite(float v, const std::string& what) { Expect(std::isfinite(v), what + " is not finite"); }
  void Finite(const glm::vec3& v, const std::string& what) {
    Finite(v.x, what);
    Finite(v.y, what);
    Finite(v.z, what);
  }
  // Asks only that each organ in kOrganPaths appears. The set folds duplicates into one, so an
  // organ listed twice passes, and so does an entry for a path outside kOrganPaths.
  template <class List, class TypeOf>
  void EveryOrgan(const List& list, TypeOf typeOf, const std::string& what) {
    std::set<BodyPathType> seen;
    for (const auto& entry : list) seen.insert(typeOf(entry));
    for (BodyPathType organ : game::kOrganPaths)
      Expect(seen.count(organ) == 1, what + " lacks " + std::string(game::EnumName(organ)));
  }
};

std::string CheckBody(const game::BodyDataConfig& c) {
  Sound s;
  s.Expect(c.venObj.size() >= 4, "venObj has no preview look");
  for (const auto& look : c.venObj) {
    s.Positive(look.radius, "a vein radius");
    s.Positive(look.spacing, "a vein spacing");
  }
  // Three lists share this message: each needs at least three entries, and longer ones pass.
  s.Expect(c.bloodObj.size() >= 3 && c.venScaleLevel.size() >= 3 && c.bloodScaleLevel.size() >= 3, "a look per level");
  // Unlike a radius or a scale, a glow of exactly 0 is accepted.
  for (const auto& m : c.bloodObj) s.Expect(std::isfinite(m.glow) && m.glow >= 0.0f, "a glow");
  for (const auto* scales : {&c.venScaleLevel, &c.bloodScaleLevel})
    for (const glm::vec3& v : *scales) {
      s.Positive(v.x, "a scale");
      s.Positive(v.y, "a scale");
      s.Positive(v.z, "a scale");
    }
  s.EveryOrgan(c.bodyPathLevelRequires, [](const auto& r) { return r.pathType; }, "the level table");
  for (const auto& r : c.bodyPathLevelRequires) {
    // Both ends are allowed: 0 and kLevelCount itself are valid levels.
    s.Expect(r.levelRequire >= 0 && r.levelRequire <= game::BodyDataConfig::kLevelCount, "an unlock level");
    s.Expect(r.bloodRequire > 0, "an organ's blood");
  }
  // The count must be exact, so a list of 101 entries is reported just like one of 99.
  s.Expect(c.levelExp.size() == 100, "levelExp has a level missing");
  for (int e : c.levelExp) s.Expect(e > 0, "a level's experience");
  const auto& h = c.heartAttackData;
  // Only the requirement and the perfect shock must be above zero. The lesser shocks may give
  // nothing, as the next rule allows.
  s.Expect(h.shockPointRequire > 0 && h.perfectShockPoint > 0, "a heart attack that cannot end");
  s.Expect(h.goodShockPoint >= 0 && h.badShockPoint >= 0 && h.worstShockPoint >= 0, "negative shock points");
  return s.fault;
}

std::string CheckOrgans(const game::OrganDataConfig& c) {
  Sound s;
  s.EveryOrgan(c.organInfos, [](const auto& o) { return o.bodyPathType; }, "organInfos");
  for (const auto& o : c.organInfos) {
    // An organ with 0 pieces may have no cuts, while one with 3 pieces and an empty organCuts is a
    // fault.
    s.Expect(o.pieceAmount >= 0 && (o.pieceAmount == 0 || !o.organCuts.empty()), "an organ's pieces");
    for (const auto& cut : o.organCuts) {
      s.Expect(cut.outline.size() >= 3, "a cut outline");
      // No isfinite is needed here: fabs of NaN compares false with 1 and infinity is larger than
      // 1, so both fail. The edges -1 and 1 themselves pass.
      for (const auto& p : cut.outline) s.Expect(std::fabs(p[0]) <= 1.0f && std::fabs(p[1]) <= 1.0f, "a cut point");
    }
  }
  s.Expect(!c.dryTimeByLevel.empty(), "dryTimeByLevel is empty");
  for (float t : c.dryTimeByLevel) s.Positive(t, "a drying time");
  s.Expect(!c.dryerInfos.empty(), "no dryer");
  for (const auto& d : c.dryerInfos) {
    // Ties the two tables together: with 5 drying times every dryer needs at least 5 prices. Spare
    // prices are accepted.
    s.Expect(d.price.size() >= c.dryTimeByLevel.size(), "a dryer level without a price");
    for (const auto& price : d.price) s.Expect(std::isfinite(price.ToDouble()) && price.ToDouble() >= 0, "a price");
  }
  return s.fault;
}

std::string CheckUpgrades(const game::UpgradeDataConfig& c) {
  Sound s;
  s.Expect(c.levelMax >= 1, "levelMax");
  s.Expect(!c.bonePrinter.empty() && !c.speedBone.empty(), "a skeleton curve is empty");
  // Runs from level 0 through at least 100, even when levelMax is smaller; a levelMax of 250
  // extends it to 250. The fault test ends the loop early, and because the rules above have
  // already been recorded, an empty skeleton curve or a levelMax below 1 means that no price is
  // computed at all.
  for (int level = 0; level <= std::max(c.levelMax, 100) && s.fault.empty(); ++level) {
    for (float v : {c.GetVeinPriceByLevel(level), c.GetBloodPriceByLevel(level), c.GetIncomePriceByLevel(level),
                    c.GetMergePriceByLevel(level), c.GetProfitByLevel(level), c.GetMaxBloodRatePriceByLevel(level)})
      s.Expect(std::isfinite(v) && v >= 0.0f, "a curve at level " + std::to_string(level));
  }
  return s.fault;
}

std::string CheckTutorials(const game::TutorialDataConfig& c) {
  Sound s;
  s.Expect(c.GetTutorialInfo(game::TutorialType::PurchaseBlood) != nullptr, "no PurchaseBlood tutorial");
  for (const auto& t : c.tutorialInfos) s.Expect(t.stepAmount >= 1 && t.tutorialCondition.value >= 0, "a tutorial");
  return s.fault;
}

std::string CheckSprites(const game::SpriteDataConfig& c) {
  Sound s;
  // An organ whose sprite name is empty is meant to have no icon and is skipped; every other one
  // must resolve to a sprite.
  for (BodyPathType organ : game::kOrganPaths)
    if (!game::SpriteDataConfig::SpriteNameOf(organ).empty())
      s.Expect(c.GetBodyPartSprite(organ) != nullptr, "no icon for " + std::string(game::EnumName(organ)));
  return s.fault;
}

std::string CheckScene(const game::BodyScene& c) {
  Sound s;
  const auto& h = c.heart;
  s.Finite(h.position, "the heart's position");
  s.Positive(h.radius, "the heart's radius");
  s.Positive(h.fillMax, "the heart's fill");
  for (float t : {h.timeCallBloodNormal, h.timeCallBloodDoping, h.timeRetouchSetting, h.timeFillBloodSetting,
                  h.timeComeZeroSetting, h.timeAddVeinNeedFix})
    s.Positive(t, "a heart timing");
  s.EveryOrgan(c.organs, [](const auto& o) { return o.bodyType; }, "organs");
  for (const auto& o : c.organs) {
    s.Finite(o.position, "an organ's position");
    s.Positive(o.radius, "an organ's radius");
  }
  s.EveryOrgan(c.veinsByBodyPaths, [](const auto& p) { return p.bodyType; }, "veinsByBodyPaths");
  for (const auto& p : c.veinsByBodyPaths) {
    // An exact count, so a path with a slot too many fails as surely as one with a slot missing.
    s.Expect(p.veins.size() == game::BodyScene::kSlotsPerPath, "a path's slots");
    for (const auto& v : p.veins) {
      s.Expect(v.points.size() >= 2, "a curve");
      for (const auto& pt : v.points) s.Finite(pt, "a curve point");
      s.Finite(v.pointSpawnEffect, "a spawn point");
      s.Finite(v.veinHole, "a vein hole");
    }
  }
  s.Positive(c.bloodSpeed, "the drop speed");
  s.Positive(c.drawWidth, "the drawing width");
  // The distance may be 0, unlike the width and speed above, but infinity is still refused.
  s.Expect(std::isfinite(c.drawMaxDistance) && c.drawMaxDistance >= 0, "the drawing distance");
  return s.fault;
}

std::string CheckCameras(const game::CameraFramings& c) {
  Sound s;
  for (const auto* info : {&c.veinCamInfo, &c.heartCamInfo}) {
    s.Finite(info->position, "a camera position");
    s.Positive(info->zoomValue, "a camera zoom");
  }
  return s.fault;
}

std::string CheckSkeletonLab(const game::SkeletonConstructDataConfig& c) {
  Sound s;
  for (int level = 1; level <= 3; ++level) s.Positive(c.GetConstructionSpeed(level), "a tool level's speed");
  s.Expect(!c.skeletonQuests.empty(), "the quests");
  for (const auto& q : c.skeletonQuests) s.Expect(q.buildRequire >= 1, "a quest's bones");
  return s.fault;
}

std::string CheckSkeletonScene(const game::SkeletonScene& c) {
  Sound s;
  s.Expect(!c.bones.empty(), "the bones");
  for (const auto& b : c.bones) {
    // Position and rotation are packed into one vec3 so that a single Finite call covers all three
    // numbers.
    s.Finite(glm::vec3(b.position, b.rotation), "a bone's place");
    // Only a width of zero is refused; a negative width passes, whereas the height below must be
    // positive.
    s.Expect(std::isfinite(b.size.x) && b.size.x != 0.0f, "a bone's width");
    s.Positive(b.size.y, "a bone's height");
  }
  // `constructor` is an index, so with 3 constructors the valid values are 0 to 2. A scene without
  // tool slots passes.
  for (const auto& slot : c.toolSlots) s.Expect(slot.constructor >= 0 && slot.constructor < c.constructors, "a slot's constructor");
  s.Positive(c.showCamSize, "the camera's size");
  s.Positive(c.toolSize, "the tools' size");
  return s.fault;
}

// Config is deduced from the function pointer, which lets one table hold assets of unrelated
// types: the type disappears inside the std::function and only the fault text comes out.
template <class Config, class Check>
AssetLoader Loader(const char* path, Config (*fromConfig)(const game::ConfigNode&), Check check) {
  // Both callables are captured by value because the lambda outlives this call. An exception from
  // Parse or FromConfig passes straight through to the caller, so `check` only sees a config that
  // loaded; a refusal by the loader and a fault found afterwards therefore stay distinguishable.
  return {path, [fromConfig, check](const std::string& file, const std::string& text) {
            return check(fromConfig(game::ConfigReader::Parse(file, text).Root()));
          }};
}

}  // namespace

// The table is built on the first call and the same vector is returned from then on, so references
// to its entries stay valid between tests. A new asset needs a check function above and a line
// here.
const std::vector<AssetLoader>& AssetLoaders() {
  static const std::vector<AssetLoader> loaders = {
      Loader("config/BodyDataConfig.json", &game::BodyDataConfig::FromConfig, CheckBody),
      Loader("config/OrganDataConfig.json", &game::OrganDataConfig::FromConfig, CheckOrgans),
      Loader("config/UpgradeDataConfig.json", &game::UpgradeDataConfig::FromConfig, CheckUpgrades),
      Loader("config/TutorialDataConfig.json", &game::TutorialDataConfig::FromConfig, CheckTutorials),
      Loader("config/SpriteDataConfig.json", &game::SpriteDataConfig::FromConfig, CheckSprites),
      Loader("scenes/body.json", &game::BodyScene::FromConfig, CheckScene),
      Loader("scenes/cameras.json", &game::CameraFramings::FromConfig, CheckCameras),
      Loader("config/SkeletonConstructDataConfig.json", &game::SkeletonConstructDataConfig::FromConfig, CheckSkeletonLab),
      Loader("scenes/skeleton.json", &game::SkeletonScene::FromConfig, CheckSkeletonScene),
  };
  return loaders;
}

std::string AssetDirectory() { return std::string(HF_SOURCE_DIR) + "/assets"; }

// A file that cannot be opened gives an empty string instead of an error, so a mistyped path shows
// up only when the text is used.
std::string ReadAssetText(const std::string& path) {
  // Binary mode keeps the bytes as they are on disk, without newline translation, so byte
  // positions reported by the mutator match the file.
  std::ifstream in(AssetDirectory() + "/" + path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// --- the mutator ---

nlohmann::json AssetMutator::OddValue() {
  // Several numbers sit just past the edge of a type: 3.5e38 fits a double but exceeds the largest
  // float, about 3.4e38, 1e-300 becomes 0 as a float, and 2147483648 is one more than a 32-bit int
  // can hold.
  static const std::vector<nlohmann::json> odd = {
      1e308, -1e308, 3.5e38, -3.5e38, 1e-300, -1e-300, 0, -0.0, -1, 2147483648.0, 2147483647, -2147483648LL,
      4294967296LL, 18446744073709551615ULL, 0.5, 1e9, "", "x", "#GGGGGG", "Spleen", nullptr, true, false,
      nlohmann::json::array(), nlohmann::json::object(), nlohmann::json::array({1, 2, 3}),
      nlohmann::json::object({{"a", 1}})};
  return odd[Below(odd.size())];
}

// A node found by a random walk from the root, stopping at each step with chance 1/5: a field
// that appears once (the heart's radius) is as likely as one of a long list's entries, so every
// kind of field is reached in a few thousand cases.
nlohmann::json* AssetMutator::PickNode(nlohmann::json& root, std::string& path) {
  nlohmann::json* node = &root;
  path.clear();
  // A scalar or an empty container ends the walk without a draw. For a root of 10 members, a plain
  // field in a member with 3 fields is reached with chance 4/5 * 1/10 * 4/5 * 1/3, about 2%.
  // Stopping at once returns the root itself with an empty path; deeper nodes read like
  // ".venObj[2].radius".
  while ((node->is_object() || node->is_array()) && !node->empty() && Below(5) != 0) {
    const std::size_t i = Below(node->size());
    if (node->is_object()) {
      auto it = node->begin();
      std::advance(it, static_cast<std::ptrdiff_t>(i));
      path += '.';
      path += it.key();
      node = &it.value();
    } else {
      path += '[';
      path += std::to_string(i);
      path += ']';
      node = &(*node)[i];
    }
  }
  return node;
}

std::string AssetMutator::MutateTree(nlohmann::json& root, std::string& what) {
  std::string at;
  nlohmann::json* node = PickNode(root, at);
  // Seven in ten picked numbers are handled here; the other three go on to the general damage
  // below, where they can also change type.
  if (node->is_number() && Below(10) < 7) {
    // Most damage to a number is another number: huge, tiny, zero, negative, past int.
    static const std::vector<double> numbers = {1e308, -1e308, 3.5e38, -3.5e38, 1e-300, -1e-300, 0.0, -0.0, -1.0,
                                                2147483648.0, -2147483649.0, 4294967296.0, 1e19, 0.5, 1e9, -1e9};
    // One time in three the sign is flipped. The value goes through double, so an integer 12 is
    // written back as -12.0.
    const nlohmann::json value = Below(3) == 0 ? nlohmann::json(node->get<double>() * -1.0)
                                               : nlohmann::json(numbers[Below(numbers.size())]);
    what = "set the number at " + at + " to " + value.dump();
    *node = value;
    // Writes the tree on one line or indented by 2, with equal chance. Object members come out in
    // name order, since nlohmann::json keeps them sorted, so the text can differ from the asset's
    // in layout as well as in the damaged value.
    return root.dump(Below(2) == 0 ? -1 : 2);
  }
  // Two of the seven cases share the odd value, which makes it twice as likely as each of the
  // others. Every case must set `what`, the caller's only account of the damage.
  switch (Below(7)) {
    case 0:
    case 1: {
      const nlohmann::json value = OddValue();
      what = "set " + at + " to " + value.dump();
      *node = value;
      break;
    }
    case 2:
      if (node->is_number()) {
        // A product can overflow: 1e9 scaled by 1e300 is infinity, which nlohmann::json writes as
        // null. The bound of Below must match the number of factors.
        const double factor = std::vector<double>{-1.0, 0.0, 1e-30, 1e30, 1e300, 1.0000001}[Below(6)];
        what = "scaled the number at " + at + " by " + std::to_string(factor);
        *node = node->get<double>() * factor;
      } else {
        what = "wrapped " + at + " in a list";
        *node = nlohmann::json::array({*node});
      }
      break;
    case 3:
      if ((node->is_object() || node->is_array()) && !node->empty()) {
        const std::size_t i = Below(node->size());
        // For an object, entry i counts in the sorted order of the names, not in the order of the
        // asset's text.
        auto it = node->begin();
        std::advance(it, static_cast<std::ptrdiff_t>(i));
        what = "removed entry " + std::to_string(i) + " of " + at;
        node->erase(it);
      } else {
        what = "nulled " + at;
        *node = nullptr;
      }
      break;
    case 4:
      if (node->is_object() && !node->empty()) {
        // Rename a member: one letter changed, as a typo would.
        auto it = node->begin();
        std::advance(it, static_cast<std::ptrdiff_t>(Below(node->size())));
        // Name and value are copied first because erasing the member destroys both.
        std::string name = it.key();
        nlohmann::json value = it.value();
        node->erase(it);
        std::string renamed = name.empty() ? "x" : name;
        // With index 1 and the letter o, "radius" becomes "rodius". The letter drawn may equal the
        // old one, leaving the name unchanged, and a name that matches a sibling overwrites that
        // sibling.
        renamed[Below(renamed.size())] = static_cast<char>('a' + Below(26));
        what = "renamed " + at + "." + name + " to " + renamed;
        (*node)[renamed] = value;
      } else if (node->is_array() && !node->empty()) {
        // [1, 2] becomes [1, 2, 2]: each entry is still valid, so only rules on counts or
        // duplicates can notice.
        what = "repeated the last entry of " + at;
        node->push_back(node->back());
      } else {
        what = "emptied " + at;
        *node = nlohmann::json::array();
      }
      break;
    case 5:
      if (node->is_array()) {
        what = "emptied the list " + at;
        *node = nlohmann::json::array();
      } else {
        // The node's JSON text becomes a string: 1.5 turns into "1.5", and a value that was
        // already a string gains a pair of escaped quotes.
        what = "turned " + at + " into text";
        *node = node->dump();
      }
      break;
    default: {
      what = "nested " + at + " 70 levels deep";
      // Each pass wraps the result of the one before, so a 5 ends up inside 70 pairs of brackets.
      // The text remains well-formed JSON, unlike the deep nesting in MutateText.
      for (int i = 0; i < 70; ++i) *node = nlohmann::json::array({*node});
      break;
    }
  }
  return root.dump(Below(2) == 0 ? -1 : 2);
}

// Works on its own copy of the text and never parses it, so the result may be anything from broken
// syntax to a valid asset with another value. The text must not be empty, as `at` has to name an
// existing byte.
std::string AssetMutator::MutateText(std::string text, std::string& what) {
  const std::size_t at = Below(text.size());
  switch (Below(7)) {
    case 0:
      what = "flipped a bit at byte " + std::to_string(at);
      // Flipping the lowest bit of the digit 0 gives 1, which still parses; flipping the highest
      // bit of an ASCII character gives a byte outside ASCII.
      text[at] = static_cast<char>(text[at] ^ (1 << Below(8)));
      break;
    case 1:
      what = "truncated at byte " + std::to_string(at);
      // Keeps the bytes before `at`, so position 0 leaves an empty text.
      text.resize(at);
      break;
    case 2: {
      static const char* bad[] = {"\xff", "\xc0\xaf", "\xed\xa0\x80", "\xf8\x88\x80\x80\x80", "\x80"};
      what = "put invalid UTF-8 at byte " + std::to_string(at);
      // The bytes are inserted, not written over others. The 5 is the length of `bad` and has to
      // change with it.
      text.insert(at, bad[Below(5)]);
      break;
    }
    case 3: {
      // A number beyond double range where a number starts.
      const std::size_t digit = text.find_first_of("0123456789", at);
      what = "wrote 1e309 at byte " + std::to_string(digit);
      // The search starts at a random byte, so the digit found may lie inside a number: inserting
      // 1e309 before the 5 of 250 gives 21e30950. With no digit after `at`, the text stays
      // unchanged.
      if (digit != std::string::npos) text.insert(digit, Below(2) == 0 ? "1e309" : "-1e999");
      break;
    }
    case 4: {
      what = "nested 100000 levels at byte " + std::to_string(at);
      const std::size_t open = text.find_first_of("[{", at);
      // The brackets are never closed. After a '[' the parser must descend through them before it
      // can find the text broken, while after a '{' the first one is already a syntax error.
      if (open != std::string::npos) text.insert(open + 1, std::string(100000, '['));
      break;
    }
    case 5:
      what = "removed byte " + std::to_string(at);
      text.erase(at, 1);
      break;
    default: {
      static const char* noise[] = {"\"", ",", "}", "]", "\\", "\n", "\0", "NaN", "Infinity", "\"\\ud800\""};
      const char* n = noise[Below(10)];
      // strlen gives 0 for the "\0" entry, so the length is forced to 1 there and a NUL byte is
      // inserted instead of nothing. Passing the noise through dump escapes such characters in the
      // message.
      what = "inserted " + nlohmann::json(std::string(n, std::strlen(n) == 0 ? 1 : std::strlen(n))).dump() +
             " at byte " + std::to_string(at);
      text.insert(at, std::string(n, std::strlen(n) == 0 ? 1 : std::strlen(n)));
      break;
    }
  }
  return text;
}

// Half the cases are edits of bytes, half edits of the tree. The tree half parses `text` without
// catching, so text that is not valid JSON throws from here. The damaged result may still load, so
// a test must accept a sound config as well as an exception.
std::string AssetMutator::Mutate(const std::string& text, std::string& what) {
  if (Below(2) == 0) return MutateText(text, what);
  nlohmann::json root = nlohmann::json::parse(text);
  return MutateTree(root, what);
}

}  // namespace test
