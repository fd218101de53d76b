// The repair scene's authored values: the shipped file reads, and each kind of damage stops the
// game with the file, the field and what is wrong.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "game/foundation/AssetError.h"
#include "game/repair/RepairScene.h"

namespace game {
namespace {

nlohmann::json Shipped() {
  std::ifstream in(RepairScene::DefaultPath());
  std::stringstream text;
  text << in.rdbuf();
  return nlohmann::json::parse(text.str());
}

TEST(RepairScene, TheShippedSceneReadsWithRoomForTheFirstWave) {
  const RepairScene scene = RepairScene::Load(RepairScene::DefaultPath());
  EXPECT_LT(scene.marker.minTime, scene.marker.maxTime);
  EXPECT_GE(scene.tapping.nests.size(), 2u);
  EXPECT_GT(scene.shooting.viruss1.hp, 0.0f);
  EXPECT_GT(scene.shooting.boxMin.z, 0.5f);
}

TEST(RepairScene, DamageNamesTheFieldAndTheProblem) {
  struct Case {
    const char* name;
    const char* pointer;
    nlohmann::json value;
    const char* field;
    const char* problem;
  };
  const Case cases[] = {
      {"StretchTurnedAround", "/veinNeedFix/maxTime", 0.1, "veinNeedFix.maxTime", "must be above minTime"},
      {"ColourNotAColour", "/fadeIn", "black", "fadeIn", "must be a colour"},
      {"BoxInsideOut", "/shooting/boxMax", nlohmann::json::array({-5.0, 5.0, 15.0}), "shooting.boxMax",
       "must lie above boxMin"},
      {"BoxBehindTheGun", "/shooting/boxMin", nlohmann::json::array({-3.0, -4.0, 0.0}), "shooting.boxMin",
       "in front of the gun"},
      {"DeadOnArrival", "/shooting/viruss2/hp", 0.0, "shooting.viruss2.hp", "must be a number from 0.1"},
      {"LimitsTurnedAround", "/shooting/limitX", nlohmann::json::array({10.0, -10.0}), "shooting.limitX",
       "below the second"},
      {"OneHole", "/tapping/nests", nlohmann::json::array({nlohmann::json::array({0.0, 0.0})}), "tapping.nests",
       "the holes viruses rise from"},
      {"GoodCellsPastAll", "/tapping/goodCellPercent", 101, "tapping.goodCellPercent", "from 0 to 100"},
      {"NoPointsToWin", "/tapping/wonPoint", 0, "tapping.wonPoint", "from 1 to 100"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    nlohmann::json doc = Shipped();
    doc[nlohmann::json::json_pointer(c.pointer)] = c.value;
    try {
      RepairScene::Parse("repair.json", doc.dump());
      ADD_FAILURE() << "accepted";
    } catch (const AssetError& e) {
      const std::string what = e.what();
      EXPECT_NE(what.find("repair.json"), std::string::npos) << what;
      EXPECT_NE(what.find(c.field), std::string::npos) << what;
      EXPECT_NE(what.find(c.problem), std::string::npos) << what;
    }
  }
  // A misspelt key is refused, not ignored.
  nlohmann::json doc = Shipped();
  doc["tapping"]["wonPoints"] = 5;
  EXPECT_THROW(RepairScene::Parse("repair.json", doc.dump()), AssetError);
}

}  // namespace
}  // namespace game
