#pragma once
// Files the executable writes on request (--state-out, --screenshot and the play script's
// "state" and "screenshot"): only to a regular file or a new path, and always whole.
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

namespace app {

class OutputFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Why `path` may not be written ("is a symbolic link", "is a named pipe", ...), or nothing when
// it is a regular file or nothing is there yet (a directory that is missing or not writable
// shows when writing). A symbolic link is refused even when it points to a
// regular file: replacing it would silently cut the link, following it writes somewhere else.
std::optional<std::string> OutputPathProblem(const std::filesystem::path& path);

// Writes `path` through a new temporary file in the same directory, which `write` fills, then
// renames it over `path`, so a reader sees the old file or the new one, never half of one, and a
// link planted at the path is never followed. Throws OutputFileError "<path>: cannot write the
// <what>: <reason>" and leaves no temporary file behind.
void WriteOutputFile(const std::filesystem::path& path, const std::string& what,
                     const std::function<void(const std::filesystem::path& temp)>& write);

}  // namespace app
