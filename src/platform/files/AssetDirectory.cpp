#include "platform/files/AssetDirectory.h"

#include <system_error>
#include <vector>

namespace platform {

namespace fs = std::filesystem;

namespace {

bool HoldsAssets(const fs::path& dir) {
  std::error_code ec;
  return fs::is_directory(dir / "config", ec);
}

}  // namespace

fs::path FindAssetDirectory(const AssetSearch& search) {
  if (search.overrideDir != nullptr && *search.overrideDir != '\0') {
    const fs::path dir = search.overrideDir;
    if (HoldsAssets(dir)) return dir;
    throw AssetsNotFound("no game assets in HEARTFLOW_ASSETS=" + dir.string() +
                         " (it must name a folder holding config/ and scenes/)");
  }
  const std::vector<std::pair<fs::path, const char*>> places = {
      {search.executableDir / "assets", "beside the executable"},
      {(search.executableDir / search.installedRelative).lexically_normal(), "installed"},
  };
  std::string looked;
  for (const auto& [dir, what] : places) {
    if (HoldsAssets(dir)) return dir;
    looked += (looked.empty() ? "" : ", ") + dir.string() + " (" + what + ")";
  }
  throw AssetsNotFound("cannot find the game's assets: looked in " + looked +
                       "; reinstall the game or set HEARTFLOW_ASSETS=DIR");
}

fs::path ExecutableDirectory() {
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec || exe.empty())
    throw AssetsNotFound("cannot find the game's assets: the executable's own path is unknown (" + ec.message() +
                         "); set HEARTFLOW_ASSETS=DIR");
  return exe.parent_path();
}

}  // namespace platform
