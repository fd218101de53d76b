#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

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
  for (const DryerInfo& dryer : c.dryerInfos) EXPECT_GE(dryer.price.size(), c.dryTimeByLevel.size());
}

struct BadAsset {
  const char* name;
  std::string text;
  const char* field;
};

class OrganDataConfigBadAsset : public ::testing::TestWithParam<BadAsset> {};

TEST_P(OrganDataConfigBadAsset, NamesTheFileAndTheField) {
  const auto path = std::filesystem::temp_directory_path() / (std::string("organ_") + GetParam().name + ".json");
  std::ofstream(path) << GetParam().text;
  try {
    OrganDataConfig::Load(path.string());
    FAIL() << "loaded a broken asset";
  } catch (const AssetError& e) {
    EXPECT_EQ(e.file(), path.string());
    EXPECT_EQ(e.field(), GetParam().field) << e.what();
  }
  std::filesystem::remove(path);
}

constexpr const char* kCut = R"({"name":"c","outline":[[0,0],[1,0],[0,1]]})";

INSTANTIATE_TEST_SUITE_P(
    Cases, OrganDataConfigBadAsset,
    ::testing::Values(
        BadAsset{"unknownOrgan",
                 R"({"organInfos":[{"bodyPathType":"Spleen","unlockableLevel":1,"pieceAmount":1,"organCuts":[]}],"dryTimeByLevel":[5],"dryerInfos":[{"id":0,"price":[0]}]})",
                 "organInfos[0].bodyPathType"},
        BadAsset{"piecesWithoutCuts",
                 R"({"organInfos":[{"bodyPathType":"Liver","unlockableLevel":1,"pieceAmount":2,"organCuts":[]}],"dryTimeByLevel":[5],"dryerInfos":[{"id":0,"price":[0]}]})",
                 "organInfos[0].organCuts"},
        BadAsset{"shortPriceList",
                 R"({"organInfos":[],"dryTimeByLevel":[5,4],"dryerInfos":[{"id":0,"price":[0]}]})",
                 "dryerInfos[0].price"},
        BadAsset{"negativePrice",
                 R"({"organInfos":[],"dryTimeByLevel":[5],"dryerInfos":[{"id":0,"price":[-3]}]})",
                 "dryerInfos[0].price[0]"},
        BadAsset{"pointOutsideThePiece",
                 R"({"organInfos":[{"bodyPathType":"Liver","unlockableLevel":1,"pieceAmount":1,"organCuts":[{"name":"c","outline":[[0,0],[3,0],[0,1]]}]}],"dryTimeByLevel":[5],"dryerInfos":[{"id":0,"price":[0]}]})",
                 "organInfos[0].organCuts[0].outline[1][0]"},
        BadAsset{"organTwice",
                 (std::string(R"({"organInfos":[{"bodyPathType":"Liver","unlockableLevel":1,"pieceAmount":1,"organCuts":[)") + kCut +
                  R"(]},{"bodyPathType":"Liver","unlockableLevel":1,"pieceAmount":1,"organCuts":[)" + kCut +
                  R"(]}],"dryTimeByLevel":[5],"dryerInfos":[{"id":0,"price":[0]}]})"),
                 "organInfos[1].bodyPathType"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game
