#pragma once
// The preference store on disk: one SQLite file, prefs.db, in the data directory, table
// prefs(key TEXT PRIMARY KEY, type TEXT, value). Every write is its own transaction in a WAL
// journal, so a killed process keeps every record whose write returned and never shows half of
// one. Flushing to the disk itself is batched: the game writes a record for every drop that
// arrives, often dozens in one frame, and a synced commit costs milliseconds. Commits are synced
// at most `syncInterval` apart (a PASSIVE checkpoint syncs the WAL and everything before it), so
// a power cut can lose at most that much; never a torn record.
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/services/PreferenceStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

struct SqliteStoreOptions {
  // Longest a returned write waits to be synced to the disk. Zero syncs every commit
  // (synchronous=FULL), for callers that write rarely.
  std::chrono::milliseconds syncInterval{1000};
  // The clock that times the interval; tests replace it.
  std::function<std::chrono::steady_clock::time_point()> now = [] { return std::chrono::steady_clock::now(); };
};

class SqlitePreferenceStore final : public engine::IPreferenceStore {
 public:
  static constexpr const char* kFileName = "prefs.db";

  // Opens (creating when absent) dataDir/prefs.db. Throws engine::StoreError naming the file and
  // SQLite's reason when the file cannot be opened, is not a database or fails its integrity
  // check; a damaged file is left exactly as it was.
  explicit SqlitePreferenceStore(const std::filesystem::path& dataDir, SqliteStoreOptions options = {});
  ~SqlitePreferenceStore() override;
  SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
  SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

  bool HasKey(const std::string& key) const override;
  std::optional<engine::PrefType> TypeOf(const std::string& key) const override;

  // A getter returns the fallback when the key is missing or holds another type.
  std::string GetString(const std::string& key, const std::string& fallback = "") const override;
  int GetInt(const std::string& key, int fallback = 0) const override;
  float GetFloat(const std::string& key, float fallback = 0.0f) const override;

  void SetString(const std::string& key, const std::string& value) override;
  void SetInt(const std::string& key, int value) override;
  void SetFloat(const std::string& key, float value) override;
  void DeleteKey(const std::string& key) override;

  std::vector<std::string> Keys() const override;  // sorted bytewise

  // Syncs every commit so far to the disk now (a checkpoint). The app calls SyncIfDue once a
  // frame so a last burst of writes is synced within the interval even when no write follows.
  void Sync();
  void SyncIfDue();
  bool SyncPending() const { return pending_; }

  const std::filesystem::path& Path() const { return path_; }
  // "wal" normally; a file system without shared memory may leave SQLite on its rollback
  // journal, which is just as crash-safe. The app logs it.
  const std::string& JournalMode() const { return journalMode_; }

 private:
  struct Row;
  bool Read(const std::string& key, Row& row) const;
  void Write(const std::string& key, const char* type, const std::function<int(sqlite3_stmt*)>& bindValue);
  [[noreturn]] void Fail(const std::string& what) const;
  void Exec(const char* sql);
  sqlite3_stmt* Prepare(const char* sql);
  void Close();

  void AfterWrite();

  std::filesystem::path path_;
  SqliteStoreOptions options_;
  std::chrono::steady_clock::time_point lastSync_{};
  bool pending_ = false;
  std::string journalMode_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* select_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* delete_ = nullptr;
  sqlite3_stmt* keys_ = nullptr;
};

}  // namespace platform
