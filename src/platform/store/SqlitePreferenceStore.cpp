#include "platform/store/SqlitePreferenceStore.h"

#include <sqlite3.h>

#include <cmath>
#include <limits>

namespace platform {
namespace {

constexpr int kBusyTimeoutMs = 5000;

const char* TypeName(engine::PrefType t) {
  switch (t) {
    case engine::PrefType::String: return "string";
    case engine::PrefType::Int: return "int";
    case engine::PrefType::Float: return "float";
  }
  return "?";
}

std::optional<engine::PrefType> ParseType(std::string_view text) {
  if (text == "string") return engine::PrefType::String;
  if (text == "int") return engine::PrefType::Int;
  if (text == "float") return engine::PrefType::Float;
  return std::nullopt;
}

// Resets a statement whatever happens, so no read transaction stays open and blocks checkpoints.
class StatementScope {
 public:
  explicit StatementScope(sqlite3_stmt* s) : s_(s) {}
  ~StatementScope() {
    sqlite3_reset(s_);
    sqlite3_clear_bindings(s_);
  }
  StatementScope(const StatementScope&) = delete;
  StatementScope& operator=(const StatementScope&) = delete;

 private:
  sqlite3_stmt* s_;
};

}  // namespace

struct SqlitePreferenceStore::Row {
  engine::PrefType type = engine::PrefType::String;
  std::string text;
  long long integer = 0;
  double real = 0.0;
};

SqlitePreferenceStore::SqlitePreferenceStore(const std::filesystem::path& dataDir, SqliteStoreOptions options)
    : path_(dataDir / kFileName), options_(std::move(options)) {
  const int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) {
    std::string reason = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    Close();
    throw engine::StoreError("preference store " + path_.string() + ": cannot open: " + reason);
  }
  try {
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);

    // Check the file before anything could write to it: a damaged store must be reported as it is.
    {
      sqlite3_stmt* check = Prepare("PRAGMA quick_check");
      const int step = sqlite3_step(check);
      std::string verdict;
      if (step == SQLITE_ROW) verdict = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
      sqlite3_finalize(check);
      if (step != SQLITE_ROW) Fail("integrity check");
      if (verdict != "ok") throw engine::StoreError("preference store " + path_.string() + ": damaged: " + verdict);
    }
    // SQLite quietly opens a write-protected file read-only; say so now, not at the first save.
    if (sqlite3_db_readonly(db_, "main") == 1)
      throw engine::StoreError("preference store " + path_.string() + ": cannot open: the file is read-only");

    {
      sqlite3_stmt* mode = Prepare("PRAGMA journal_mode=WAL");
      int step = sqlite3_step(mode);
      if (step == SQLITE_ROW) journalMode_ = reinterpret_cast<const char*>(sqlite3_column_text(mode, 0));
      sqlite3_finalize(mode);
      if (step != SQLITE_ROW) Fail("journal mode");
    }
    // NORMAL in WAL mode: a commit is in the OS's hands when it returns (safe from a process
    // kill) and is synced at the next checkpoint, which AfterWrite and Sync bring about.
    Exec(options_.syncInterval.count() == 0 ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL");
    Exec("CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, type TEXT, value)");

    select_ = Prepare("SELECT type, value FROM prefs WHERE key = ?1");
    upsert_ = Prepare(
        "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
        "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value");
    delete_ = Prepare("DELETE FROM prefs WHERE key = ?1");
    keys_ = Prepare("SELECT key FROM prefs ORDER BY key");
    lastSync_ = options_.now();
  } catch (...) {
    Close();
    throw;
  }
}

SqlitePreferenceStore::~SqlitePreferenceStore() {
  // Closing the last connection checkpoints the WAL (synced) and removes it.
  Close();
}

void SqlitePreferenceStore::Sync() {
  if (!db_) return;
  // PASSIVE: never waits for another connection; what it cannot copy now stays synced in the WAL.
  const int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
  if (rc != SQLITE_OK && rc != SQLITE_BUSY) Fail("sync");
  pending_ = false;
  lastSync_ = options_.now();
}

void SqlitePreferenceStore::SyncIfDue() {
  if (pending_ && options_.now() - lastSync_ >= options_.syncInterval) Sync();
}

void SqlitePreferenceStore::AfterWrite() {
  if (options_.syncInterval.count() == 0) return;  // the commit synced itself
  pending_ = true;
  SyncIfDue();
}

void SqlitePreferenceStore::Close() {
  for (sqlite3_stmt** s : {&select_, &upsert_, &delete_, &keys_}) {
    sqlite3_finalize(*s);
    *s = nullptr;
  }
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
}

void SqlitePreferenceStore::Fail(const std::string& what) const {
  throw engine::StoreError("preference store " + path_.string() + ": " + what + ": " + sqlite3_errmsg(db_));
}

void SqlitePreferenceStore::Exec(const char* sql) {
  char* err = nullptr;
  if (sqlite3_exec(db_, sql, nullptr, nullptr, &err) != SQLITE_OK) {
    std::string reason = err ? err : sqlite3_errmsg(db_);
    sqlite3_free(err);
    throw engine::StoreError("preference store " + path_.string() + ": " + sql + ": " + reason);
  }
}

sqlite3_stmt* SqlitePreferenceStore::Prepare(const char* sql) {
  sqlite3_stmt* s = nullptr;
  if (sqlite3_prepare_v2(db_, sql, -1, &s, nullptr) != SQLITE_OK) Fail(std::string("prepare ") + sql);
  return s;
}

bool SqlitePreferenceStore::Read(const std::string& key, Row& row) const {
  StatementScope scope(select_);
  if (sqlite3_bind_text(select_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT) != SQLITE_OK)
    Fail("read '" + key + "'");
  const int step = sqlite3_step(select_);
  if (step == SQLITE_DONE) return false;
  if (step != SQLITE_ROW) Fail("read '" + key + "'");

  const unsigned char* typeText = sqlite3_column_text(select_, 0);
  std::string typeName = typeText ? reinterpret_cast<const char*>(typeText) : "";
  auto type = ParseType(typeName);
  if (!type) Fail("key '" + key + "' has unknown type '" + typeName + "'");
  row.type = *type;

  const int storage = sqlite3_column_type(select_, 1);
  switch (row.type) {
    case engine::PrefType::String: {
      const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(select_, 1));
      const int n = sqlite3_column_bytes(select_, 1);
      row.text.assign(p ? p : "", p ? static_cast<size_t>(n) : 0);
      break;
    }
    case engine::PrefType::Int:
      if (storage != SQLITE_INTEGER) Fail("key '" + key + "' is an int but holds no integer");
      row.integer = sqlite3_column_int64(select_, 1);
      if (row.integer < std::numeric_limits<int>::min() || row.integer > std::numeric_limits<int>::max())
        Fail("key '" + key + "' holds " + std::to_string(row.integer) + ", out of int range");
      break;
    case engine::PrefType::Float:
      // SQLite keeps no NaN: binding one stores NULL, so NULL reads back as NaN.
      if (storage == SQLITE_NULL) row.real = std::numeric_limits<double>::quiet_NaN();
      else if (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER) row.real = sqlite3_column_double(select_, 1);
      else Fail("key '" + key + "' is a float but holds no number");
      break;
  }
  return true;
}

bool SqlitePreferenceStore::HasKey(const std::string& key) const { return TypeOf(key).has_value(); }

std::optional<engine::PrefType> SqlitePreferenceStore::TypeOf(const std::string& key) const {
  Row row;
  if (!Read(key, row)) return std::nullopt;
  return row.type;
}

std::string SqlitePreferenceStore::GetString(const std::string& key, const std::string& fallback) const {
  Row row;
  if (!Read(key, row) || row.type != engine::PrefType::String) return fallback;
  return row.text;
}

int SqlitePreferenceStore::GetInt(const std::string& key, int fallback) const {
  Row row;
  if (!Read(key, row) || row.type != engine::PrefType::Int) return fallback;
  return static_cast<int>(row.integer);
}

float SqlitePreferenceStore::GetFloat(const std::string& key, float fallback) const {
  Row row;
  if (!Read(key, row) || row.type != engine::PrefType::Float) return fallback;
  return static_cast<float>(row.real);  // a float widened to double narrows back exactly
}

void SqlitePreferenceStore::Write(const std::string& key, const char* type,
                                  const std::function<int(sqlite3_stmt*)>& bindValue) {
  {
    StatementScope scope(upsert_);
    if (sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT) != SQLITE_OK ||
        sqlite3_bind_text(upsert_, 2, type, -1, SQLITE_STATIC) != SQLITE_OK || bindValue(upsert_) != SQLITE_OK)
      Fail("write '" + key + "'");
    // Autocommit: the statement is one transaction.
    if (sqlite3_step(upsert_) != SQLITE_DONE) Fail("write '" + key + "'");
  }
  AfterWrite();  // with the statement reset, so the checkpoint sees no open statement
}

void SqlitePreferenceStore::SetString(const std::string& key, const std::string& value) {
  Write(key, TypeName(engine::PrefType::String), [&](sqlite3_stmt* s) {
    return sqlite3_bind_text64(s, 3, value.data(), value.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
  });
}

void SqlitePreferenceStore::SetInt(const std::string& key, int value) {
  Write(key, TypeName(engine::PrefType::Int), [&](sqlite3_stmt* s) { return sqlite3_bind_int64(s, 3, value); });
}

void SqlitePreferenceStore::SetFloat(const std::string& key, float value) {
  Write(key, TypeName(engine::PrefType::Float),
        [&](sqlite3_stmt* s) { return sqlite3_bind_double(s, 3, static_cast<double>(value)); });
}

void SqlitePreferenceStore::DeleteKey(const std::string& key) {
  {
    StatementScope scope(delete_);
    if (sqlite3_bind_text(delete_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT) != SQLITE_OK)
      Fail("delete '" + key + "'");
    if (sqlite3_step(delete_) != SQLITE_DONE) Fail("delete '" + key + "'");
  }
  AfterWrite();
}

std::vector<std::string> SqlitePreferenceStore::Keys() const {
  StatementScope scope(keys_);
  std::vector<std::string> keys;
  for (;;) {
    const int step = sqlite3_step(keys_);
    if (step == SQLITE_DONE) break;
    if (step != SQLITE_ROW) Fail("list keys");
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(keys_, 0));
    keys.emplace_back(p ? p : "", static_cast<size_t>(sqlite3_column_bytes(keys_, 0)));
  }
  return keys;
}

}  // namespace platform
