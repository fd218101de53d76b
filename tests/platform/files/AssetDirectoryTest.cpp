// Where the game's assets are looked for: the override alone when set, else beside the
// executable, else the installed place relative to it.
#include <gtest/gtest.h>

#include <string>

#include "../TempDir.h"
#include "platform/files/AssetDirectory.h"

namespace {

namespace fs = std::filesystem;
using platform::AssetSearch;
using platform::AssetsNotFound;

class AssetDirectoryTest : public ::testing::Test {
 protected:
  // prefix/bin holds the executable; assets may sit at prefix/bin/assets, prefix/share/heartflow
  // and prefix/designer.
  void Make(const fs::path& dir) { fs::create_directories(dir / "config"); }
  AssetSearch Search(const char* override = nullptr) const {
    return {.executableDir = bin, .installedRelative = "../share/heartflow", .overrideDir = override};
  }
  std::string Error(const AssetSearch& search) const {
    try {
      platform::FindAssetDirectory(search);
    } catch (const AssetsNotFound& e) {
      return e.what();
    }
    return "(found)";
  }

  platform_test::TempDir tmp;
  fs::path bin = tmp.path() / "bin";
  fs::path beside = bin / "assets";
  fs::path installed = tmp.path() / "share" / "heartflow";
  fs::path designer = tmp.path() / "designer";
};

TEST_F(AssetDirectoryTest, TheFirstPlaceHoldingConfigWins) {
  fs::create_directories(bin);
  Make(installed);
  EXPECT_EQ(platform::FindAssetDirectory(Search()), installed);
  Make(beside);
  EXPECT_EQ(platform::FindAssetDirectory(Search()), beside) << "a build tree's assets come first";
  EXPECT_EQ(platform::FindAssetDirectory(Search("")), beside) << "an empty override is no override";
  Make(designer);
  EXPECT_EQ(platform::FindAssetDirectory(Search(designer.c_str())), designer);
}

TEST_F(AssetDirectoryTest, AFolderWithoutConfigDoesNotCount) {
  fs::create_directories(beside / "scenes");
  Make(installed);
  EXPECT_EQ(platform::FindAssetDirectory(Search()), installed);
}

TEST_F(AssetDirectoryTest, NothingFoundNamesEveryPlaceLooked) {
  fs::create_directories(bin);
  const std::string error = Error(Search());
  EXPECT_NE(error.find(beside.string()), std::string::npos) << error;
  EXPECT_NE(error.find(installed.string()), std::string::npos) << error;
  EXPECT_NE(error.find("HEARTFLOW_ASSETS"), std::string::npos) << error;
}

TEST_F(AssetDirectoryTest, ABadOverrideIsRefusedEvenWhenOtherAssetsExist) {
  Make(beside);
  Make(installed);
  const fs::path wrong = tmp.path() / "desinger";
  const std::string error = Error(Search(wrong.c_str()));
  EXPECT_NE(error.find("HEARTFLOW_ASSETS=" + wrong.string()), std::string::npos) << error;
}

TEST(ExecutableDirectory, IsTheFolderOfThisTestProgram) {
  const fs::path dir = platform::ExecutableDirectory();
  EXPECT_TRUE(fs::is_directory(dir));
  EXPECT_TRUE(dir.is_absolute());
}

}  // namespace
