#pragma once
// The controller of the game's ads mediation SDK: drives its interstitial, rewarded and banner
// units, turns its events into the facade's handlers and reports each impression's revenue.
#include <string>

#include "game/ads/AdsMediationController.h"

namespace engine {
class IAdsMediation;
struct AdInfo;
}  // namespace engine

namespace game {

// Where a reward reaches the game: at once (Android), on the next frame (iOS), or only when the
// video closes (any other platform: desktops, this build).
enum class AdsPlatform { Android, IOS, Other };

class MaxMediationController : public AdsMediationController {
 public:
  // Authored: the SDK key and one unit per format (the prefab takes them from the service's
  // settings, so none is written in code).
  std::string m_MaxSdkKey;
  std::string m_RewardAdUnitID;
  std::string m_InterstitialAdUnitID;
  std::string m_BannerAdUnitID;
  AdsPlatform platform = AdsPlatform::Other;
  // Canvas pixels between the banner and the bottom edge. The banner sits on the edge; the game
  // makes room for it instead (IAdsFacade::BannerRoom).
  float bannerBottomGap = 0.0f;

  void InitBannerAds() override;
  void ShowBannerAds() override;
  void HideBannerAds() override;
  float BannerHeight() const override;
  void InitInterstitialAd(AdsAction adClosedCallback, AdsAction adLoadSuccessCallback, AdsAction adLoadFailedCallback,
                          AdsAction adShowSuccessCallback, AdsAction adShowFailCallback) override;
  void ShowInterstitialAd(AdsAction intersShowSuccessCallback) override;
  void RequestInterstitialAd() override;
  bool IsInterstitialLoaded() override;
  void InitRewardVideoAd(AdsAction videoClosed, AdsAction videoLoadSuccess, AdsAction videoLoadFailed,
                         AdsAction videoStart) override;
  void RequestRewardVideoAd() override;
  void ShowRewardVideoAd(AdsAction successCallback, AdsAction failedCallback) override;
  bool IsRewardVideoLoaded() override;
  AdsMediationType GetAdsMediationType() const override { return AdsMediationType::MAX; }

  // Not tied to any SDK event.
  void RewardedVideoAdEndedEvent();

 protected:
  void Start() override;

 private:
  engine::IAdsMediation& Sdk() const;
  void OnAdRevenuePaidEvent(const engine::AdInfo& info);
  void Rewarded_OnAdRewardedEvent();
  void Rewarded_OnAdClosedEvent();

  // The unit the banner on the SDK was created for; empty once it is destroyed.
  std::string bannerCreatedFor_;
};

}  // namespace game
