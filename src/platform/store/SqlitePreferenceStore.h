#pragma once
// The preference store on disk: one SQLite file, prefs.db, in the data directory, table
// prefs(key TEXT PRIMARY KEY, type TEXT, value), WAL journal.
//
// Writes are taken into a pending set in memory (reads see them at once). EndFrame(), which the
// app calls at the end of a frame, hands the set to a commit thread with a connection of its own,
// which commits it in one transaction: however many times a record changed in the frame, and
// whatever the disk is doing, the frame itself never touches the file. A killed process keeps
// every committed frame and never shows half of one; it loses only the writes not yet committed
// (microseconds after the hand-over normally). Flush() commits and waits, for tools, tests and
// the exit. Syncing to the disk and WAL checkpoints run on a third connection and thread, never
// inside a commit. A power cut can lose at most `syncInterval`.
//
// A commit that fails (disk full, a read-only file, the database locked by another program)
// keeps the pending set; it is committed by the first Flush the database accepts again. While
// commits fail, Status() is NotSaving and one log line says so; another says when saving resumes.
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "engine/services/PreferenceStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

struct SqliteStoreOptions {
  // How often the background thread checkpoints the WAL, which syncs every commit before it to
  // the disk. Zero syncs every commit itself (synchronous=FULL), for callers that write rarely.
  std::chrono::milliseconds syncInterval{1000};
  // A database locked by another program refuses commits for this long before the store counts
  // as not saving: a tool reading or writing for a moment is not worth alarming the player.
  std::chrono::milliseconds lockedGrace{1000};
  // SQLite VFS to open the file through (null: the default). Tests pass one that fails on demand.
  const char* vfs = nullptr;
  // The clock that times the grace; tests replace it.
  std::function<std::chrono::steady_clock::time_point()> now = [] { return std::chrono::steady_clock::now(); };
};

class SqlitePreferenceStore final : public engine::IPreferenceStore {
 public:
  static constexpr const char* kFileName = "prefs.db";
  // Rows whose type column or value the store cannot read are moved here when the store opens.
  static constexpr const char* kKeptAsideTable = "prefs_kept_aside";

  // Opens (creating when absent) dataDir/prefs.db. Throws engine::StoreError naming the file and
  // SQLite's reason when the file cannot be opened, is not a database or fails its integrity
  // check; a damaged file is left exactly as it was. A row of unknown type, or a value of the
  // wrong kind for its type, is moved whole into prefs_kept_aside with a log line, so its record
  // starts afresh instead of the game refusing to start.
  explicit SqlitePreferenceStore(const std::filesystem::path& dataDir, SqliteStoreOptions options = {});
  // Commits what is pending (a last try; a failure is logged), stops the background thread and
  // closes the file, which checkpoints and syncs it.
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

  // The end of a frame: hands the frame's writes to the commit thread and returns at once; while
  // a commit is still running they wait for the next frame's hand-over.
  void EndFrame() override;
  // Commits everything written so far and returns once it is committed (or has failed).
  void Flush() override;
  engine::StoreStatus Status() const override { return notSaving_ ? engine::StoreStatus::NotSaving : engine::StoreStatus::Saving; }

  // Writes not yet known to be committed (pending, or in a commit still running).
  size_t PendingCount() const { return pending_.size() + inflight_.size(); }
  // The longest commit so far, on the commit thread: what a kill can lose beyond the writes
  // not yet handed over.
  std::chrono::microseconds LongestCommit() const;
  // SQLite's reason for the last failed commit; empty once a commit succeeds.
  const std::string& LastError() const { return lastError_; }
  // Checkpoints (and so syncs) every commit so far, now, on the caller's thread.
  void Sync();
  // How many rows were kept aside when the store opened.
  int KeptAsideAtOpen() const { return keptAside_; }

  const std::filesystem::path& Path() const { return path_; }
  // "wal" normally; a file system without shared memory may leave SQLite on its rollback
  // journal, which is just as crash-safe. The app logs it.
  const std::string& JournalMode() const { return journalMode_; }

 private:
  struct Row;
  class Checkpointer;
  class Committer;
  using Value = std::variant<std::string, int, float>;
  // A pending write: the value, or nullopt for a deletion.
  using Pending = std::optional<Value>;
  using Batch = std::map<std::string, Pending, std::less<>>;

  bool Read(const std::string& key, Row& row) const;
  const Pending* FindPending(const std::string& key) const;
  // Takes the committer's result for the batch in flight; false while it is still committing.
  bool Collect();
  // Hands the pending set to the committer (when it has nothing in flight).
  void HandOver();
  void OnCommitFailed(int rc, const std::string& reason);
  void KeepAsideBadRows();
  [[noreturn]] void Fail(const std::string& what) const;
  void Exec(const char* sql);
  sqlite3_stmt* Prepare(const char* sql);
  void Close();

  std::filesystem::path path_;
  SqliteStoreOptions options_;
  std::string journalMode_;
  Batch pending_;   // written since the last hand-over
  Batch inflight_;  // handed to the committer; unchanged until its result is collected
  bool notSaving_ = false;
  std::optional<std::chrono::steady_clock::time_point> failingSince_;
  std::string lastError_;
  int keptAside_ = 0;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* select_ = nullptr;
  sqlite3_stmt* keys_ = nullptr;
  std::unique_ptr<Committer> committer_;
  std::unique_ptr<Checkpointer> checkpointer_;
};

// Copies every row of dataDir/prefs.db into `target` without writing to the file (the in-memory
// store of `--store memory` starts from the saved progress). Nothing is copied when there is no
// file. Throws engine::StoreError like the store's constructor.
void CopyStoredRows(const std::filesystem::path& dataDir, engine::IPreferenceStore& target);

}  // namespace platform
