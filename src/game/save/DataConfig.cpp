#include "game/save/DataConfig.h"

#include <memory>
#include <utility>

#include "game/circulation/BodyScene.h"
#include "game/dryer/DryerScene.h"
#include "game/repair/RepairScene.h"
#include "game/skeleton/SkeletonScene.h"
#include "game/presentation/CameraManager.h"

namespace game {

namespace {

std::string& Directory() {
  static std::string directory = std::string(HF_SOURCE_DIR) + "/assets/config";
  return directory;
}

std::string& Root() {
  static std::string root = std::string(HF_SOURCE_DIR) + "/assets";
  return root;
}

std::unique_ptr<DataConfig>& Cached() {
  static std::unique_ptr<DataConfig> cached;
  return cached;
}

}  // namespace

DataConfig DataConfig::Load(const std::string& directory) {
  const std::string dir = directory.empty() || directory.back() == '/' ? directory : directory + "/";
  DataConfig config;
  config.bodyDataConfig = BodyDataConfig::LoadFile(dir + "BodyDataConfig.json");
  config.organDataConfig = OrganDataConfig::Load(dir + "OrganDataConfig.json");
  config.upgradeDataConfig = UpgradeDataConfig::Load(dir + "UpgradeDataConfig.json");
  config.tutorialDataConfig = TutorialDataConfig::Load(dir + "TutorialDataConfig.json");
  config.spriteDataConfig = SpriteDataConfig::Load(dir + "SpriteDataConfig.json");
  config.skeletonConstructDataConfig = SkeletonConstructDataConfig::Load(dir + "SkeletonConstructDataConfig.json");
  return config;
}

const DataConfig& DataConfig::Shared() {
  auto& cached = Cached();
  if (!cached) cached = std::make_unique<DataConfig>(Load(Directory()));
  return *cached;
}

const std::string& DataConfig::AssetRoot() { return Root(); }

const std::string& DataConfig::ConfigDirectory() { return Directory(); }

void DataConfig::SetConfigDirectory(std::string directory) {
  Directory() = std::move(directory);
  Cached().reset();
}

void DataConfig::SetAssetRoot(const std::string& root) {
  const std::string dir = root.empty() || root.back() == '/' ? root : root + "/";
  Root() = root;
  SetConfigDirectory(dir + "config");
  BodyScene::SetPath(dir + "scenes/body.json");
  CameraFramings::SetPath(dir + "scenes/cameras.json");
  DryerScene::SetPath(dir + "scenes/dryer.json");
  RepairScene::SetPath(dir + "scenes/repair.json");
  SkeletonScene::SetPath(dir + "scenes/skeleton.json");
}

}  // namespace game
