// Loading the configuration assets: the shipped ones load, and a broken one names file and field.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "game/foundation/AssetError.h"
#include "game/save/DataConfig.h"

namespace {

namespace fs = std::filesystem;

// A copy of the shipped configuration folder that a test may break.
class DataConfigTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("hf_dataconfig_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    for (const auto& entry : fs::directory_iterator(game::DataConfig::ConfigDirectory()))
      fs::copy_file(entry.path(), dir_ / entry.path().filename());
  }
  void TearDown() override { fs::remove_all(dir_); }

  void Edit(const std::string& file, const std::function<void(nlohmann::json&)>& change) {
    nlohmann::json j;
    std::ifstream(dir_ / file) >> j;
    change(j);
    std::ofstream(dir_ / file) << j.dump(2);
  }
  void Write(const std::string& file, const std::string& text) { std::ofstream(dir_ / file) << text; }

  // The error of loading the copy; fails the test when it loads.
  game::AssetError LoadError() {
    try {
      game::DataConfig::Load(dir_.string());
    } catch (const game::AssetError& e) {
      return e;
    }
    ADD_FAILURE() << "the broken configuration loaded";
    return game::AssetError("", "", "");
  }

  fs::path dir_;
};

TEST_F(DataConfigTest, ShippedAssetsLoad) {
  const game::DataConfig config = game::DataConfig::Load(dir_.string());
  EXPECT_FALSE(config.bodyDataConfig.bodyPathLevelRequires.empty());
  EXPECT_EQ(config.bodyDataConfig.levelExp.size(), 100u);
  EXPECT_FALSE(config.organDataConfig.organInfos.empty());
}

TEST_F(DataConfigTest, MissingMemberNamesFileAndField) {
  Edit("BodyDataConfig.json", [](nlohmann::json& j) { j.erase("levelExp"); });
  const game::AssetError e = LoadError();
  EXPECT_NE(e.file().find("BodyDataConfig.json"), std::string::npos) << e.what();
  EXPECT_EQ(e.field(), "levelExp") << e.what();
  EXPECT_FALSE(e.problem().empty());
}

TEST_F(DataConfigTest, WrongValueNamesTheEntry) {
  Edit("BodyDataConfig.json", [](nlohmann::json& j) { j["levelExp"][4] = "many"; });
  const game::AssetError e = LoadError();
  EXPECT_EQ(e.field(), "levelExp[4]") << e.what();
}

TEST_F(DataConfigTest, BrokenJsonNamesTheFile) {
  Write("OrganDataConfig.json", "{ \"organInfos\": [ ");
  const game::AssetError e = LoadError();
  EXPECT_NE(e.file().find("OrganDataConfig.json"), std::string::npos) << e.what();
}

TEST_F(DataConfigTest, MissingFileNamesTheFile) {
  fs::remove(dir_ / "OrganDataConfig.json");
  const game::AssetError e = LoadError();
  EXPECT_NE(e.file().find("OrganDataConfig.json"), std::string::npos) << e.what();
}

TEST_F(DataConfigTest, SharedConfigFollowsTheDirectoryAndRetriesAfterAFailure) {
  const std::string shipped = game::DataConfig::ConfigDirectory();
  Write("BodyDataConfig.json", "[]");
  game::DataConfig::SetConfigDirectory(dir_.string());
  EXPECT_THROW(game::DataConfig::Shared(), game::AssetError);
  game::DataConfig::SetConfigDirectory(shipped);
  EXPECT_EQ(game::DataConfig::Shared().bodyDataConfig.levelExp.size(), 100u);
}

}  // namespace
