#pragma once
// The seam between the ads facade and one ads mediation SDK: the operations the facade calls and
// the facade's event handlers, kept here for the controller to run when its SDK reports.
#include <functional>

#include "engine/core/Component.h"
#include "game/ads/AdsTypes.h"

namespace game {

using AdsAction = std::function<void()>;

class AdsMediationController : public engine::Component {
 public:
  bool m_IsActive = true;
  bool m_IsWatchSuccess = false;
  AdsMediationType m_AdsMediationType = AdsMediationType::MAX;

  AdsAction m_InterstitialAdCloseCallback;
  AdsAction m_InterstitialAdLoadSuccessCallback;
  AdsAction m_InterstitialAdLoadFailCallback;
  AdsAction m_InterstitialAdShowSuccessCallback;
  AdsAction m_InterstitialAdShowFailCallback;
  AdsAction m_RewardedVideoCloseCallback;
  AdsAction m_RewardedVideoLoadSuccessCallback;
  AdsAction m_RewardedVideoLoadFailedCallback;
  AdsAction m_RewardedVideoEarnSuccessCallback;
  AdsAction m_RewardedVideoShowStartCallback;
  AdsAction m_RewardedVideoShowFailCallback;

  bool IsInited = false;

  bool IsWatchSuccess() const { return m_IsWatchSuccess; }

  virtual void Init() { IsInited = true; }
  virtual void InitBannerAds() {}
  virtual void RequestBannerAds() {}
  virtual void ShowBannerAds() {}
  virtual void HideBannerAds() {}
  // Canvas pixels at the bottom of the screen the shown banner takes; 0 while none shows.
  virtual float BannerHeight() const { return 0.0f; }
  virtual void InitInterstitialAd(AdsAction adClosedCallback, AdsAction adLoadSuccessCallback,
                                  AdsAction adLoadFailedCallback, AdsAction adShowSuccessCallback,
                                  AdsAction adShowFailCallback);
  virtual void ShowInterstitialAd(AdsAction intersShowSuccessCallback) {
    m_InterstitialAdShowSuccessCallback = std::move(intersShowSuccessCallback);
  }
  virtual void RequestInterstitialAd() {}
  virtual bool IsInterstitialLoaded() { return false; }
  virtual void InitRewardVideoAd(AdsAction videoClosed, AdsAction videoLoadSuccess, AdsAction videoLoadFailed,
                                 AdsAction videoStart);
  virtual void RequestRewardVideoAd() {}
  virtual void ShowRewardVideoAd(AdsAction successCallback, AdsAction failedCallback);
  virtual bool IsRewardVideoLoaded() { return false; }
  virtual bool IsActive() const { return m_IsActive; }
  virtual bool IsActive(AdsType) const { return m_IsActive; }
  virtual AdsMediationType GetAdsMediationType() const = 0;

 protected:
  // Runs a stored handler when there is one.
  static void Run(const AdsAction& action) {
    if (action) action();
  }
};

}  // namespace game
