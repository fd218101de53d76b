// The SQLite store's file: its schema and journal, sharing with another connection, and how it
// reports files it cannot use without touching them.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <thread>

#include "../TempDir.h"
#include "CapturedLog.h"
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

TEST_F(SqliteStoreFileTest, WritesReachTheFileTogetherWhenFlushed) {
  SqlitePreferenceStore writer(dir_.path());
  SqlitePreferenceStore reader(dir_.path());
  writer.SetInt("n", 1);
  writer.SetString("r", "first");
  writer.SetString("r", "second");  // a record written twice in one frame
  EXPECT_EQ(writer.GetInt("n"), 1) << "the store's own reads see a write at once";
  EXPECT_EQ(writer.GetString("r"), "second");
  EXPECT_EQ(writer.PendingCount(), 2u);
  EXPECT_FALSE(reader.HasKey("n")) << "nothing reaches the file before the frame's commit";
  writer.Flush();
  EXPECT_EQ(writer.PendingCount(), 0u);
  EXPECT_EQ(reader.GetInt("n"), 1);
  EXPECT_EQ(reader.GetString("r"), "second");
  EXPECT_EQ(Query(File(), "SELECT count(*) FROM prefs"), "2");

  writer.DeleteKey("n");
  EXPECT_FALSE(writer.HasKey("n"));
  EXPECT_EQ(writer.Keys(), std::vector<std::string>{"r"});
  EXPECT_TRUE(reader.HasKey("n"));
  writer.Flush();
  EXPECT_FALSE(reader.HasKey("n"));
  // Nothing else is cached: a value written behind the store's back is what it reads.
  Query(File(), "UPDATE prefs SET value = 'outside' WHERE key = 'r'");
  EXPECT_EQ(writer.GetString("r"), "outside");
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

TEST_F(SqliteStoreFileTest, CommitsLeaveTheSyncToTheBackgroundThread) {
  const fs::path scratch = dir_.path() / "scratch";
  {
    platform::SqliteStoreOptions options;
    options.syncInterval = std::chrono::hours(1);
    SqlitePreferenceStore store(dir_.path(), options);
    store.SetString("a", "1");
    store.Flush();
    EXPECT_EQ(MainFileValue(File(), "a", scratch), "(absent)") << "the commit checkpointed inside the frame";
    store.Sync();
    EXPECT_EQ(MainFileValue(File(), "a", scratch), "1");
  }
  platform::SqliteStoreOptions options;
  options.syncInterval = std::chrono::milliseconds(20);
  SqlitePreferenceStore store(dir_.path(), options);
  store.SetString("b", "2");
  store.DeleteKey("a");
  store.Flush();
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (MainFileValue(File(), "b", scratch) != "2" && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(MainFileValue(File(), "b", scratch), "2") << "no background checkpoint within 10 s";
  EXPECT_EQ(MainFileValue(File(), "a", scratch), "(absent)");
}

TEST_F(SqliteStoreFileTest, AZeroIntervalSyncsEveryCommit) {
  platform::SqliteStoreOptions options;
  options.syncInterval = std::chrono::milliseconds(0);
  platform::SqlitePreferenceStore store(dir_.path(), options);
  store.SetInt("n", 1);
  store.Flush();
  EXPECT_EQ(store.GetInt("n"), 1);
  EXPECT_EQ(Query(File(), "SELECT value FROM prefs WHERE key = 'n'"), "1");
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

TEST_F(SqliteStoreFileTest, RowsOfUnknownShapeAreKeptAsideAndTheRestLoads) {
  {
    SqlitePreferenceStore store(dir_.path());
    store.SetInt("n", 5);
    store.SetInt("m", 6);
    store.SetFloat("f", 1.5f);
    store.SetString("BodyDataSave", "{\"IsChangeData\":false}");
    store.SetString("SettingDataSave", "{\"IsChangeData\":false,\"soundOn\":false}");
  }
  Query(File(), "UPDATE prefs SET type = 'bool' WHERE key = 'n'");
  Query(File(), "UPDATE prefs SET value = 'five' WHERE key = 'm'");
  Query(File(), "UPDATE prefs SET value = x'00ff' WHERE key = 'f'");
  Query(File(), "UPDATE prefs SET type = 'strin\xc3' WHERE key = 'BodyDataSave'");
  platform_test::CapturedLog log;
  {
    SqlitePreferenceStore store(dir_.path());
    EXPECT_EQ(store.KeptAsideAtOpen(), 4);
    EXPECT_EQ(store.Keys(), std::vector<std::string>{"SettingDataSave"});
    EXPECT_EQ(store.GetInt("n", -1), -1) << "a kept-aside key reads as never written";
    EXPECT_EQ(store.GetString("SettingDataSave"), "{\"IsChangeData\":false,\"soundOn\":false}");
    store.SetString("BodyDataSave", "{\"IsChangeData\":false,\"fresh\":1}");  // the record starts anew
  }
  EXPECT_EQ(log.Count("kept in table prefs_kept_aside"), 4) << log.Text();
  EXPECT_NE(log.Text().find("'n' has unknown type 'bool'"), std::string::npos) << log.Text();
  EXPECT_NE(log.Text().find("'m' is an int but holds no integer"), std::string::npos) << log.Text();
  // The rows are kept whole, damaged type and value as they were.
  EXPECT_EQ(Query(File(), "SELECT key, type, typeof(value), quote(value) FROM prefs_kept_aside ORDER BY key"),
            "BodyDataSave|strin\xc3|text|'{\"IsChangeData\":false}'\n"
            "f|float|blob|X'00FF'\n"
            "m|int|text|'five'\n"
            "n|bool|integer|5");
  SqlitePreferenceStore again(dir_.path());
  EXPECT_EQ(again.KeptAsideAtOpen(), 0);
  EXPECT_EQ(again.GetString("BodyDataSave"), "{\"IsChangeData\":false,\"fresh\":1}");
}

TEST_F(SqliteStoreFileTest, ARowDamagedWhileOpenIsReportedNotGuessed) {
  SqlitePreferenceStore store(dir_.path());
  store.SetInt("n", 5);
  store.Flush();
  Query(File(), "UPDATE prefs SET type = 'bool' WHERE key = 'n'");
  try {
    store.GetInt("n");
    FAIL() << "read a row of unknown type";
  } catch (const engine::StoreError& e) {
    EXPECT_NE(std::string(e.what()).find("'n' has unknown type 'bool'"), std::string::npos) << e.what();
  }
}

}  // namespace

namespace {

// Another program holding the database's write lock until it lets go.
class OtherWriter {
 public:
  explicit OtherWriter(const fs::path& db) {
    EXPECT_EQ(sqlite3_open_v2(db.c_str(), &raw_, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(raw_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  }
  ~OtherWriter() { Release(); }
  void Release() {
    if (!raw_) return;
    sqlite3_exec(raw_, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(raw_);
    raw_ = nullptr;
  }

 private:
  sqlite3* raw_ = nullptr;
};

TEST_F(SqliteStoreFileTest, ALockedDatabaseKeepsTheWritesUntilItLetsGo) {
  auto t = std::chrono::steady_clock::time_point{};
  platform::SqliteStoreOptions options;
  options.lockedGrace = std::chrono::milliseconds(1000);
  options.now = [&t] { return t; };
  SqlitePreferenceStore store(dir_.path(), options);
  store.SetString("rec", "v0");
  store.Flush();
  platform_test::CapturedLog log;

  OtherWriter other(File());
  const auto started = std::chrono::steady_clock::now();
  for (int frame = 1; frame <= 90; ++frame) {
    store.SetString("rec", "v" + std::to_string(frame));
    store.SetInt("frame", frame);
    store.Flush();  // refused at once: the frame must not wait for the lock
    EXPECT_EQ(store.GetString("rec"), "v" + std::to_string(frame));
    // A moment's lock is not worth telling the player; a long one is.
    EXPECT_EQ(store.Status(), frame <= 60 ? engine::StoreStatus::Saving : engine::StoreStatus::NotSaving) << frame;
    t += std::chrono::microseconds(16'667);
  }
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(1)) << "commits waited for the lock";
  EXPECT_EQ(store.PendingCount(), 2u);
  EXPECT_FALSE(store.LastError().empty());
  EXPECT_EQ(log.Count("cannot save"), 1) << log.Text();
  EXPECT_EQ(Query(File(), "SELECT value FROM prefs WHERE key = 'rec'"), "v0");

  other.Release();
  store.Flush();
  EXPECT_EQ(store.Status(), engine::StoreStatus::Saving);
  EXPECT_EQ(store.PendingCount(), 0u);
  EXPECT_EQ(log.Count("saving again"), 1) << log.Text();
  EXPECT_EQ(Query(File(), "SELECT key, value FROM prefs ORDER BY key"), "frame|90\nrec|v90");
}

}  // namespace

namespace {

TEST_F(SqliteStoreFileTest, TheEndOfAFrameHandsTheWritesToTheCommitThread) {
  SqlitePreferenceStore store(dir_.path());
  store.SetString("rec", "frame 1");
  store.SetInt("n", 1);
  store.EndFrame();
  // In flight or committed: either way every read sees it.
  EXPECT_EQ(store.GetString("rec"), "frame 1");
  EXPECT_EQ(store.Keys(), (std::vector<std::string>{"n", "rec"}));
  store.SetString("rec", "frame 2");  // the next frame's write, whatever the commit is doing
  EXPECT_EQ(store.GetString("rec"), "frame 2");
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (Query(File(), "SELECT value FROM prefs WHERE key = 'n'") != "1" && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  EXPECT_EQ(Query(File(), "SELECT value FROM prefs WHERE key = 'n'"), "1") << "the commit thread never committed";
  store.EndFrame();
  store.Flush();
  EXPECT_EQ(store.PendingCount(), 0u);
  EXPECT_EQ(Query(File(), "SELECT value FROM prefs WHERE key = 'rec'"), "frame 2");
  EXPECT_LT(store.LongestCommit(), std::chrono::seconds(10));
}

}  // namespace
