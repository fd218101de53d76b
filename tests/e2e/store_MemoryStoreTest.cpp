// `--store memory`: the game plays from a copy of the saved progress and leaves the saved
// progress exactly as it was.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>

#include "platform/TempDir.h"
#include "store_ProcessSupport.h"

namespace {

// Binary mode keeps the bytes unaltered, so two results can be compared exactly. A file that
// cannot be opened gives an empty string.
std::string ReadBytes(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(StoreMemoryTest, PlaysFromTheSavedProgressAndWritesNothingBack) {
  platform_test::TempDir dir;
  store_test::SeedMidGame(dir.path());
  const auto db = dir.path() / "prefs.db";
  const std::string before = ReadBytes(db);
  const auto state = dir.path() / "state.json";
  // Waiting for the exit below matters: the snapshot and the database are read only once the
  // process has ended.
  const pid_t pid = store_test::StartGame(dir.path(), {"--store", "memory", "--seconds", "20", "--state-out", state.string()},
                                          (dir.path() / "run.log").string());
  ASSERT_EQ(store_test::WaitExit(pid), 0) << ReadBytes(dir.path() / "run.log");

  const nlohmann::json snapshot = nlohmann::json::parse(ReadBytes(state));
  const auto& coin = snapshot["records"]["BodyDataSave"]["bloodCoin"];
  // The coin is value times ten to the power exp. The seeded record has value 100.0 and exp 0,
  // which makes 100, so only a run that earned something on top passes the strict comparison.
  EXPECT_GT(coin["value"].get<double>() * std::pow(10.0, coin["exp"].get<int>()), 100.0)
      << "the run did not start from the saved progress, or did not play";
  EXPECT_EQ(snapshot["records"]["BodyDataSave"]["currentLevel"].get<int>() >= 5, true);
  EXPECT_EQ(ReadBytes(db), before) << "the saved progress changed";
  // A read-only reader of a WAL database may leave an empty WAL file behind; never a commit.
  const auto wal = dir.path() / "prefs.db-wal";
  EXPECT_TRUE(!std::filesystem::exists(wal) || std::filesystem::file_size(wal) == 0);

  // Opened only after the byte and WAL checks, since opening a store here may itself touch those
  // files.
  platform::SqlitePreferenceStore store(dir.path());
  EXPECT_NE(store.GetString("BodyDataSave").find(R"("bloodCoin":{"exp":0,"value":100.0})"), std::string::npos)
      << store.GetString("BodyDataSave");
}

TEST(StoreMemoryTest, AFreshDirectoryStartsANewGame) {
  platform_test::TempDir dir;
  const auto state = dir.path() / "state.json";
  // The upper-case spelling must be accepted just like the lower-case one.
  const pid_t pid = store_test::StartGame(dir.path(), {"--store", "MEMORY", "--seconds", "1", "--state-out", state.string()},
                                          (dir.path() / "run.log").string());
  ASSERT_EQ(store_test::WaitExit(pid), 0) << ReadBytes(dir.path() / "run.log");
  EXPECT_TRUE(nlohmann::json::parse(ReadBytes(state))["records"].contains("ResourseSave"));
  // With nothing saved beforehand, the memory store must not create a database either.
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "prefs.db"));
  // An unknown store name has to end the process with exit code 2, not fall back to some other
  // store.
  const pid_t bad = store_test::StartGame(dir.path(), {"--store", "disk"}, (dir.path() / "bad.log").string());
  EXPECT_EQ(store_test::WaitExit(bad), 2);
}

}  // namespace
