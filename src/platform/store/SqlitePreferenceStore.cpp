#include "platform/store/SqlitePreferenceStore.h"

#include <sqlite3.h>

#include <atomic>
#include <cmath>
#include <condition_variable>
#include <limits>
#include <mutex>
#include <set>
#include <thread>

#include "engine/Log.h"

namespace platform {
namespace {

// Reads and the open wait this long for another connection; a frame's commit never waits.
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

// A stored row as read from columns (type, value) of a statement: its type and value, or why the
// store cannot take it.
struct Decoded {
  engine::PrefType type = engine::PrefType::String;
  std::string text;
  long long integer = 0;
  double real = 0.0;
  std::string problem;  // empty when the row is sound
};

Decoded DecodeRow(sqlite3_stmt* s, int typeColumn, int valueColumn) {
  Decoded d;
  const unsigned char* typeText = sqlite3_column_text(s, typeColumn);
  const std::string typeName = typeText ? reinterpret_cast<const char*>(typeText) : "";
  auto type = ParseType(typeName);
  if (!type) {
    d.problem = typeText ? "has unknown type '" + typeName + "'" : "has no type";
    return d;
  }
  d.type = *type;
  const int storage = sqlite3_column_type(s, valueColumn);
  switch (d.type) {
    case engine::PrefType::String: {
      const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(s, valueColumn));
      const int n = sqlite3_column_bytes(s, valueColumn);
      d.text.assign(p ? p : "", p ? static_cast<size_t>(n) : 0);
      break;
    }
    case engine::PrefType::Int:
      if (storage != SQLITE_INTEGER) {
        d.problem = "is an int but holds no integer";
        break;
      }
      d.integer = sqlite3_column_int64(s, valueColumn);
      if (d.integer < std::numeric_limits<int>::min() || d.integer > std::numeric_limits<int>::max())
        d.problem = "holds " + std::to_string(d.integer) + ", out of int range";
      break;
    case engine::PrefType::Float:
      // SQLite keeps no NaN: binding one stores NULL, so NULL reads back as NaN.
      if (storage == SQLITE_NULL) d.real = std::numeric_limits<double>::quiet_NaN();
      else if (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER) d.real = sqlite3_column_double(s, valueColumn);
      else d.problem = "is a float but holds no number";
      break;
  }
  return d;
}

}  // namespace

struct SqlitePreferenceStore::Row : Decoded {};

// Checkpoints the WAL on a connection and thread of its own, so the sync to the disk (and the
// copy into the database file) never runs inside a frame's commit. A PASSIVE checkpoint waits for
// nobody: whatever it cannot copy now stays in the WAL for the next round.
class SqlitePreferenceStore::Checkpointer {
 public:
  Checkpointer(const std::filesystem::path& path, const char* vfs, std::chrono::milliseconds interval)
      : interval_(interval) {
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE, vfs) != SQLITE_OK) {
      const std::string reason = db_ ? sqlite3_errmsg(db_) : "out of memory";
      sqlite3_close_v2(db_);
      throw engine::StoreError("preference store " + path.string() + ": cannot open the sync connection: " + reason);
    }
    // A connection learns that the file is in WAL mode by reading it; until then a checkpoint
    // does nothing.
    char* err = nullptr;
    if (sqlite3_exec(db_, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, &err) != SQLITE_OK) {
      const std::string reason = err ? err : sqlite3_errmsg(db_);
      sqlite3_free(err);
      sqlite3_close_v2(db_);
      throw engine::StoreError("preference store " + path.string() + ": cannot read on the sync connection: " + reason);
    }
    thread_ = std::thread([this] { Run(); });
  }
  ~Checkpointer() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stop_ = true;
    }
    wake_.notify_one();
    thread_.join();
    sqlite3_close_v2(db_);
  }
  Checkpointer(const Checkpointer&) = delete;
  Checkpointer& operator=(const Checkpointer&) = delete;

  // A commit happened: the next round has something to sync.
  void Committed() { dirty_.store(true, std::memory_order_release); }

 private:
  void Run() {
    std::unique_lock<std::mutex> lock(mutex_);
    while (!wake_.wait_for(lock, interval_, [this] { return stop_; })) {
      if (!dirty_.exchange(false, std::memory_order_acq_rel)) continue;
      lock.unlock();
      int walFrames = 0, copied = 0;
      const int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, &walFrames, &copied);
      // Frames left behind (a reader was in the way, or a failure) are tried again next round.
      if (rc != SQLITE_OK || copied < walFrames) dirty_.store(true, std::memory_order_release);
      lock.lock();
    }
  }

  sqlite3* db_ = nullptr;
  std::chrono::milliseconds interval_;
  std::atomic<bool> dirty_{false};
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stop_ = false;
  std::thread thread_;
};

SqlitePreferenceStore::SqlitePreferenceStore(const std::filesystem::path& dataDir, SqliteStoreOptions options)
    : path_(dataDir / kFileName), options_(std::move(options)) {
  const int rc =
      sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, options_.vfs);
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
    // kill) and is synced by the next checkpoint, which the background thread runs. Commits never
    // checkpoint themselves: that is what made a single write take tens of milliseconds.
    Exec(options_.syncInterval.count() == 0 ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL");
    Exec("PRAGMA wal_autocheckpoint=0");
    Exec("CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, type TEXT, value)");
    KeepAsideBadRows();

    select_ = Prepare("SELECT type, value FROM prefs WHERE key = ?1");
    upsert_ = Prepare(
        "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
        "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value");
    delete_ = Prepare("DELETE FROM prefs WHERE key = ?1");
    keys_ = Prepare("SELECT key FROM prefs ORDER BY key");
    begin_ = Prepare("BEGIN IMMEDIATE");
    commit_ = Prepare("COMMIT");
    if (journalMode_ == "wal") {
      const auto interval = options_.syncInterval.count() > 0 ? options_.syncInterval : std::chrono::milliseconds(1000);
      checkpointer_ = std::make_unique<Checkpointer>(path_, options_.vfs, interval);
    }
  } catch (...) {
    Close();
    throw;
  }
}

SqlitePreferenceStore::~SqlitePreferenceStore() {
  if (db_ && !pending_.empty()) {
    Flush();
    if (!pending_.empty())
      engine::Log::Error("preference store " + path_.string() + ": " + std::to_string(pending_.size()) +
                         " changed keys could not be saved at exit (" + lastError_ + ")");
  }
  checkpointer_.reset();
  // Closing the last connection checkpoints the WAL (synced) and removes it; without
  // auto-checkpoints the main file may lag behind until then, which recovery makes good.
  Close();
}

void SqlitePreferenceStore::KeepAsideBadRows() {
  struct Bad {
    std::string key, problem;
  };
  std::vector<Bad> bad;
  {
    sqlite3_stmt* scan = Prepare("SELECT key, type, value FROM prefs");
    int step;
    while ((step = sqlite3_step(scan)) == SQLITE_ROW) {
      Decoded d = DecodeRow(scan, 1, 2);
      if (d.problem.empty()) continue;
      const auto* k = reinterpret_cast<const char*>(sqlite3_column_text(scan, 0));
      bad.push_back({std::string(k ? k : "", static_cast<size_t>(sqlite3_column_bytes(scan, 0))), d.problem});
    }
    sqlite3_finalize(scan);
    if (step != SQLITE_DONE) Fail("scan rows");
  }
  if (bad.empty()) return;

  // The whole row, its damaged type and value untouched, goes where support can find it.
  Exec("BEGIN IMMEDIATE");
  try {
    Exec("CREATE TABLE IF NOT EXISTS prefs_kept_aside(key TEXT, type, value, reason TEXT, kept_at TEXT)");
    sqlite3_stmt* copy = Prepare(
        "INSERT INTO prefs_kept_aside(key, type, value, reason, kept_at) "
        "SELECT key, type, value, ?2, strftime('%Y-%m-%dT%H:%M:%SZ', 'now') FROM prefs WHERE key = ?1");
    sqlite3_stmt* remove = Prepare("DELETE FROM prefs WHERE key = ?1");
    for (const Bad& b : bad) {
      for (sqlite3_stmt* s : {copy, remove}) {
        sqlite3_bind_text(s, 1, b.key.data(), static_cast<int>(b.key.size()), SQLITE_TRANSIENT);
        if (s == copy) sqlite3_bind_text(s, 2, b.problem.data(), static_cast<int>(b.problem.size()), SQLITE_TRANSIENT);
        const int step = sqlite3_step(s);
        sqlite3_reset(s);
        if (step != SQLITE_DONE) {
          sqlite3_finalize(copy);
          sqlite3_finalize(remove);
          Fail("keep aside '" + b.key + "'");
        }
      }
    }
    sqlite3_finalize(copy);
    sqlite3_finalize(remove);
    Exec("COMMIT");
  } catch (...) {
    if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    throw;
  }
  keptAside_ = static_cast<int>(bad.size());
  for (const Bad& b : bad)
    engine::Log::Error("preference store " + path_.string() + ": key '" + b.key + "' " + b.problem +
                       "; the row is kept in table " + kKeptAsideTable + " and its record starts anew");
}

void SqlitePreferenceStore::Sync() {
  if (!db_) return;
  // PASSIVE: never waits for another connection; what it cannot copy now stays synced in the WAL.
  const int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
  if (rc != SQLITE_OK && rc != SQLITE_BUSY) Fail("sync");
}

void SqlitePreferenceStore::Close() {
  for (sqlite3_stmt** s : {&select_, &upsert_, &delete_, &keys_, &begin_, &commit_}) {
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

// ---- reads: the pending set first, then the file ----

const SqlitePreferenceStore::Pending* SqlitePreferenceStore::FindPending(const std::string& key) const {
  auto it = pending_.find(key);
  return it == pending_.end() ? nullptr : &it->second;
}

bool SqlitePreferenceStore::Read(const std::string& key, Row& row) const {
  StatementScope scope(select_);
  if (sqlite3_bind_text(select_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT) != SQLITE_OK)
    Fail("read '" + key + "'");
  const int step = sqlite3_step(select_);
  if (step == SQLITE_DONE) return false;
  if (step != SQLITE_ROW) Fail("read '" + key + "'");
  static_cast<Decoded&>(row) = DecodeRow(select_, 0, 1);
  // Rows like this are kept aside at open; one can only appear if another program wrote it since.
  if (!row.problem.empty()) Fail("key '" + key + "' " + row.problem);
  return true;
}

bool SqlitePreferenceStore::HasKey(const std::string& key) const { return TypeOf(key).has_value(); }

std::optional<engine::PrefType> SqlitePreferenceStore::TypeOf(const std::string& key) const {
  if (const Pending* p = FindPending(key)) {
    if (!*p) return std::nullopt;
    return static_cast<engine::PrefType>((*p)->index());
  }
  Row row;
  if (!Read(key, row)) return std::nullopt;
  return row.type;
}

std::string SqlitePreferenceStore::GetString(const std::string& key, const std::string& fallback) const {
  if (const Pending* p = FindPending(key)) {
    const auto* v = *p ? std::get_if<std::string>(&**p) : nullptr;
    return v ? *v : fallback;
  }
  Row row;
  if (!Read(key, row) || row.type != engine::PrefType::String) return fallback;
  return row.text;
}

int SqlitePreferenceStore::GetInt(const std::string& key, int fallback) const {
  if (const Pending* p = FindPending(key)) {
    const auto* v = *p ? std::get_if<int>(&**p) : nullptr;
    return v ? *v : fallback;
  }
  Row row;
  if (!Read(key, row) || row.type != engine::PrefType::Int) return fallback;
  return static_cast<int>(row.integer);
}

float SqlitePreferenceStore::GetFloat(const std::string& key, float fallback) const {
  if (const Pending* p = FindPending(key)) {
    const auto* v = *p ? std::get_if<float>(&**p) : nullptr;
    return v ? *v : fallback;
  }
  Row row;
  if (!Read(key, row) || row.type != engine::PrefType::Float) return fallback;
  return static_cast<float>(row.real);  // a float widened to double narrows back exactly
}

std::vector<std::string> SqlitePreferenceStore::Keys() const {
  std::set<std::string> keys;
  {
    StatementScope scope(keys_);
    for (;;) {
      const int step = sqlite3_step(keys_);
      if (step == SQLITE_DONE) break;
      if (step != SQLITE_ROW) Fail("list keys");
      const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(keys_, 0));
      keys.emplace(p ? p : "", static_cast<size_t>(sqlite3_column_bytes(keys_, 0)));
    }
  }
  for (const auto& [key, value] : pending_) {
    if (value) keys.insert(key);
    else keys.erase(key);
  }
  return {keys.begin(), keys.end()};
}

// ---- writes: into the pending set, committed by Flush ----

void SqlitePreferenceStore::SetString(const std::string& key, const std::string& value) {
  auto it = pending_.find(key);
  if (it != pending_.end() && it->second && it->second->index() == 0) {
    std::get<0>(*it->second) = value;  // a record written again this frame reuses its buffer
    return;
  }
  pending_.insert_or_assign(key, Pending(Value(std::in_place_index<0>, value)));
}

void SqlitePreferenceStore::SetInt(const std::string& key, int value) {
  pending_.insert_or_assign(key, Pending(Value(std::in_place_index<1>, value)));
}

void SqlitePreferenceStore::SetFloat(const std::string& key, float value) {
  pending_.insert_or_assign(key, Pending(Value(std::in_place_index<2>, value)));
}

void SqlitePreferenceStore::DeleteKey(const std::string& key) { pending_.insert_or_assign(key, Pending()); }

bool SqlitePreferenceStore::Commit(int& rc) {
  // A locked database answers at once; the frame goes on and the next Flush tries again.
  sqlite3_busy_timeout(db_, 0);
  auto finish = [&](bool ok) {
    if (!ok && !sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    return ok;
  };
  rc = sqlite3_step(begin_);
  sqlite3_reset(begin_);
  if (rc != SQLITE_DONE) return finish(false);
  for (const auto& [key, value] : pending_) {
    sqlite3_stmt* s = value ? upsert_ : delete_;
    StatementScope scope(s);
    rc = sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (rc == SQLITE_OK && value) {
      const auto type = static_cast<engine::PrefType>(value->index());
      rc = sqlite3_bind_text(s, 2, TypeName(type), -1, SQLITE_STATIC);
      if (rc == SQLITE_OK) {
        switch (type) {
          case engine::PrefType::String: {
            const std::string& text = std::get<0>(*value);
            rc = sqlite3_bind_text64(s, 3, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
            break;
          }
          case engine::PrefType::Int: rc = sqlite3_bind_int64(s, 3, std::get<1>(*value)); break;
          case engine::PrefType::Float: rc = sqlite3_bind_double(s, 3, static_cast<double>(std::get<2>(*value))); break;
        }
      }
    }
    if (rc != SQLITE_OK) return finish(false);
    rc = sqlite3_step(s);
    if (rc != SQLITE_DONE) return finish(false);
  }
  rc = sqlite3_step(commit_);
  sqlite3_reset(commit_);
  return finish(rc == SQLITE_DONE);
}

void SqlitePreferenceStore::Flush() {
  if (!db_ || pending_.empty()) return;
  int rc = SQLITE_OK;
  if (!Commit(rc)) {
    OnCommitFailed(rc);
    return;
  }
  pending_.clear();
  if (checkpointer_) checkpointer_->Committed();
  if (failingSince_) {
    if (notSaving_)
      engine::Log::Info("preference store " + path_.string() + ": saving again; every change is saved");
    notSaving_ = false;
    failingSince_.reset();
    lastError_.clear();
  }
}

void SqlitePreferenceStore::OnCommitFailed(int rc) {
  lastError_ = sqlite3_errstr(rc);
  const auto now = options_.now();
  if (!failingSince_) failingSince_ = now;
  const int primary = rc & 0xff;
  const bool locked = primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
  if (!notSaving_ && (!locked || now - *failingSince_ >= options_.lockedGrace)) {
    notSaving_ = true;
    engine::Log::Error("preference store " + path_.string() + ": cannot save (" + lastError_ +
                       "); progress is kept in memory and saved when the store accepts it again");
  }
}

// ---- a read-only copy for the in-memory store ----

void CopyStoredRows(const std::filesystem::path& dataDir, engine::IPreferenceStore& target) {
  const std::filesystem::path path = dataDir / SqlitePreferenceStore::kFileName;
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return;
  sqlite3* db = nullptr;
  auto fail = [&](const std::string& what) {
    const std::string reason = db ? sqlite3_errmsg(db) : "out of memory";
    sqlite3_close_v2(db);
    throw engine::StoreError("preference store " + path.string() + ": " + what + ": " + reason);
  };
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) fail("cannot open");
  sqlite3_busy_timeout(db, kBusyTimeoutMs);
  sqlite3_stmt* s = nullptr;
  if (sqlite3_prepare_v2(db, "SELECT key, type, value FROM prefs", -1, &s, nullptr) != SQLITE_OK) fail("read");
  int step;
  while ((step = sqlite3_step(s)) == SQLITE_ROW) {
    const auto* k = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    const std::string key(k ? k : "", static_cast<size_t>(sqlite3_column_bytes(s, 0)));
    const Decoded d = DecodeRow(s, 1, 2);
    if (!d.problem.empty()) {
      engine::Log::Error("preference store " + path.string() + ": key '" + key + "' " + d.problem +
                         "; not copied, its record starts anew");
      continue;
    }
    switch (d.type) {
      case engine::PrefType::String: target.SetString(key, d.text); break;
      case engine::PrefType::Int: target.SetInt(key, static_cast<int>(d.integer)); break;
      case engine::PrefType::Float: target.SetFloat(key, static_cast<float>(d.real)); break;
    }
  }
  if (step != SQLITE_DONE) {
    sqlite3_finalize(s);
    fail("read");
  }
  sqlite3_finalize(s);
  sqlite3_close_v2(db);
}

}  // namespace platform
