#pragma once
// One game process per data directory. Two copies on one store would each keep their own view of
// the records and overwrite the other's progress, so the second copy must not start. The lock is
// an flock on "heartflow.lock" in the directory: the kernel drops it when its holder dies, however
// it dies, so a lock left by a killed copy never blocks the next start.
#include <filesystem>
#include <stdexcept>

namespace platform {

class DataDirectoryInUse : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class DataDirectoryLock {
 public:
  static constexpr const char* kFileName = "heartflow.lock";

  // Takes the lock, or throws DataDirectoryInUse with one line naming the directory (and the
  // holder's process id, which the holder writes into the file). Other failures to take it
  // (the file cannot be made) throw std::runtime_error.
  explicit DataDirectoryLock(const std::filesystem::path& dataDir);
  ~DataDirectoryLock();
  DataDirectoryLock(const DataDirectoryLock&) = delete;
  DataDirectoryLock& operator=(const DataDirectoryLock&) = delete;

 private:
  int fd_ = -1;
};

}  // namespace platform
