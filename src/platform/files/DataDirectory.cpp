#include "platform/files/DataDirectory.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

namespace platform {
namespace fs = std::filesystem;

fs::path DefaultDataDirectory(const char* xdgDataHome, const char* home) {
  if (xdgDataHome && *xdgDataHome && fs::path(xdgDataHome).is_absolute()) return fs::path(xdgDataHome) / "heartflow";
  if (home && *home) return fs::path(home) / ".local" / "share" / "heartflow";
  throw DataDirError("no data directory: neither XDG_DATA_HOME nor HOME is set; pass --data-dir DIR");
}

fs::path DefaultDataDirectory() { return DefaultDataDirectory(std::getenv("XDG_DATA_HOME"), std::getenv("HOME")); }

fs::path PrepareDataDirectory(const std::optional<fs::path>& override) {
  const fs::path dir = override ? *override : DefaultDataDirectory();
  if (dir.empty()) throw DataDirError("data directory: empty path; pass --data-dir DIR");

  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec || !fs::is_directory(dir))
    throw DataDirError("data directory " + dir.string() + ": cannot create: " +
                       (ec ? ec.message() : std::string("a file of that name is in the way")) +
                       "; pass --data-dir DIR");

  // Permission bits do not tell the whole story (read-only mounts, root, ACLs): try it.
  const fs::path probe = dir / ".write-probe";
  const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0)
    throw DataDirError("data directory " + dir.string() + ": not writable: " + std::strerror(errno) +
                       "; pass --data-dir DIR");
  ::close(fd);
  ::unlink(probe.c_str());
  return dir;
}

}  // namespace platform
