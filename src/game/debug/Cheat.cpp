#include "game/debug/Cheat.h"

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "game/ads/AdsManager.h"
#include "game/save/ProfileManager.h"

namespace game {

void Cheat::Start() {
  if (!ProfileManager::Instance().IsShowCheat()) {
    if (cheatBtn) cheatBtn->node().SetActive(false);
    if (noAdsBtn) noAdsBtn->node().SetActive(false);
    return;
  }
  if (cheatBtn) cheatBtn->onClick.AddListener([this] { AddCurrency(); });
  if (noAdsBtn) noAdsBtn->onClick.AddListener([this] { NoAds(); });
}

void Cheat::AddCurrency() {
  PlayerData& data = ProfileManager::Instance().playerData;
  switch (playMode) {
    case PlayMode::SkeletonConstructor:
      data.skeletonConstructSave.AddCurrency(BigNumber(1000000000));
      break;
    case PlayMode::VeinConnector:
      // The float add, which also keeps the progress record's time at this level.
      data.bodyDataSave.AddBloodCoin(1e15f);
      break;
    default:
      break;
  }
}

void Cheat::NoAds() { CheatNoAds(world()); }

void CheatNoAds(engine::World& world) {
  ProfileManager::Instance().playerData.resourseSave.GetNoAds();
  if (AdsManager* ads = world.Find<AdsManager>()) ads->HideBannerAds();
}

}  // namespace game
