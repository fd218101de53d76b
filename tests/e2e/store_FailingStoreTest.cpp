// A whole game on the SQLite store while the store fails: the disk fills, the file system turns
// read-only, another program locks the database. The game plays on, the player is told that
// progress is not being saved, and once the store takes writes again every record is written.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <map>

#include "engine/Log.h"
#include "game/circulation/BodyDataSave.h"
#include "game/save/PlayerData.h"
#include "game/ui/SaveStatusNotice.h"
#include "platform/TempDir.h"
#include "platform/store/SqlitePreferenceStore.h"
#include "store_FaultVfs.h"
#include "store_ProcessSupport.h"
#include "support/GameHarness.h"

namespace game {
namespace {

struct LineCount final : engine::ILogSink {
  LineCount() { engine::Log::AddSink(this); }
  ~LineCount() override { engine::Log::RemoveSink(this); }
  void Write(engine::LogLevel, std::string_view line) override {
    cannotSave += line.find("cannot save") != std::string_view::npos;
    savingAgain += line.find("saving again") != std::string_view::npos;
  }
  int cannotSave = 0, savingAgain = 0;
};

// What the file holds, read past the store under test.
std::map<std::string, std::string> FileRows(const std::filesystem::path& db) {
  std::map<std::string, std::string> rows;
  sqlite3* raw = nullptr;
  sqlite3_open_v2(db.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* s = nullptr;
  sqlite3_prepare_v2(raw, "SELECT key, CAST(value AS TEXT) FROM prefs", -1, &s, nullptr);
  while (sqlite3_step(s) == SQLITE_ROW) {
    const auto* v = reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
    rows[reinterpret_cast<const char*>(sqlite3_column_text(s, 0))] = v ? v : "";
  }
  sqlite3_finalize(s);
  sqlite3_close(raw);
  return rows;
}

// Another program holding the database's write lock while it lives.
struct OtherWriter {
  sqlite3* raw = nullptr;
  explicit OtherWriter(const std::filesystem::path& db) {
    sqlite3_open_v2(db.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr);
    EXPECT_EQ(sqlite3_exec(raw, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  }
  ~OtherWriter() {
    sqlite3_exec(raw, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(raw);
  }
};

enum class Fault { DiskFull, ReadOnly, Locked };

TEST(StoreFailingStoreTest, TheGamePlaysOnAndSavesEverythingOnceTheStoreRecovers) {
  platform_test::TempDir dir;
  store_test::SeedMidGame(dir.path());
  auto& vfs = store_test::FaultVfs::Instance();
  platform::SqliteStoreOptions options;
  options.vfs = store_test::FaultVfs::kName;
  options.lockedGrace = std::chrono::milliseconds(0);  // the grace itself is the store's own test
  platform::SqlitePreferenceStore store(dir.path(), options);
  GameHarness::Options o;
  o.store = &store;
  GameHarness game(o);
  LineCount log;
  auto* notice = game.World().Find<SaveStatusNotice>(true);
  ASSERT_NE(notice, nullptr);
  const auto db = dir.path() / "prefs.db";

  game.Advance(3.0f);
  ASSERT_FALSE(notice->IsShown());

  for (Fault fault : {Fault::DiskFull, Fault::ReadOnly, Fault::Locked}) {
    SCOPED_TRACE(static_cast<int>(fault));
    const std::string storedBefore = FileRows(db)["BodyDataSave"];
    const double coinBefore = game.Data().bodyDataSave.bloodCoin.ToDouble();
    {
      std::unique_ptr<OtherWriter> other;
      if (fault == Fault::DiskFull) vfs.FailWritesWith(SQLITE_FULL);
      if (fault == Fault::ReadOnly) vfs.FailWritesWith(SQLITE_IOERR_WRITE);
      if (fault == Fault::Locked) other = std::make_unique<OtherWriter>(db);
      game.Advance(10.0f);
      vfs.FailWritesWith(SQLITE_OK);

      EXPECT_GT(game.Data().bodyDataSave.bloodCoin.ToDouble(), coinBefore) << "the game stopped playing";
      EXPECT_EQ(store.Status(), engine::StoreStatus::NotSaving);
      EXPECT_TRUE(notice->IsShown());
      EXPECT_NE(game.Find("SaveStatusNotice/notice"), nullptr) << "the notice is not on screen";
      EXPECT_EQ(FileRows(db)["BodyDataSave"], storedBefore) << "a write got through the fault";
      EXPECT_GT(store.PendingCount(), 0u);
    }
    game.Advance(0.5f);
    EXPECT_EQ(store.Status(), engine::StoreStatus::Saving);
    EXPECT_FALSE(notice->IsShown());
    EXPECT_EQ(game.Find("SaveStatusNotice/notice"), nullptr);
  }
  EXPECT_EQ(log.cannotSave, 3) << "one line per episode";
  EXPECT_EQ(log.savingAgain, 3);

  // Every record as the game last wrote it is in the file.
  game.Advance(1.0f);
  const auto rows = FileRows(db);
  for (const std::string& key : store.Keys()) {
    if (store.TypeOf(key) != engine::PrefType::String) continue;
    ASSERT_TRUE(rows.count(key)) << key;
    EXPECT_EQ(rows.at(key), store.GetString(key)) << key;
  }
  EXPECT_GT(store.Keys().size(), 4u);
}

}  // namespace
}  // namespace game
