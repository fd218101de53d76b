/*
 * Supplies the builder behind the ads facade's prefab and creates the facade with the app-open
 * manager beside it.
 */
#include "game/ads/AdsPrefabs.h"

#include "engine/core/Node.h"
#include "engine/core/Prefabs.h"
#include "engine/core/World.h"
#include "game/ads/AdsManager.h"
#include "game/ads/AppOpenAdsManager.h"
#include "game/ads/MaxMediationController.h"

namespace game {
namespace {

void BuildAdsManager(engine::World& world, engine::Node& root) {
  root.name = AdsManager::kSingletonName;
  engine::Node& maxNode = root.CreateChild("MaxMediationController");
  MaxMediationController& max = maxNode.AddComponent<MaxMediationController>();
  const engine::IAdsMediation& sdk = world.services().Ads();
  max.m_MaxSdkKey = sdk.SdkKeySetting();
  max.m_InterstitialAdUnitID = sdk.AdUnitSetting("INTER");
  max.m_RewardAdUnitID = sdk.AdUnitSetting("REWARDED");
  max.m_BannerAdUnitID = sdk.AdUnitSetting("BANNER");
  AdsManager& ads = root.AddComponent<AdsManager>();
  ads.IsActiveBannerAds = true;
  // The three lists share one raw pointer, so the configs own nothing and rely on the child node
  // to keep the controller alive. With a single entry, the rotation in MarkReloadFail wraps from 0
  // back to 0.
  for (AdsConfig* config : {&ads.m_InterstitialAdsConfig, &ads.m_RewardVideoAdsConfig, &ads.m_BannerAdsConfig})
    config->adsMediations = {&max};
}

}  // namespace

void RegisterAdsPrefabs() { engine::Prefabs::Register(AdsManager::kPrefab, BuildAdsManager); }

void CreateAdsManager(engine::World& world) {
  // Returning here also skips the app-open manager, so a world without the prefab gets neither of
  // them.
  if (!world.HasPrefab(AdsManager::kPrefab) || AdsManager::Find() != nullptr) return;
  world.Instantiate(AdsManager::kPrefab, nullptr);
  if (AppOpenAdsManager::Find() == nullptr)
    world.CreateNode(AppOpenAdsManager::kSingletonName).AddComponent<AppOpenAdsManager>();
}

}  // namespace game
