#pragma once
// The data directory holds the preference store, the log and the local services' files.
// Default: $XDG_DATA_HOME/heartflow, else ~/.local/share/heartflow; --data-dir overrides.
#include <filesystem>
#include <optional>
#include <stdexcept>

namespace platform {

class DataDirError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The default location from the given environment values (either may be null). A relative
// XDG_DATA_HOME is ignored, as the XDG rules say. Throws DataDirError when neither is usable.
std::filesystem::path DefaultDataDirectory(const char* xdgDataHome, const char* home);
// The same, from this process's environment.
std::filesystem::path DefaultDataDirectory();

// The directory to use: `override` when given, else the default. Creates it with its parents
// and proves it writable by creating and removing a probe file; throws DataDirError saying
// which directory and why, and how to choose another.
std::filesystem::path PrepareDataDirectory(const std::optional<std::filesystem::path>& override = std::nullopt);

}  // namespace platform
