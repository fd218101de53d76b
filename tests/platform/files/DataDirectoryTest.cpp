#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "../TempDir.h"
#include "platform/files/DataDirectory.h"

namespace {

namespace fs = std::filesystem;
using platform::DataDirError;

TEST(DataDirectoryTest, DefaultFollowsXdgThenHome) {
  struct Case {
    const char* xdg;
    const char* home;
    const char* expected;
  } cases[] = {
      {"/xdg/data", "/home/p", "/xdg/data/heartflow"},
      {"relative/data", "/home/p", "/home/p/.local/share/heartflow"},  // relative XDG values are invalid
      {"", "/home/p", "/home/p/.local/share/heartflow"},
      {nullptr, "/home/p", "/home/p/.local/share/heartflow"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(platform::DefaultDataDirectory(c.xdg, c.home), fs::path(c.expected)) << (c.xdg ? c.xdg : "(unset)");
  EXPECT_THROW(platform::DefaultDataDirectory(nullptr, nullptr), DataDirError);
  EXPECT_THROW(platform::DefaultDataDirectory("rel", ""), DataDirError);
}

TEST(DataDirectoryTest, PrepareCreatesMissingParentsAndLeavesNoProbe) {
  platform_test::TempDir tmp;
  const fs::path dir = tmp.path() / "a" / "b" / "heartflow";
  EXPECT_EQ(platform::PrepareDataDirectory(dir), dir);
  EXPECT_TRUE(fs::is_directory(dir));
  EXPECT_TRUE(fs::is_empty(dir));
  // Preparing an existing directory keeps what is in it.
  std::ofstream(dir / "prefs.db") << "x";
  EXPECT_EQ(platform::PrepareDataDirectory(dir), dir);
  EXPECT_TRUE(fs::exists(dir / "prefs.db"));
}

TEST(DataDirectoryTest, UnusableDirectoriesAreReportedWithTheWayOut) {
  platform_test::TempDir tmp;
  const fs::path file = tmp.path() / "file";
  std::ofstream(file) << "x";
  for (const fs::path& bad : {file, file / "below"}) {
    try {
      platform::PrepareDataDirectory(bad);
      FAIL() << "accepted " << bad;
    } catch (const DataDirError& e) {
      const std::string what = e.what();
      EXPECT_NE(what.find(bad.string()), std::string::npos) << what;
      EXPECT_NE(what.find("--data-dir"), std::string::npos) << what;
    }
  }
}

TEST(DataDirectoryTest, AReadOnlyDirectoryIsReported) {
  if (geteuid() == 0) GTEST_SKIP() << "root ignores file permissions";
  platform_test::TempDir tmp;
  const fs::path dir = tmp.path() / "ro";
  fs::create_directory(dir);
  fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
  try {
    platform::PrepareDataDirectory(dir);
    FAIL() << "accepted a read-only directory";
  } catch (const DataDirError& e) {
    EXPECT_NE(std::string(e.what()).find("not writable"), std::string::npos) << e.what();
  }
}

}  // namespace
