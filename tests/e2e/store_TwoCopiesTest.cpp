// Two copies of the game on one data directory: the second says so in one line and exits with 3,
// and once the first is gone (even killed) the directory can be played again.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <thread>

#include "platform/TempDir.h"
#include "platform/files/DataDirectoryLock.h"
#include "store_ProcessSupport.h"

namespace {

std::string ReadText(const std::filesystem::path& p) {
  std::ifstream in(p);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(StoreTwoCopiesTest, TheSecondCopyRefusesAndTheFirstKeepsItsProgress) {
  platform_test::TempDir dir;
  store_test::SeedMidGame(dir.path());
  const auto lockFile = dir.path() / platform::DataDirectoryLock::kFileName;

  const pid_t first = store_test::StartGame(dir.path(), {}, (dir.path() / "first.log").string());
  ASSERT_GT(first, 0);
  // The first copy writes its process id into the lock file once it holds the lock.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (ReadText(lockFile).find(std::to_string(first)) == std::string::npos &&
         std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  ASSERT_NE(ReadText(lockFile).find(std::to_string(first)), std::string::npos) << "the first copy never took the lock";

  const auto secondLog = dir.path() / "second.log";
  const pid_t second = store_test::StartGame(dir.path(), {"--seconds", "5"}, secondLog.string());
  EXPECT_EQ(store_test::WaitExit(second), 3);
  const std::string said = ReadText(secondLog);
  EXPECT_NE(said.find("is in use by another copy of the game (process " + std::to_string(first) + ")"),
            std::string::npos)
      << said;
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;

  // The in-memory store saves nothing, so it may run beside a playing copy.
  const pid_t sim = store_test::StartGame(dir.path(), {"--store", "memory", "--seconds", "2"},
                                          (dir.path() / "sim.log").string());
  EXPECT_EQ(store_test::WaitExit(sim), 0);

  kill(first, SIGKILL);
  EXPECT_EQ(store_test::WaitExit(first), 128 + SIGKILL);
  const pid_t third = store_test::StartGame(dir.path(), {"--seconds", "1"}, (dir.path() / "third.log").string());
  EXPECT_EQ(store_test::WaitExit(third), 0) << ReadText(dir.path() / "third.log");
}

TEST(StoreTwoCopiesTest, TheLockIsHeldUntilItsOwnerLetsGo) {
  platform_test::TempDir dir;
  {
    platform::DataDirectoryLock lock(dir.path());
    EXPECT_THROW(platform::DataDirectoryLock{dir.path()}, platform::DataDirectoryInUse);
  }
  EXPECT_NO_THROW(platform::DataDirectoryLock{dir.path()});
}

}  // namespace
