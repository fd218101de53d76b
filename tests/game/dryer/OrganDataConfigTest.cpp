/*
 * Loads the shipped organ config to check that it covers the organs and drying levels the game
 * asks for, then loads damaged copies to check how loading fails. A bad case edits the parsed
 * JSON, writes it to a temporary file and expects an AssetError naming that file and the JSON path
 * of the fault. The bad cases share one test body, so a new fault needs just a row with its edit
 * and its expected path.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include <nlohmann/json.hpp>

#include "game/dryer/OrganDataConfig.h"
#include "game/foundation/AssetError.h"

namespace game {
namespace {

TEST(OrganDataConfigAsset, AuthoredAssetCoversEveryOrganTheOverlayCanSend) {
  const OrganDataConfig c = OrganDataConfig::Load(std::string(HF_SOURCE_DIR) + "/assets/config/OrganDataConfig.json");
  for (BodyPathType organ : {BodyPathType::Lungs2, BodyPathType::Liver, BodyPathType::Stomach,
                             BodyPathType::Kidney1, BodyPathType::Kidney2}) {
    const OrganInfo* info = c.GetOrganInfo(organ);
    ASSERT_NE(info, nullptr) << EnumName(organ);
    EXPECT_GT(info->pieceAmount, 0);
    EXPECT_NE(c.GetOrganMesh(organ, 0), nullptr);
  }
  // Each drying level needs a price; spare prices at the end are allowed.
  for (const DryerInfo& dryer : c.dryerInfos) EXPECT_GE(dryer.price.size(), c.dryTimeByLevel.size());
}

// The shipped asset with one fault, written to a file and loaded as the game loads it.
struct BadAsset {
  const char* name;
  // Works on the parsed copy in memory, so the shipped file is never changed.
  std::function<void(nlohmann::json&)> damage;
  const char* field;
};

class OrganDataConfigBadAsset : public ::testing::TestWithParam<BadAsset> {};

TEST_P(OrganDataConfigBadAsset, NamesTheFileAndTheField) {
  nlohmann::json j;
  std::ifstream(std::string(HF_SOURCE_DIR) + "/assets/config/OrganDataConfig.json") >> j;
  GetParam().damage(j);
  // The case's name is part of the file name, so cases running side by side don't overwrite each
  // other's file.
  const auto path = std::filesystem::temp_directory_path() / (std::string("organ_") + GetParam().name + ".json");
  // The temporary stream closes at the end of this statement, so the file is complete before Load
  // reads it.
  std::ofstream(path) << j.dump(2);
  try {
    OrganDataConfig::Load(path.string());
    FAIL() << "loaded a broken asset";
  } catch (const AssetError& e) {
    EXPECT_EQ(e.file(), path.string());
    EXPECT_EQ(e.field(), GetParam().field) << e.what();
  }
  std::filesystem::remove(path);
}

// The indices follow the order of the shipped asset. In organTwice entry 1 is renamed to Liver,
// yet the path names entry 3, where Liver already stood: the fault is reported at the later of the
// two.
INSTANTIATE_TEST_SUITE_P(
    Cases, OrganDataConfigBadAsset,
    ::testing::Values(
        BadAsset{"unknownOrgan", [](nlohmann::json& j) { j["organInfos"][0]["bodyPathType"] = "Spleen"; },
                 "organInfos[0].bodyPathType"},
        BadAsset{"piecesWithoutCuts", [](nlohmann::json& j) { j["organInfos"][3]["organCuts"] = nlohmann::json::array(); },
                 "organInfos[3].organCuts"},
        BadAsset{"shortPriceList", [](nlohmann::json& j) { j["dryerInfos"][1]["price"].erase(5); }, "dryerInfos[1].price"},
        BadAsset{"negativePrice", [](nlohmann::json& j) { j["dryerInfos"][0]["price"][0] = -3; }, "dryerInfos[0].price[0]"},
        BadAsset{"pointOutsideThePiece", [](nlohmann::json& j) { j["organInfos"][3]["organCuts"][0]["outline"][1][0] = 3; },
                 "organInfos[3].organCuts[0].outline[1][0]"},
        BadAsset{"organTwice", [](nlohmann::json& j) { j["organInfos"][1]["bodyPathType"] = "Liver"; },
                 "organInfos[3].bodyPathType"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game
