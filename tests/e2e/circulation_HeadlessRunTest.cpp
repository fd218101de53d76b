// A player with veins on two organs plays headless on the SQLite store; the process is killed
// mid-run. Everything the run earned must already be in the store.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <thread>

#include <nlohmann/json.hpp>

#include "game/circulation/BodyDataSave.h"
#include "game/save/PlayerData.h"
#include "platform/TempDir.h"
#include "platform/store/SqlitePreferenceStore.h"
#include "store_ProcessSupport.h"
#include "support/GameHarness.h"

namespace game {
namespace {

[[noreturn]] void PlayUntilKilled(const std::filesystem::path& dir, int ackFd) {
  try {
    platform::SqlitePreferenceStore store(dir);
    GameHarness::Options o;
    o.store = &store;
    GameHarness game(o);
    for (;;) {
      game.Advance(0.5f);
      const double coin = game.Data().bodyDataSave.bloodCoin.ToDouble();
      if (write(ackFd, &coin, sizeof coin) != sizeof coin) _exit(4);
    }
  } catch (...) {
    _exit(3);
  }
}

TEST(CirculationHeadlessRun, EarningsAreInTheStoreWhenTheProcessIsKilled) {
  platform_test::TempDir dir;
  store_test::SeedMidGame(dir.path());

  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    close(fds[0]);
    PlayUntilKilled(dir.path(), fds[1]);
  }
  close(fds[1]);

  // Wait for some game time to have passed, then kill without warning.
  double lastAcked = 0;
  int acks = 0;
  while (acks < 40) {
    double coin = 0;
    if (read(fds[0], &coin, sizeof coin) != sizeof coin) break;
    lastAcked = coin;
    ++acks;
  }
  ASSERT_EQ(kill(pid, SIGKILL), 0);
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFSIGNALED(status)) << "the game stopped by itself with status " << status;
  close(fds[0]);
  ASSERT_GE(acks, 40) << "the game did not run 20 seconds";

  platform::SqlitePreferenceStore store(dir.path());
  const nlohmann::json body = nlohmann::json::parse(store.GetString(BodyDataSave::kKey));
  EXPECT_EQ(body["IsChangeData"], false);
  const double coin = body["bloodCoin"]["value"].get<double>() * std::pow(10.0, body["bloodCoin"]["exp"].get<int>());
  EXPECT_GT(coin, 100.0);
  // Nothing earned before the last report was lost.
  EXPECT_GE(coin, lastAcked - 1e-6 * lastAcked);
  float brain = 0, lung = 0;
  for (const auto& entry : body["bloodCountForBodyPath"]) {
    if (entry["bodyType"] == 1) brain = entry["currentBlood"];
    if (entry["bodyType"] == 5) lung = entry["currentBlood"];
  }
  EXPECT_GT(brain, 0.0f);
  EXPECT_GT(lung, 0.0f);
  EXPECT_TRUE(body["currentLevel"].get<int>() > 5 || body["currentExp"].get<int>() > 0);
}

}  // namespace
}  // namespace game
