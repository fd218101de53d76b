#pragma once
// Where the game's assets (config/, scenes/, art/ ...) are read from. The game never reads its
// source tree: a build tree has an `assets` folder beside the executable, an installed game has
// them under the prefix's share/heartflow (found from the executable, so a moved or unpacked copy
// keeps working), and HEARTFLOW_ASSETS=DIR names another folder (a designer's working copy).
#include <filesystem>
#include <stdexcept>
#include <string>

namespace platform {

class AssetsNotFound : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct AssetSearch {
  std::filesystem::path executableDir;
  // The installed assets relative to executableDir ("../share/heartflow").
  std::filesystem::path installedRelative;
  // HEARTFLOW_ASSETS; null or empty when unset.
  const char* overrideDir = nullptr;
};

// The first folder holding a config/ folder: the override (which, when set, is the only place
// looked at: a mistyped override must not quietly run other assets), else beside the executable,
// else the installed place. Throws AssetsNotFound naming every place it looked.
std::filesystem::path FindAssetDirectory(const AssetSearch& search);

// The directory of this process's executable (from /proc/self/exe); throws AssetsNotFound when
// the system does not say.
std::filesystem::path ExecutableDirectory();

}  // namespace platform
