#pragma once
// The authored configuration assets, read-only at run time. Each asset is one JSON file in the
// configuration folder named after its type ("BodyDataConfig.json"); a broken asset throws
// AssetError naming the file, the field and the problem. The game loads them before its first
// frame (Shared()), so a bad asset stops it before anything runs.
#include <string>

#include "game/circulation/BodyDataConfig.h"
#include "game/dryer/OrganDataConfig.h"
#include "game/foundation/UpgradeDataConfig.h"
#include "game/skeleton/SkeletonConstructDataConfig.h"
#include "game/tutorial/TutorialDataConfig.h"
#include "game/ui/SpriteDataConfig.h"

namespace game {

struct DataConfig {
  BodyDataConfig bodyDataConfig;
  OrganDataConfig organDataConfig;
  UpgradeDataConfig upgradeDataConfig;
  TutorialDataConfig tutorialDataConfig;
  SpriteDataConfig spriteDataConfig;
  SkeletonConstructDataConfig skeletonConstructDataConfig;

  // Reads every asset from `directory`. Throws AssetError for the first broken one.
  static DataConfig Load(const std::string& directory);

  // The assets of this process, read from ConfigDirectory() on first use and kept; a failed
  // read throws and is retried by the next call.
  static const DataConfig& Shared();
  // The folder Shared() reads: the source tree's assets/config unless set.
  static const std::string& ConfigDirectory();
  // Changes the folder; the next Shared() reads from it again.
  static void SetConfigDirectory(std::string directory);
  // Reads every asset of the game from `root` instead of the source tree's assets/: the
  // configuration from root/config, the body and camera layouts from root/scenes.
  static void SetAssetRoot(const std::string& root);
  // The assets folder: the source tree's assets/ unless SetAssetRoot changed it. Pictures
  // ("art/...") are found under it.
  static const std::string& AssetRoot();
};

}  // namespace game
