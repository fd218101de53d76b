#pragma once
// The preference store on disk: one SQLite file, prefs.db, in the data directory, table
// prefs(key TEXT PRIMARY KEY, type TEXT, value). Every write is its own transaction and is on disk
// when the call returns (WAL journal, synchronous=FULL), so a killed process or a power cut keeps
// every record that was written and never leaves a half-written one.
#include <filesystem>
#include <functional>
#include <string>

#include "engine/services/PreferenceStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

class SqlitePreferenceStore final : public engine::IPreferenceStore {
 public:
  static constexpr const char* kFileName = "prefs.db";

  // Opens (creating when absent) dataDir/prefs.db. Throws engine::StoreError naming the file and
  // SQLite's reason when the file cannot be opened, is not a database or fails its integrity
  // check; a damaged file is left exactly as it was.
  explicit SqlitePreferenceStore(const std::filesystem::path& dataDir);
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

  std::filesystem::path path_;
  std::string journalMode_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* select_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* delete_ = nullptr;
  sqlite3_stmt* keys_ = nullptr;
};

}  // namespace platform
