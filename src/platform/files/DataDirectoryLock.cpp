#include "platform/files/DataDirectoryLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace platform {

DataDirectoryLock::DataDirectoryLock(const std::filesystem::path& dataDir) {
  const std::filesystem::path path = dataDir / kFileName;
  fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd_ < 0)
    throw std::runtime_error("data directory " + dataDir.string() + ": cannot make the lock file " +
                             path.string() + ": " + std::strerror(errno));
  if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
    const int err = errno;
    std::string holder;
    char buffer[32] = {};
    if (err == EWOULDBLOCK && ::pread(fd_, buffer, sizeof buffer - 1, 0) > 0) {
      holder = buffer;
      while (!holder.empty() && (holder.back() == '\n' || holder.back() == ' ')) holder.pop_back();
    }
    ::close(fd_);
    fd_ = -1;
    if (err == EWOULDBLOCK)
      throw DataDirectoryInUse("data directory " + dataDir.string() + " is in use by another copy of the game" +
                               (holder.empty() ? std::string() : " (process " + holder + ")") +
                               "; close it first, or pass --data-dir DIR");
    throw std::runtime_error("data directory " + dataDir.string() + ": cannot lock " + path.string() + ": " +
                             std::strerror(err));
  }
  // Who holds it, for the message of a second copy. Best effort: the lock itself is what counts.
  const std::string pid = std::to_string(::getpid()) + "\n";
  if (::ftruncate(fd_, 0) == 0) {
    [[maybe_unused]] const ssize_t written = ::pwrite(fd_, pid.data(), pid.size(), 0);
  }
}

DataDirectoryLock::~DataDirectoryLock() {
  if (fd_ >= 0) ::close(fd_);  // closing drops the lock
}

}  // namespace platform
