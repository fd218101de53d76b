#include "app/heartflow/OutputFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace app {

std::optional<std::string> OutputPathProblem(const std::filesystem::path& path) {
  if (path.empty()) return "is empty";
  struct stat st {};
  // Nothing there (or no way to look): a new file, and whether its directory takes it shows
  // when writing, with the reason.
  if (::lstat(path.c_str(), &st) != 0) return std::nullopt;
  if (S_ISREG(st.st_mode)) return std::nullopt;
  if (S_ISLNK(st.st_mode)) return "is a symbolic link";
  if (S_ISFIFO(st.st_mode)) return "is a named pipe (FIFO)";
  if (S_ISDIR(st.st_mode)) return "is a directory";
  if (S_ISSOCK(st.st_mode)) return "is a socket";
  return "is a device";
}

void WriteOutputFile(const std::filesystem::path& path, const std::string& what,
                     const std::function<void(const std::filesystem::path& temp)>& write) {
  auto fail = [&](const std::string& reason) -> void {
    throw OutputFileError(path.string() + ": cannot write the " + what + ": " + reason);
  };
  if (auto problem = OutputPathProblem(path)) fail("it " + *problem);

  const std::filesystem::path dir = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
  // Built piece by piece: "." + std::string trips a false -Wrestrict in GCC 12's Release build.
  std::string hidden = ".";
  hidden += path.filename().string();
  hidden += ".XXXXXX";
  const std::string pattern = (dir / hidden).string();
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  // mkstemp creates the file itself (O_EXCL), so nothing already at the temporary name is used.
  const int fd = ::mkstemp(name.data());
  if (fd < 0) fail(std::strerror(errno));
  const std::filesystem::path temp(name.data());
  // mkstemp makes the file private; give it the permissions a newly created file would have.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  ::fchmod(fd, 0666 & ~mask);
  ::close(fd);

  std::error_code ec;
  try {
    write(temp);
  } catch (const std::exception& e) {
    std::filesystem::remove(temp, ec);
    // A writer's message names the temporary file, which means nothing to the reader: keep its
    // reason, the part after the last ": ".
    std::string reason = e.what();
    if (reason.find(temp.string()) != std::string::npos) {
      const auto colon = reason.rfind(": ");
      if (colon != std::string::npos) reason = reason.substr(colon + 2);
    }
    fail(reason);
  }
  // rename replaces whatever is at the path, a link included, without following it.
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    const int err = errno;
    std::filesystem::remove(temp, ec);
    fail(std::strerror(err));
  }
}

}  // namespace app
