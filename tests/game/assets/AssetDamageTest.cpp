// Every asset the game reads, damaged one field at a time: the load stops with an AssetError
// naming the file, the field and the allowed range or content in words.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "support/AssetMutator.h"
#include "game/foundation/AssetError.h"

namespace {

using Damage = std::function<std::string(const std::string& text)>;

// Sets the member at a JSON pointer ("/heart/radius") to `value`.
Damage Set(const std::string& pointer, nlohmann::json value) {
  return [pointer, value](const std::string& text) {
    nlohmann::json j = nlohmann::json::parse(text);
    j[nlohmann::json::json_pointer(pointer)] = value;
    return j.dump(2);
  };
}

// Writes `raw` as the text of the value at `pointer`, for values no JSON library would write
// (a number beyond double range).
Damage Raw(const std::string& pointer, const std::string& raw) {
  return [pointer, raw](const std::string& text) {
    nlohmann::json j = nlohmann::json::parse(text);
    j[nlohmann::json::json_pointer(pointer)] = "@@RAW@@";
    std::string out = j.dump(2);
    out.replace(out.find("\"@@RAW@@\""), 9, raw);
    return out;
  };
}

Damage Edit(const std::function<void(nlohmann::json&)>& change) {
  return [change](const std::string& text) {
    nlohmann::json j = nlohmann::json::parse(text);
    change(j);
    return j.dump(2);
  };
}

struct DamageCase {
  const char* name;
  const char* asset;  // under assets/
  Damage damage;
  std::string field;
  std::string problem;  // a part of the problem text
};

class AssetDamage : public ::testing::TestWithParam<DamageCase> {};

TEST_P(AssetDamage, StopsWithTheFileTheFieldAndTheRule) {
  const DamageCase& c = GetParam();
  const test::AssetLoader* loader = nullptr;
  for (const auto& l : test::AssetLoaders())
    if (std::string(l.path) == c.asset) loader = &l;
  ASSERT_NE(loader, nullptr) << c.asset;
  const std::string file = std::string("assets/") + c.asset;
  const std::string text = c.damage(test::ReadAssetText(c.asset));
  try {
    const std::string unsound = loader->load(file, text);
    FAIL() << c.name << ": loaded" << (unsound.empty() ? "" : " with " + unsound);
  } catch (const game::AssetError& e) {
    EXPECT_EQ(e.file(), file);
    EXPECT_EQ(e.field(), c.field) << e.what();
    EXPECT_NE(e.problem().find(c.problem), std::string::npos) << e.what();
    const std::string what = e.what();
    EXPECT_EQ(what.find('\n'), std::string::npos) << "one line: " << what;
    EXPECT_LT(what.size(), 300u) << what;
  }
}

TEST(AssetDamage, EveryShippedAssetLoadsSound) {
  for (const auto& loader : test::AssetLoaders()) {
    EXPECT_EQ(loader.load(loader.path, test::ReadAssetText(loader.path)), "") << loader.path;
  }
}

const char* kBody = "config/BodyDataConfig.json";
const char* kOrgans = "config/OrganDataConfig.json";
const char* kUpgrades = "config/UpgradeDataConfig.json";
const char* kTutorials = "config/TutorialDataConfig.json";
const char* kSprites = "config/SpriteDataConfig.json";
const char* kScene = "scenes/body.json";
const char* kCameras = "scenes/cameras.json";

INSTANTIATE_TEST_SUITE_P(
    Body, AssetDamage,
    ::testing::Values(
        DamageCase{"ScaleHuge", kBody, Set("/venScaleLevel/1/0", 1e308), "venScaleLevel[1][0]",
                   "must be a number from 0.01 to 100, found 1e308"},
        DamageCase{"ScaleHugeNegative", kBody, Set("/bloodScaleLevel/2/1", -1e308), "bloodScaleLevel[2][1]",
                   "from 0.01 to 100, found -1e308"},
        DamageCase{"RadiusHuge", kBody, Set("/venObj/0/radius", 1e308), "venObj[0].radius", "from 0.001 to 10"},
        DamageCase{"RadiusZero", kBody, Set("/venObj/2/radius", 0), "venObj[2].radius", "from 0.001 to 10, found 0"},
        DamageCase{"SpacingTiny", kBody, Set("/venObj/3/spacing", 1e-300), "venObj[3].spacing", "found 1e-300"},
        DamageCase{"NumberBeyondDouble", kBody, Raw("/venObj/1/radius", "1e309"), "venObj[1].radius",
                   "holds 1e309, a number beyond the range"},
        DamageCase{"GlowAboveOne", kBody, Set("/bloodObj/0/glow", 2), "bloodObj[0].glow", "from 0 to 1, found 2"},
        DamageCase{"OrganMissingFromLevelTable", kBody, Edit([](auto& j) { j["bodyPathLevelRequires"].erase(4); }),
                   "bodyPathLevelRequires", "must have exactly 7 entries, has 6 (every organ path once"},
        DamageCase{"LevelTableEmpty", kBody, Set("/bodyPathLevelRequires", nlohmann::json::array()),
                   "bodyPathLevelRequires", "must have exactly 7 entries, has 0"},
        DamageCase{"BloodRequireIntLimit", kBody, Set("/bodyPathLevelRequires/2/bloodRequire", 2147483648.0),
                   "bodyPathLevelRequires[2].bloodRequire", "must be a whole number from 1 to 1000000000, found 2147483648"},
        DamageCase{"UnlockLevelFalls", kBody, Set("/bodyPathLevelRequires/3/levelRequire", 2),
                   "bodyPathLevelRequires[3].levelRequire", "from 9 to 100, found 2"},
        DamageCase{"ShockThatNeverEnds", kBody, Set("/heartAttackData/perfectShockPoint", 0),
                   "heartAttackData.perfectShockPoint", "from 1 to 1000, found 0"},
        DamageCase{"ExperienceBeyondInt", kBody, Set("/levelExp/50", 1e10), "levelExp[50]", "from 1 to 1000000000"},
        DamageCase{"MisspeltOptionalMember", kBody, Edit([](auto& j) { j["bloodObj"][1]["glwo"] = j["bloodObj"][1]["glow"]; }),
                   "bloodObj[1].glwo", "is not a known field (the fields here are color, glow)"},
        DamageCase{"ColourWithNewline", kBody, Set("/venObj/0/color", "red\nalert"), "venObj[0].color",
                   "found \"red\\nalert\""}),
    [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    Organs, AssetDamage,
    ::testing::Values(
        DamageCase{"EmptyOrganList", kOrgans, Set("/organInfos", nlohmann::json::array()), "organInfos",
                   "must have exactly 7 entries, has 0 (every organ path once)"},
        DamageCase{"OrganMissing", kOrgans, Edit([](auto& j) { j["organInfos"].erase(6); }), "organInfos",
                   "has 6"},
        DamageCase{"DryTimeHuge", kOrgans, Set("/dryTimeByLevel/2", 1e308), "dryTimeByLevel[2]",
                   "must be a number from 0.1 to 86400, found 1e308"},
        DamageCase{"NoDryingLevel", kOrgans, Set("/dryTimeByLevel", nlohmann::json::array()), "dryTimeByLevel",
                   "must have from 1 to 100 entries, has 0"},
        DamageCase{"PriceNegative", kOrgans, Set("/dryerInfos/1/price/2", -5), "dryerInfos[1].price[2]",
                   "from 0 to 1e30, found -5"},
        DamageCase{"PriceBeyondFloat", kOrgans, Set("/dryerInfos/3/price/5", 1e39), "dryerInfos[3].price[5]",
                   "must be a number from 0 to 1e30, found 1e39"},
        DamageCase{"PriceBeyondDouble", kOrgans, Raw("/dryerInfos/0/price/1", "-1e309"), "dryerInfos[0].price[1]",
                   "holds -1e309"},
        DamageCase{"DryerIdOutOfPlace", kOrgans, Set("/dryerInfos/2/id", 7), "dryerInfos[2].id",
                   "must be 2, the dryer's place in the list"},
        DamageCase{"PiecesBeyondInt", kOrgans, Set("/organInfos/3/pieceAmount", 2147483648.0),
                   "organInfos[3].pieceAmount", "must be a whole number from 0 to 64, found 2147483648"},
        DamageCase{"CutPointOutside", kOrgans, Set("/organInfos/1/organCuts/0/outline/2/1", -1e308),
                   "organInfos[1].organCuts[0].outline[2][1]", "from -1 to 1"},
        DamageCase{"CutPointWithThreeCoordinates", kOrgans, Set("/organInfos/1/organCuts/0/outline/0",
                                                                nlohmann::json::array({0, 0, 0})),
                   "organInfos[1].organCuts[0].outline[0]", "must have exactly 2 entries, has 3"},
        DamageCase{"CutWithoutName", kOrgans, Set("/organInfos/2/organCuts/1/name", ""),
                   "organInfos[2].organCuts[1].name", "must be a name of 1 to 64 characters"}),
    [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    Upgrades, AssetDamage,
    ::testing::Values(
        DamageCase{"BaseHuge", kUpgrades, Set("/baseVein", 1e308), "baseVein",
                   "must be a number from 0 to 1000000000, found 1e308"},
        DamageCase{"GrowthBeyondDouble", kUpgrades, Raw("/blood/7", "1e309"), "blood[7]", "holds 1e309"},
        DamageCase{"GrowthTenfoldAndMore", kUpgrades, Set("/income/3", 5000), "income[3]",
                   "must be a number from -99.9 to 1000, found 5000"},
        DamageCase{"LevelMaxIntLimit", kUpgrades, Set("/levelMax", 2147483648.0), "levelMax",
                   "must be a whole number from 1 to 10000, found 2147483648"},
        DamageCase{"EmptySkeletonCurve", kUpgrades, Set("/bonePrinter", nlohmann::json::array()), "bonePrinter",
                   "must have from 1 to 10000 entries, has 0"}),
    [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    Others, AssetDamage,
    ::testing::Values(
        DamageCase{"NoTutorials", kTutorials, Set("/tutorialInfos", nlohmann::json::array()), "tutorialInfos",
                   "must have from 1 to 64 entries, has 0"},
        DamageCase{"LevelConditionPastTheTopLevel", kTutorials, Set("/tutorialInfos/2/tutorialCondition/value", 101),
                   "tutorialInfos[2].tutorialCondition.value", "from 0 to 100, found 101"},
        DamageCase{"StepsBeyondInt", kTutorials, Set("/tutorialInfos/0/stepAmount", 1e300),
                   "tutorialInfos[0].stepAmount", "must be a whole number from 1 to 100, found 1e300"},
        DamageCase{"OrganIconMissing", kSprites, Edit([](auto& j) { j["bodyPartSprite"].erase(3); }), "bodyPartSprite",
                   "has no sprite \"Stomach\""},
        DamageCase{"IconTwice", kSprites, Set("/bodyPartSprite/1/name", "Heart"), "bodyPartSprite[1].name",
                   "is listed twice"},
        DamageCase{"ZoomHuge", kCameras, Set("/VeinConnector/zoomValue", 1e308), "VeinConnector.zoomValue",
                   "must be a number from 0.01 to 1000, found 1e308"},
        DamageCase{"CameraFarAway", kCameras, Set("/HeartAttack/position/0", -1e308), "HeartAttack.position[0]",
                   "from -1000 to 1000"},
        DamageCase{"CameraBeyondDouble", kCameras, Raw("/HeartAttack/position/2", "1e309"), "HeartAttack.position[2]",
                   "holds 1e309"}),
    [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    Scene, AssetDamage,
    ::testing::Values(
        DamageCase{"HeartRadiusHuge", kScene, Set("/heart/radius", 1e308), "heart.radius",
                   "must be a number from 0.1 to 100, found 1e308"},
        DamageCase{"OrganRadiusHugeNegative", kScene, Set("/organs/2/radius", -1e308), "organs[2].radius",
                   "found -1e308"},
        DamageCase{"OrganFarAway", kScene, Set("/organs/0/position/1", 1e38), "organs[0].position[1]",
                   "from -50 to 50, found 1e38"},
        DamageCase{"CurvePointBeyondDouble", kScene, Raw("/veinsByBodyPaths/3/veins/2/points/1/0", "-1e309"),
                   "veinsByBodyPaths[3].veins[2].points[1][0]", "holds -1e309"},
        DamageCase{"CurveStandsStill", kScene, Edit([](auto& j) {
                     auto& points = j["veinsByBodyPaths"][0]["veins"][1]["points"];
                     points[1] = points[0];
                   }),
                   "veinsByBodyPaths[0].veins[1].points[1]", "repeats the point before it"},
        DamageCase{"OrganMissing", kScene, Edit([](auto& j) { j["organs"].erase(5); }), "organs",
                   "must have exactly 7 entries, has 6"},
        DamageCase{"NoOrgans", kScene, Set("/organs", nlohmann::json::array()), "organs", "has 0"},
        DamageCase{"PathMissing", kScene, Edit([](auto& j) { j["veinsByBodyPaths"].erase(0); }), "veinsByBodyPaths",
                   "must have exactly 7 entries, has 6"},
        DamageCase{"TimingBeyondInt", kScene, Set("/heart/timeComeZeroSetting", 2147483648.0),
                   "heart.timeComeZeroSetting", "must be a whole number from 1 to 1000, found 2147483648"},
        DamageCase{"DropSpeedZero", kScene, Set("/blood/speed", 0), "blood.speed", "from 0.01 to 1000, found 0"},
        DamageCase{"RenamedMember", kScene, Edit([](auto& j) {
                     j["drawLine"]["widht"] = j["drawLine"]["width"];
                     j["drawLine"].erase("width");
                   }),
                   "drawLine.widht", "is not a known field"},
        DamageCase{"VeinIdHuge", kScene, Set("/veinsByBodyPaths/1/veins/0/veinID", 4294967296LL),
                   "veinsByBodyPaths[1].veins[0].veinID", "from 0 to 9999, found 4294967296"}),
    [](const auto& info) { return std::string(info.param.name); });

const char* kSkeletonLab = "config/SkeletonConstructDataConfig.json";
const char* kSkeletonScene = "scenes/skeleton.json";

INSTANTIATE_TEST_SUITE_P(
    Skeleton, AssetDamage,
    ::testing::Values(
        DamageCase{"ToolLevelMissing", kSkeletonLab, Edit([](auto& j) { j["boneConstructTools"].erase(2); }),
                   "boneConstructTools", "must have exactly 3 entries, has 2"},
        DamageCase{"ToolLevelTwice", kSkeletonLab, Set("/boneConstructTools/2/level", 1), "boneConstructTools[2].level",
                   "the level is configured twice"},
        DamageCase{"ToolThatNeverBuilds", kSkeletonLab, Set("/boneConstructTools/0/constructSpeed", 0),
                   "boneConstructTools[0].constructSpeed", "found 0"},
        DamageCase{"RewardBeyondDouble", kSkeletonLab, Raw("/skeletonQuests/3/bonesReward", "1e309"),
                   "skeletonQuests[3].bonesReward", "holds 1e309"},
        DamageCase{"QuestForNoBone", kSkeletonLab, Set("/skeletonQuests/1/buildRequire", 0),
                   "skeletonQuests[1].buildRequire", "from 1 to 1000, found 0"},
        DamageCase{"BonePictureUnknown", kSkeletonScene, Set("/bones/4/picture", "tail"), "bones[4].picture",
                   "\"tail\" is not a bone picture"},
        DamageCase{"BoneNamedTwice", kSkeletonScene, Set("/bones/2/name", "pelvis"), "bones[2].name",
                   "two bones are named \"pelvis\""},
        DamageCase{"BoneWithoutHeight", kSkeletonScene, Set("/bones/0/size/1", 0), "bones[0].size",
                   "a bone needs a width and a height"},
        DamageCase{"SlotOfNoConstructor", kSkeletonScene, Set("/toolSlots/3/constructor", 3),
                   "toolSlots[3].constructor", "from 0 to 2, found 3"},
        DamageCase{"ConstructorWithoutSlot", kSkeletonScene,
                   Edit([](auto& j) { for (auto& slot : j["toolSlots"]) slot["constructor"] = 0; }), "toolSlots",
                   "every constructor from 0 to 2 needs a slot"},
        DamageCase{"CameraBeyondFloat", kSkeletonScene, Set("/showCamSize", 1e39), "showCamSize", "found 1e39"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
