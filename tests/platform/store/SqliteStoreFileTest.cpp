// The SQLite store's file: its schema and journal, sharing with another connection, and how it
// reports files it cannot use without touching them.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iterator>

#include "../TempDir.h"
#include "platform/store/SqlitePreferenceStore.h"

namespace {

using platform::SqlitePreferenceStore;
namespace fs = std::filesystem;

std::string ReadBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// Runs one query through a separate raw connection and returns the rows joined by '\n', columns by '|'.
std::string Query(const fs::path& db, const std::string& sql) {
  sqlite3* raw = nullptr;
  EXPECT_EQ(sqlite3_open_v2(db.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
  std::string out;
  auto collect = [](void* arg, int n, char** values, char**) {
    auto* s = static_cast<std::string*>(arg);
    if (!s->empty()) *s += '\n';
    for (int i = 0; i < n; ++i) *s += std::string(i ? "|" : "") + (values[i] ? values[i] : "NULL");
    return 0;
  };
  char* err = nullptr;
  EXPECT_EQ(sqlite3_exec(raw, sql.c_str(), collect, &out, &err), SQLITE_OK) << (err ? err : "");
  sqlite3_free(err);
  sqlite3_close(raw);
  return out;
}

class SqliteStoreFileTest : public ::testing::Test {
 protected:
  platform_test::TempDir dir_;
  fs::path File() const { return dir_.path() / "prefs.db"; }
};

TEST_F(SqliteStoreFileTest, FileHoldsThePrefsTableWithTypedValuesInWalMode) {
  {
    SqlitePreferenceStore store(dir_.path());
    EXPECT_EQ(store.Path(), File());
    EXPECT_EQ(store.JournalMode(), "wal");
    store.SetString("SettingDataSave", "{\"IsChangeData\":false}");
    store.SetInt("ad_inters_count", 3);
    store.SetFloat("ad_rewarded_revenue", 0.5f);
  }
  EXPECT_EQ(Query(File(), "SELECT name, type, pk FROM pragma_table_info('prefs') ORDER BY cid"),
            "key|TEXT|1\ntype|TEXT|0\nvalue||0");
  EXPECT_EQ(Query(File(), "SELECT key, type, typeof(value), value FROM prefs ORDER BY key"),
            "SettingDataSave|string|text|{\"IsChangeData\":false}\n"
            "ad_inters_count|int|integer|3\n"
            "ad_rewarded_revenue|float|real|0.5");
  EXPECT_EQ(Query(File(), "PRAGMA journal_mode"), "wal");
}

TEST_F(SqliteStoreFileTest, AWriteIsVisibleToAnotherConnectionAtOnce) {
  SqlitePreferenceStore writer(dir_.path());
  SqlitePreferenceStore reader(dir_.path());
  writer.SetInt("n", 1);
  EXPECT_EQ(reader.GetInt("n"), 1);
  writer.SetInt("n", 2);
  EXPECT_EQ(reader.GetInt("n"), 2);
  writer.DeleteKey("n");
  EXPECT_FALSE(reader.HasKey("n"));
  // Nothing is cached: a value written behind the store's back is what it reads.
  Query(File(), "UPDATE prefs SET value = 'outside' WHERE key = 'x'");
  writer.SetString("x", "inside");
  Query(File(), "UPDATE prefs SET value = 'outside' WHERE key = 'x'");
  EXPECT_EQ(reader.GetString("x"), "outside");
}

// What the database file itself holds, without its WAL: what a power cut would leave if the
// unsynced WAL were lost.
std::string MainFileValue(const fs::path& db, const std::string& key, const fs::path& scratch) {
  fs::create_directories(scratch);
  fs::copy_file(db, scratch / "prefs.db", fs::copy_options::overwrite_existing);
  sqlite3* raw = nullptr;
  std::string value = "(absent)";
  if (sqlite3_open_v2((scratch / "prefs.db").c_str(), &raw, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(raw, "SELECT value FROM prefs WHERE key = ?1", -1, &s, nullptr) == SQLITE_OK) {
      sqlite3_bind_text(s, 1, key.c_str(), -1, SQLITE_TRANSIENT);
      if (sqlite3_step(s) == SQLITE_ROW) value = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    }
    sqlite3_finalize(s);
  }
  sqlite3_close(raw);
  return value;
}

TEST_F(SqliteStoreFileTest, WritesAreSyncedToTheFileWithinTheInterval) {
  auto t = std::chrono::steady_clock::time_point{};
  platform::SqliteStoreOptions options;
  options.syncInterval = std::chrono::seconds(1);
  options.now = [&t] { return t; };
  platform::SqlitePreferenceStore store(dir_.path(), options);
  const fs::path scratch = dir_.path() / "scratch";

  store.SetString("a", "1");
  EXPECT_TRUE(store.SyncPending());
  EXPECT_EQ(MainFileValue(File(), "a", scratch), "(absent)") << "the write is still only in the WAL";
  t += std::chrono::milliseconds(500);
  store.SyncIfDue();
  EXPECT_TRUE(store.SyncPending());
  t += std::chrono::milliseconds(500);
  store.SyncIfDue();  // an idle second after the write: synced without another write
  EXPECT_FALSE(store.SyncPending());
  EXPECT_EQ(MainFileValue(File(), "a", scratch), "1");

  t += std::chrono::milliseconds(200);
  store.SetString("b", "2");
  EXPECT_TRUE(store.SyncPending());
  t += std::chrono::milliseconds(900);
  store.SetString("c", "3");  // a write a whole interval after the last sync syncs itself and all before
  EXPECT_FALSE(store.SyncPending());
  EXPECT_EQ(MainFileValue(File(), "b", scratch), "2");
  EXPECT_EQ(MainFileValue(File(), "c", scratch), "3");

  store.DeleteKey("a");
  store.Sync();
  EXPECT_EQ(MainFileValue(File(), "a", scratch), "(absent)");
}

TEST_F(SqliteStoreFileTest, AZeroIntervalSyncsEveryCommit) {
  platform::SqliteStoreOptions options;
  options.syncInterval = std::chrono::milliseconds(0);
  platform::SqlitePreferenceStore store(dir_.path(), options);
  store.SetInt("n", 1);
  EXPECT_FALSE(store.SyncPending());
  EXPECT_EQ(store.GetInt("n"), 1);
}

TEST_F(SqliteStoreFileTest, AFileThatIsNotADatabaseIsReportedAndLeftAlone) {
  const std::string garbage = "this is not an sqlite file, it is someone's notes\n" + std::string(5000, '#');
  WriteBytes(File(), garbage);
  try {
    SqlitePreferenceStore store(dir_.path());
    FAIL() << "opened a file that is not a database";
  } catch (const engine::StoreError& e) {
    EXPECT_NE(std::string(e.what()).find(File().string()), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("not a database"), std::string::npos) << e.what();
  }
  EXPECT_EQ(ReadBytes(File()), garbage);
  EXPECT_FALSE(fs::exists(dir_.path() / "prefs.db-wal"));
}

TEST_F(SqliteStoreFileTest, ADamagedDatabaseIsReportedAndLeftAlone) {
  {
    SqlitePreferenceStore store(dir_.path());
    for (int i = 0; i < 400; ++i) store.SetString("key" + std::to_string(i), std::string(300, 'a' + i % 26));
  }
  Query(File(), "PRAGMA wal_checkpoint(TRUNCATE)");
  std::string bytes = ReadBytes(File());
  ASSERT_GT(bytes.size(), 4096u * 8);
  // Scribble over the b-tree pages after the header page.
  for (size_t i = 4096 + 100; i < 4096 * 6; ++i) bytes[i] = static_cast<char>(0xA5 ^ (i * 31));
  WriteBytes(File(), bytes);

  try {
    SqlitePreferenceStore store(dir_.path());
    FAIL() << "opened a damaged database";
  } catch (const engine::StoreError& e) {
    EXPECT_NE(std::string(e.what()).find(File().string()), std::string::npos) << e.what();
  }
  EXPECT_EQ(ReadBytes(File()), bytes);
}

TEST_F(SqliteStoreFileTest, ADirectoryThatCannotHoldTheFileIsReported) {
  // A regular file where the data directory should be: fails for every user, root included.
  const fs::path notADir = dir_.path() / "plain-file";
  WriteBytes(notADir, "x");
  try {
    SqlitePreferenceStore store(notADir);
    FAIL() << "opened a store below a regular file";
  } catch (const engine::StoreError& e) {
    EXPECT_NE(std::string(e.what()).find((notADir / "prefs.db").string()), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("cannot open"), std::string::npos) << e.what();
  }
}

TEST_F(SqliteStoreFileTest, PermissionsThatForbidWritingAreReported) {
  if (geteuid() == 0) GTEST_SKIP() << "root ignores file permissions";
  {
    const fs::path locked = dir_.path() / "locked";
    fs::create_directory(locked);
    fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_THROW(SqlitePreferenceStore{locked}, engine::StoreError);
  }
  {
    { SqlitePreferenceStore store(dir_.path()); store.SetInt("a", 1); }
    chmod(File().c_str(), 0444);
    try {
      SqlitePreferenceStore store(dir_.path());
      FAIL() << "opened a read-only file for writing";
    } catch (const engine::StoreError& e) {
      EXPECT_NE(std::string(e.what()).find("read-only"), std::string::npos) << e.what();
    }
  }
}

TEST_F(SqliteStoreFileTest, ARowOfUnknownShapeIsReportedNotGuessed) {
  { SqlitePreferenceStore store(dir_.path()); store.SetInt("n", 5); store.SetInt("m", 6); }
  Query(File(), "UPDATE prefs SET type = 'bool' WHERE key = 'n'");
  Query(File(), "UPDATE prefs SET value = 'five' WHERE key = 'm'");
  SqlitePreferenceStore store(dir_.path());
  EXPECT_THROW(store.GetInt("n"), engine::StoreError);
  EXPECT_THROW(store.GetInt("m"), engine::StoreError);
  try {
    store.GetInt("n");
  } catch (const engine::StoreError& e) {
    EXPECT_NE(std::string(e.what()).find("'n'"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("bool"), std::string::npos) << e.what();
  }
}

}  // namespace
