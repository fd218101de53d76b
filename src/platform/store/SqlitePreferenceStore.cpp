#include "platform/store/SqlitePreferenceStore.h"

#include <sqlite3.h>
#include <sys/resource.h>
#include <unistd.h>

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

// The store's threads yield to the game's: woken for a commit, one must not take the core from
// the frame that woke it. (On Linux the nice value is per thread.)
void LowerThisThreadsPriority() { [[maybe_unused]] const int rc = setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 10); }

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
    LowerThisThreadsPriority();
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

// Commits the handed-over writes of a frame on a connection and thread of its own. A commit
// writes into the WAL, which on a busy file system can wait for the journal of another program's
// sync; the frame must not wait with it. The store hands over one batch at a time and reads the
// result once the thread is idle again.
class SqlitePreferenceStore::Committer {
 public:
  Committer(const std::filesystem::path& path, const char* vfs, bool syncEveryCommit) {
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE, vfs) != SQLITE_OK) {
      const std::string reason = db_ ? sqlite3_errmsg(db_) : "out of memory";
      sqlite3_close_v2(db_);
      throw engine::StoreError("preference store " + path.string() + ": cannot open the commit connection: " + reason);
    }
    sqlite3_extended_result_codes(db_, 1);
    // A locked database answers at once; the store tries again with the next frame's writes.
    sqlite3_busy_timeout(db_, 0);
    // Both are settings of the connection: this one commits, and never checkpoints.
    for (const char* pragma : {syncEveryCommit ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL",
                               "PRAGMA wal_autocheckpoint=0"}) {
      if (sqlite3_exec(db_, pragma, nullptr, nullptr, nullptr) != SQLITE_OK) {
        const std::string reason = sqlite3_errmsg(db_);
        sqlite3_close_v2(db_);
        throw engine::StoreError("preference store " + path.string() + ": " + pragma + ": " + reason);
      }
    }
    const char* sql[] = {
        "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
        "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value",
        "DELETE FROM prefs WHERE key = ?1", "BEGIN IMMEDIATE", "COMMIT"};
    sqlite3_stmt** out[] = {&upsert_, &delete_, &begin_, &commit_};
    for (int i = 0; i < 4; ++i) {
      if (sqlite3_prepare_v2(db_, sql[i], -1, out[i], nullptr) != SQLITE_OK) {
        const std::string reason = sqlite3_errmsg(db_);
        Close();
        throw engine::StoreError("preference store " + path.string() + ": prepare " + sql[i] + ": " + reason);
      }
    }
    thread_ = std::thread([this] { Run(); });
  }
  ~Committer() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stop_ = true;
    }
    wake_.notify_one();
    thread_.join();
    Close();
  }
  Committer(const Committer&) = delete;
  Committer& operator=(const Committer&) = delete;

  // Starts committing `batch`, which must stay unchanged until Idle() is true again.
  void Start(const Batch& batch) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      batch_ = &batch;
      busy_.store(true, std::memory_order_release);
    }
    wake_.notify_one();
  }
  bool Idle() const { return !busy_.load(std::memory_order_acquire); }
  void WaitIdle() {
    std::unique_lock<std::mutex> lock(mutex_);
    done_.wait(lock, [this] { return !busy_.load(std::memory_order_acquire); });
  }
  // The last commit's result code and SQLite's reason; valid once idle.
  int Result() const { return rc_; }
  const std::string& Error() const { return error_; }
  std::chrono::microseconds Longest() const { return longest_; }

 private:
  void Run() {
    LowerThisThreadsPriority();
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
      wake_.wait(lock, [this] { return stop_ || batch_ != nullptr; });
      if (batch_ == nullptr) return;  // stopping, nothing handed over
      const Batch* batch = batch_;
      lock.unlock();
      const auto start = std::chrono::steady_clock::now();
      int rc = SQLITE_OK;
      const bool ok = Commit(*batch, rc);
      const auto took = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
      lock.lock();
      rc_ = ok ? SQLITE_OK : rc;
      error_ = ok ? std::string() : std::string(sqlite3_errstr(rc));
      longest_ = std::max(longest_, took);
      batch_ = nullptr;
      busy_.store(false, std::memory_order_release);
      done_.notify_all();
    }
  }

  bool Commit(const Batch& batch, int& rc) {
    auto finish = [&](bool ok) {
      if (!ok && !sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
      return ok;
    };
    rc = sqlite3_step(begin_);
    sqlite3_reset(begin_);
    if (rc != SQLITE_DONE) return finish(false);
    for (const auto& [key, value] : batch) {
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

  void Close() {
    for (sqlite3_stmt** s : {&upsert_, &delete_, &begin_, &commit_}) {
      sqlite3_finalize(*s);
      *s = nullptr;
    }
    sqlite3_close_v2(db_);
    db_ = nullptr;
  }

  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* delete_ = nullptr;
  sqlite3_stmt* begin_ = nullptr;
  sqlite3_stmt* commit_ = nullptr;
  std::mutex mutex_;
  std::condition_variable wake_, done_;
  const Batch* batch_ = nullptr;
  std::atomic<bool> busy_{false};
  bool stop_ = false;
  int rc_ = SQLITE_OK;
  std::string error_;
  std::chrono::microseconds longest_{0};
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
    keys_ = Prepare("SELECT key FROM prefs ORDER BY key");
    committer_ = std::make_unique<Committer>(path_, options_.vfs, options_.syncInterval.count() == 0);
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
  if (committer_) {
    Flush();
    // The last chance for these writes: give a lock or a full disk a moment to clear.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (!pending_.empty() && std::chrono::steady_clock::now() < giveUp) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      Flush();
    }
    if (!pending_.empty())
      engine::Log::Error("preference store " + path_.string() + ": " + std::to_string(pending_.size()) +
                         " changed keys could not be saved at exit (" + lastError_ + ")");
  }
  committer_.reset();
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
  committer_.reset();
  for (sqlite3_stmt** s : {&select_, &keys_}) {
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
  if (auto it = pending_.find(key); it != pending_.end()) return &it->second;
  if (auto it = inflight_.find(key); it != inflight_.end()) return &it->second;
  return nullptr;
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
  for (const Batch* batch : {&inflight_, &pending_}) {
    for (const auto& [key, value] : *batch) {
      if (value) keys.insert(key);
      else keys.erase(key);
    }
  }
  return {keys.begin(), keys.end()};
}

// ---- writes: into the pending set, handed to the committer at the end of the frame ----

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

bool SqlitePreferenceStore::Collect() {
  if (inflight_.empty()) return true;
  if (!committer_->Idle()) return false;
  if (committer_->Result() != SQLITE_OK) {
    // Nothing of the batch was written: its writes wait again, behind any newer ones.
    for (auto& [key, value] : inflight_) pending_.try_emplace(key, std::move(value));
    inflight_.clear();
    OnCommitFailed(committer_->Result(), committer_->Error());
    return true;
  }
  inflight_.clear();
  if (checkpointer_) checkpointer_->Committed();
  if (failingSince_) {
    if (notSaving_)
      engine::Log::Info("preference store " + path_.string() + ": saving again; every change is saved");
    notSaving_ = false;
    failingSince_.reset();
    lastError_.clear();
  }
  return true;
}

void SqlitePreferenceStore::HandOver() {
  if (pending_.empty() || !inflight_.empty()) return;
  inflight_.swap(pending_);
  committer_->Start(inflight_);
}

void SqlitePreferenceStore::EndFrame() {
  if (!committer_) return;
  // A commit still running (the file system is slow) keeps this frame's writes for the next.
  if (Collect()) HandOver();
}

void SqlitePreferenceStore::Flush() {
  if (!committer_) return;
  for (int round = 0; round < 2; ++round) {
    committer_->WaitIdle();
    Collect();
    if (pending_.empty()) return;
    HandOver();
  }
  committer_->WaitIdle();
  Collect();
}

std::chrono::microseconds SqlitePreferenceStore::LongestCommit() const {
  return committer_ ? committer_->Longest() : std::chrono::microseconds(0);
}

void SqlitePreferenceStore::OnCommitFailed(int rc, const std::string& reason) {
  lastError_ = reason;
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
