/*
 * Passes SQLite's file calls on to the default VFS, but makes writes and truncations return a
 * chosen error while a fault is set. Instance() must run before a database is opened under kName,
 * because its first call registers that name. Open then pairs each file with the real one behind
 * it, and the method table forwards between them. The fault is one value for the whole process, so
 * it hits the database and its WAL or journal alike, while reads, syncs and locks still work.
 */
#pragma once
// An SQLite VFS over the default one whose writes fail on demand, the way a full disk or a file
// system turned read-only fails them: SQLite sees the error from the file layer and the store
// under test takes its real error path.
#include <sqlite3.h>

#include <atomic>
#include <cstring>

namespace store_test {

class FaultVfs {
 public:
  static constexpr const char* kName = "heartflow-fault";

  // Registers the VFS once per process (not as the default).
  static FaultVfs& Instance() {
    // SQLite keeps the pointer to vfs_, so the object must stay at one address after registration.
    static FaultVfs vfs;
    return vfs;
  }
  // SQLITE_OK: writes work. SQLITE_FULL: the disk is full. SQLITE_IOERR_WRITE: the file system
  // refuses writes (read-only).
  void FailWritesWith(int code) { fault_.store(code); }

 private:
  struct File {
    // Must stay the first member: SQLite passes a pointer to it, which is cast back to File.
    sqlite3_file base;
    sqlite3_file* real;  // follows this struct in the same allocation
  };

  FaultVfs() {
    real_ = sqlite3_vfs_find(nullptr);
    vfs_ = *real_;
    vfs_.zName = kName;
    // SQLite allocates this many bytes per open file. If File takes 16 and the real file 120, it
    // allocates 136 and the real file starts at byte 16.
    vfs_.szOsFile = static_cast<int>(sizeof(File)) + real_->szOsFile;
    vfs_.pAppData = this;
    vfs_.xOpen = &Open;
    sqlite3_vfs_register(&vfs_, 0);
  }

  static FaultVfs& Self(sqlite3_vfs* vfs) { return *static_cast<FaultVfs*>(vfs->pAppData); }
  static sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }

  static int Open(sqlite3_vfs* vfs, const char* name, sqlite3_file* f, int flags, int* outFlags) {
    FaultVfs& self = Self(vfs);
    File* file = reinterpret_cast<File*>(f);
    file->real = reinterpret_cast<sqlite3_file*>(file + 1);
    // SQLite calls xClose only when pMethods is set, so a failed open must leave it null.
    file->base.pMethods = nullptr;
    // Gets real_, not vfs, because pAppData in the copy now points to this object.
    const int rc = self.real_->xOpen(self.real_, name, file->real, flags, outFlags);
    if (rc != SQLITE_OK) return rc;
    if (!self.methodsReady_) {
      // The copy keeps iVersion, which tells SQLite whether the shared-memory and fetch entries
      // exist. The entries are replaced because SQLite passes the outer File, which the real
      // methods would misread as their own.
      self.methods_ = *file->real->pMethods;
      self.methods_.xWrite = &Write;
      self.methods_.xTruncate = &Truncate;
      self.methods_.xClose = &Close;
      self.methods_.xRead = [](sqlite3_file* f, void* p, int n, sqlite3_int64 o) { return Real(f)->pMethods->xRead(Real(f), p, n, o); };
      self.methods_.xSync = [](sqlite3_file* f, int flags) { return Real(f)->pMethods->xSync(Real(f), flags); };
      self.methods_.xFileSize = [](sqlite3_file* f, sqlite3_int64* s) { return Real(f)->pMethods->xFileSize(Real(f), s); };
      self.methods_.xLock = [](sqlite3_file* f, int l) { return Real(f)->pMethods->xLock(Real(f), l); };
      self.methods_.xUnlock = [](sqlite3_file* f, int l) { return Real(f)->pMethods->xUnlock(Real(f), l); };
      self.methods_.xCheckReservedLock = [](sqlite3_file* f, int* r) { return Real(f)->pMethods->xCheckReservedLock(Real(f), r); };
      self.methods_.xFileControl = [](sqlite3_file* f, int op, void* a) { return Real(f)->pMethods->xFileControl(Real(f), op, a); };
      self.methods_.xSectorSize = [](sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); };
      self.methods_.xDeviceCharacteristics = [](sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); };
      self.methods_.xShmMap = [](sqlite3_file* f, int i, int sz, int e, void volatile** p) { return Real(f)->pMethods->xShmMap(Real(f), i, sz, e, p); };
      self.methods_.xShmLock = [](sqlite3_file* f, int o, int n, int fl) { return Real(f)->pMethods->xShmLock(Real(f), o, n, fl); };
      self.methods_.xShmBarrier = [](sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); };
      self.methods_.xShmUnmap = [](sqlite3_file* f, int d) { return Real(f)->pMethods->xShmUnmap(Real(f), d); };
      self.methods_.xFetch = [](sqlite3_file* f, sqlite3_int64 o, int n, void** p) { return Real(f)->pMethods->xFetch(Real(f), o, n, p); };
      self.methods_.xUnfetch = [](sqlite3_file* f, sqlite3_int64 o, void* p) { return Real(f)->pMethods->xUnfetch(Real(f), o, p); };
      self.methodsReady_ = true;
    }
    file->base.pMethods = &self.methods_;
    return SQLITE_OK;
  }
  static int Write(sqlite3_file* f, const void* data, int n, sqlite3_int64 offset) {
    // SQLITE_OK is 0, so only a set fault returns here, before any byte reaches the real file.
    if (const int fault = Instance().fault_.load()) return fault;
    return Real(f)->pMethods->xWrite(Real(f), data, n, offset);
  }
  static int Truncate(sqlite3_file* f, sqlite3_int64 size) {
    if (const int fault = Instance().fault_.load()) return fault;
    return Real(f)->pMethods->xTruncate(Real(f), size);
  }
  static int Close(sqlite3_file* f) { return Real(f)->pMethods->xClose(Real(f)); }

  sqlite3_vfs* real_ = nullptr;
  sqlite3_vfs vfs_{};
  sqlite3_io_methods methods_{};
  bool methodsReady_ = false;
  std::atomic<int> fault_{SQLITE_OK};
};

}  // namespace store_test
