#include "game/circulation/BodyScene.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <set>
#include <sstream>

#include <glm/geometric.hpp>
#include <nlohmann/json.hpp>

#include "engine/spatial/Spline.h"
#include "game/foundation/AssetError.h"

namespace game {
namespace {

std::string ReadScene() {
  std::ifstream in(BodyScene::DefaultPath());
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

TEST(BodySceneAsset, EveryOrganHasFiveSlotsWithUniqueIdsRunningFromHeartToOrgan) {
  const BodyScene scene = BodyScene::Load(BodyScene::DefaultPath());
  ASSERT_EQ(scene.organs.size(), 7u);
  ASSERT_EQ(scene.veinsByBodyPaths.size(), 7u);
  std::set<int> ids;
  for (const BodyScenePath& path : scene.veinsByBodyPaths) {
    const auto organ = std::find_if(scene.organs.begin(), scene.organs.end(),
                                    [&](const BodySceneOrgan& o) { return o.bodyType == path.bodyType; });
    ASSERT_NE(organ, scene.organs.end());
    ASSERT_EQ(path.veins.size(), 5u);
    for (const BodySceneSlot& slot : path.veins) {
      ids.insert(slot.veinID);
      // Starts at the heart's rim and ends at the organ's rim.
      EXPECT_NEAR(glm::distance(slot.points.front(), scene.heart.position), scene.heart.radius, 0.2f) << slot.veinID;
      EXPECT_NEAR(glm::distance(slot.points.back(), organ->position), organ->radius, 0.2f) << slot.veinID;
    }
  }
  EXPECT_EQ(ids.size(), 35u);
}

// Two curves of different organs must not cross: a crossing reads as one vein feeding two organs.
TEST(BodySceneAsset, CurvesOfDifferentOrgansKeepApart) {
  const BodyScene scene = BodyScene::Load(BodyScene::DefaultPath());
  struct Curve {
    BodyPathType type;
    std::vector<glm::vec3> samples;
  };
  std::vector<Curve> curves;
  for (const auto& path : scene.veinsByBodyPaths)
    for (const auto& slot : path.veins) {
      engine::Spline s(slot.points);
      // Leave out the stretch right at the heart, where every vein starts.
      std::vector<glm::vec3> samples;
      for (const glm::vec3& p : s.SamplePoints(40))
        if (glm::distance(p, scene.heart.position) > scene.heart.radius + 0.3f) samples.push_back(p);
      curves.push_back({path.bodyType, samples});
    }
  float closest = 1e9f;
  for (size_t i = 0; i < curves.size(); ++i)
    for (size_t j = i + 1; j < curves.size(); ++j) {
      if (curves[i].type == curves[j].type) continue;
      for (const auto& a : curves[i].samples)
        for (const auto& b : curves[j].samples) closest = std::min(closest, glm::distance(a, b));
    }
  EXPECT_GT(closest, 0.15f);
}

struct BrokenSceneCase {
  const char* name;
  std::function<void(nlohmann::json&)> damage;
  const char* field;
};

class BodySceneBroken : public testing::TestWithParam<BrokenSceneCase> {};

TEST_P(BodySceneBroken, NamesFileAndField) {
  nlohmann::json j = nlohmann::json::parse(ReadScene());
  GetParam().damage(j);
  try {
    BodyScene::Parse("scenes/body.json", j.dump());
    FAIL() << "a broken scene was accepted";
  } catch (const AssetError& e) {
    EXPECT_EQ(e.file(), "scenes/body.json");
    EXPECT_NE(e.field().find(GetParam().field), std::string::npos) << e.what();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BodySceneBroken,
    testing::Values(
        BrokenSceneCase{"FourSlots", [](nlohmann::json& j) { j["veinsByBodyPaths"][1]["veins"].erase(0); },
                        "veinsByBodyPaths[1].veins"},
        BrokenSceneCase{"DuplicateVeinId", [](nlohmann::json& j) { j["veinsByBodyPaths"][2]["veins"][3]["veinID"] = 0; },
                        "veinsByBodyPaths[2].veins[3].veinID"},
        BrokenSceneCase{"UnknownOrgan", [](nlohmann::json& j) { j["organs"][4]["bodyType"] = "Appendix"; },
                        "organs[4].bodyType"},
        BrokenSceneCase{"OneCurvePoint",
                        [](nlohmann::json& j) { j["veinsByBodyPaths"][0]["veins"][0]["points"] = {{0, 1}}; },
                        "veinsByBodyPaths[0].veins[0].points"},
        BrokenSceneCase{"MissingTiming", [](nlohmann::json& j) { j["heart"].erase("timeRetouchSetting"); },
                        "heart.timeRetouchSetting"},
        BrokenSceneCase{"BadColour", [](nlohmann::json& j) { j["organs"][0]["color"] = "pink"; }, "organs[0].color"},
        // Unknown keys are refused at every level: a misspelt key must not silently keep its default.
        BrokenSceneCase{"UnknownTopLevelKey", [](nlohmann::json& j) { j["bodyLayers"] = 3; }, "bodyLayers"},
        BrokenSceneCase{"UnknownHeartKey", [](nlohmann::json& j) { j["heart"]["timeCallBlood"] = 1.0; },
                        "heart.timeCallBlood"},
        BrokenSceneCase{"UnknownSlotKey",
                        [](nlohmann::json& j) { j["veinsByBodyPaths"][3]["veins"][4]["veinHoles"] = {0, 0}; },
                        "veinsByBodyPaths[3].veins[4].veinHoles"}),
    [](const testing::TestParamInfo<BrokenSceneCase>& info) { return info.param.name; });

}  // namespace
}  // namespace game
