// The real game, killed at random moments while it plays on the SQLite store. After every kill the
// database passes its integrity check, every record parses, and the coin never goes backwards;
// each next start also proves that the killed copy's directory lock does not block it.
// HEARTFLOW_CRASH_KILLS sets the number of kills (30 by default; the long run uses a few hundred).
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <random>
#include <thread>

#include "platform/TempDir.h"
#include "store_ProcessSupport.h"

namespace {

struct Seen {
  std::string integrity;
  std::vector<std::string> unparsable;
  double coin = -1;
};

Seen Inspect(const std::filesystem::path& db) {
  Seen seen;
  sqlite3* raw = nullptr;
  if (sqlite3_open_v2(db.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    seen.integrity = "cannot open";
    sqlite3_close(raw);
    return seen;
  }
  sqlite3_stmt* s = nullptr;
  sqlite3_prepare_v2(raw, "PRAGMA integrity_check", -1, &s, nullptr);
  if (sqlite3_step(s) == SQLITE_ROW) seen.integrity = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
  sqlite3_finalize(s);
  sqlite3_prepare_v2(raw, "SELECT key, type, value FROM prefs", -1, &s, nullptr);
  while (sqlite3_step(s) == SQLITE_ROW) {
    const std::string key = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    const std::string type = reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
    if (type != "string") continue;
    const auto* v = reinterpret_cast<const char*>(sqlite3_column_text(s, 2));
    const std::string text = v ? v : "";
    if (text.empty() || text.front() != '{') continue;  // plain entries, not records
    nlohmann::json record = nlohmann::json::parse(text, nullptr, false);
    if (record.is_discarded() || !record.is_object()) {
      seen.unparsable.push_back(key);
      continue;
    }
    if (key == "BodyDataSave")
      seen.coin = record["bloodCoin"]["value"].get<double>() * std::pow(10.0, record["bloodCoin"]["exp"].get<int>());
  }
  sqlite3_finalize(s);
  sqlite3_close(raw);
  return seen;
}

TEST(StoreCrashTest, KillsNeverTearARecordNorTakeCoinBack) {
  int kills = 30;
  if (const char* env = std::getenv("HEARTFLOW_CRASH_KILLS")) kills = std::max(1, std::atoi(env));
  platform_test::TempDir dir;
  store_test::SeedMidGame(dir.path());
  // Kills land anywhere from the boot to some seconds of play, however fast this build runs
  // (a sanitizer build boots many times slower): calibrate on a run of five game seconds.
  int spanMs = 200;
  {
    platform_test::TempDir scratch;
    store_test::SeedMidGame(scratch.path());
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = store_test::StartGame(scratch.path(), {"--seconds", "5"}, (scratch.path() / "run.log").string());
    ASSERT_EQ(store_test::WaitExit(pid), 0);
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    spanMs = std::max(spanMs, static_cast<int>(took.count() * 3 / 2));
  }
  std::mt19937 rng(20261223);
  double lastCoin = 100.0;
  int grew = 0;

  for (int round = 0; round < kills; ++round) {
    SCOPED_TRACE("kill " + std::to_string(round));
    const std::string log = (dir.path() / "run.log").string();
    const pid_t pid = store_test::StartGame(dir.path(), {}, log);
    ASSERT_GT(pid, 0);
    // From during the boot to well into play.
    std::this_thread::sleep_for(std::chrono::milliseconds(5 + rng() % static_cast<unsigned>(spanMs)));
    ASSERT_EQ(kill(pid, SIGKILL), 0);
    const int code = store_test::WaitExit(pid);
    ASSERT_EQ(code, 128 + SIGKILL) << "the game ended by itself (a lock left by the last kill?); see " << log;

    const Seen seen = Inspect(dir.path() / "prefs.db");
    ASSERT_EQ(seen.integrity, "ok");
    EXPECT_TRUE(seen.unparsable.empty()) << seen.unparsable.front() << " does not parse";
    ASSERT_GE(seen.coin, 0) << "no coin record";
    EXPECT_GE(seen.coin, lastCoin) << "the coin went backwards";
    grew += seen.coin > lastCoin;
    lastCoin = seen.coin;
  }
  EXPECT_GT(grew, 0) << "the game never saved any earnings before a kill; the kills proved nothing";
}

}  // namespace
