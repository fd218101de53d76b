#include "game/circulation/BodyDataConfig.h"
#include "game/foundation/AssetError.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>

#include <nlohmann/json.hpp>

namespace game {
namespace {

const std::string kAssetPath = std::string(HF_SOURCE_DIR) + "/assets/config/BodyDataConfig.json";

std::string ReadAsset() {
  std::ifstream in(kAssetPath);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

TEST(BodyDataConfigAsset, ShippedAssetLoadsWithTheFullUnlockOrderAndHundredLevels) {
  const BodyDataConfig c = BodyDataConfig::LoadFile(kAssetPath);
  ASSERT_EQ(c.levelExp.size(), 100u);
  ASSERT_EQ(c.bodyPathLevelRequires.size(), 7u);
  EXPECT_EQ(c.bodyPathLevelRequires.front().pathType, BodyPathType::Brain);
  // Every organ appears once, each later organ asks for a higher level.
  for (size_t i = 1; i < c.bodyPathLevelRequires.size(); ++i)
    EXPECT_GT(c.bodyPathLevelRequires[i].levelRequire, c.bodyPathLevelRequires[i - 1].levelRequire) << i;
  for (BodyPathType organ : kOrganPaths) EXPECT_GT(c.GetBloodRequire(organ), 0) << EnumName(organ);
  EXPECT_EQ(c.venObj.size(), 4u);  // three levels and the preview look
}

TEST(BodyDataConfigLookups, FollowTheUnlockOrderAndFallBackForUnknownPaths) {
  BodyDataConfig c;
  c.bodyPathLevelRequires = {{BodyPathType::Brain, 0, 100}, {BodyPathType::Lungs1, 4, 300}, {BodyPathType::Liver, 9, 900}};
  EXPECT_EQ(c.GetNextBodyPath(BodyPathType::Brain), BodyPathType::Lungs1);
  EXPECT_EQ(c.GetNextBodyPath(BodyPathType::Lungs1), BodyPathType::Liver);
  EXPECT_EQ(c.GetNextBodyPath(BodyPathType::Liver), BodyPathType::None);
  EXPECT_EQ(c.GetNextBodyPath(BodyPathType::Stomach), BodyPathType::None);
  EXPECT_EQ(c.GetNextBodyPath(BodyPathType::None), BodyPathType::None);
  EXPECT_EQ(c.GetLevelUnlock(BodyPathType::Lungs1), 4);
  EXPECT_EQ(c.GetLevelUnlock(BodyPathType::Stomach), 0);
  EXPECT_EQ(c.GetBloodRequire(BodyPathType::Liver), 900);
  EXPECT_EQ(c.GetBloodRequire(BodyPathType::Kidney2), 0);
}

TEST(BodyDataConfigLookups, LevelZeroLooksLikeLevelOne) {
  BodyDataConfig c;
  c.bloodScaleLevel = {{1, 1, 1}, {2, 2, 2}, {3, 3, 3}};
  c.bloodObj = {{{0.1f, 0, 0}, 0}, {{0.2f, 0, 0}, 0}, {{0.3f, 0, 0}, 0}};
  EXPECT_EQ(c.GetVectorScaleBloodByLevel(0).x, 1);
  EXPECT_EQ(c.GetVectorScaleBloodByLevel(-1).x, 1);
  EXPECT_EQ(c.GetVectorScaleBloodByLevel(3).x, 3);
  EXPECT_FLOAT_EQ(c.GetBloodMaterial(0).color.r, 0.1f);
  EXPECT_FLOAT_EQ(c.GetBloodMaterial(2).color.r, 0.2f);
}

struct BrokenAssetCase {
  const char* name;
  std::function<void(nlohmann::json&)> damage;
  const char* field;  // must appear in the error text
};

class BodyDataConfigBrokenAsset : public testing::TestWithParam<BrokenAssetCase> {};

TEST_P(BodyDataConfigBrokenAsset, NamesFileAndField) {
  nlohmann::json j = nlohmann::json::parse(ReadAsset());
  GetParam().damage(j);
  try {
    BodyDataConfig::FromJsonText(j.dump(), "config/BodyDataConfig.json");
    FAIL() << "a broken asset was accepted";
  } catch (const AssetError& e) {
    EXPECT_EQ(e.file(), "config/BodyDataConfig.json");
    EXPECT_EQ(e.field(), GetParam().field) << e.what();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BodyDataConfigBrokenAsset,
    testing::Values(
        BrokenAssetCase{"MissingLevelExp", [](nlohmann::json& j) { j.erase("levelExp"); }, "levelExp"},
        BrokenAssetCase{"ShortLevelExp", [](nlohmann::json& j) { j["levelExp"].erase(j["levelExp"].size() - 1); },
                        "levelExp"},
        BrokenAssetCase{"ZeroExperience", [](nlohmann::json& j) { j["levelExp"][7] = 0; }, "levelExp[7]"},
        BrokenAssetCase{"UnknownOrgan", [](nlohmann::json& j) { j["bodyPathLevelRequires"][2]["pathType"] = "Spleen"; },
                        "bodyPathLevelRequires[2].pathType"},
        BrokenAssetCase{"OrganTwice",
                        [](nlohmann::json& j) { j["bodyPathLevelRequires"][3]["pathType"] = "Lungs1"; },
                        "bodyPathLevelRequires[3].pathType"},
        BrokenAssetCase{"BrainNotFirst",
                        [](nlohmann::json& j) { std::swap(j["bodyPathLevelRequires"][0], j["bodyPathLevelRequires"][1]); },
                        "bodyPathLevelRequires[0].pathType"},
        BrokenAssetCase{"BloodRequireText",
                        [](nlohmann::json& j) { j["bodyPathLevelRequires"][1]["bloodRequire"] = "lots"; },
                        "bodyPathLevelRequires[1].bloodRequire"},
        BrokenAssetCase{"BadColour", [](nlohmann::json& j) { j["venObj"][1]["color"] = "red"; }, "venObj[1].color"},
        BrokenAssetCase{"NoPreviewLook", [](nlohmann::json& j) { j["venObj"].erase(3); }, "venObj"},
        BrokenAssetCase{"ScaleNotVector", [](nlohmann::json& j) { j["bloodScaleLevel"][2] = 1.0; },
                        "bloodScaleLevel[2]"}),
    [](const testing::TestParamInfo<BrokenAssetCase>& info) { return info.param.name; });

TEST(BodyDataConfigBrokenAssetText, NotJsonNamesTheFile) {
  EXPECT_THROW(
      {
        try {
          BodyDataConfig::FromJsonText("{ nope", "x/BodyDataConfig.json");
        } catch (const AssetError& e) {
          EXPECT_EQ(e.file(), "x/BodyDataConfig.json");
          throw;
        }
      },
      AssetError);
}

}  // namespace
}  // namespace game
