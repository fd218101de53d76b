/*
 * Keeps the facade's event handlers in the base controller until a derived controller runs them;
 * nothing here loads or shows an ad.
 */
#include "game/ads/AdsMediationController.h"

namespace game {

// Each call replaces all five handlers, so an empty argument clears the earlier one and Run then
// skips it. The base ShowInterstitialAd later overwrites the show-success handler with its own
// argument.
void AdsMediationController::InitInterstitialAd(AdsAction adClosedCallback, AdsAction adLoadSuccessCallback,
                                                AdsAction adLoadFailedCallback, AdsAction adShowSuccessCallback,
                                                AdsAction adShowFailCallback) {
  m_InterstitialAdCloseCallback = std::move(adClosedCallback);
  m_InterstitialAdLoadSuccessCallback = std::move(adLoadSuccessCallback);
  m_InterstitialAdLoadFailCallback = std::move(adLoadFailedCallback);
  m_InterstitialAdShowSuccessCallback = std::move(adShowSuccessCallback);
  m_InterstitialAdShowFailCallback = std::move(adShowFailCallback);
}

void AdsMediationController::InitRewardVideoAd(AdsAction videoClosed, AdsAction videoLoadSuccess,
                                               AdsAction videoLoadFailed, AdsAction videoStart) {
  m_RewardedVideoCloseCallback = std::move(videoClosed);
  m_RewardedVideoLoadSuccessCallback = std::move(videoLoadSuccess);
  m_RewardedVideoLoadFailedCallback = std::move(videoLoadFailed);
  m_RewardedVideoShowStartCallback = std::move(videoStart);
}

// Replaces just the pair that belongs to this showing; the close and start handlers from
// InitRewardVideoAd stay in place.
void AdsMediationController::ShowRewardVideoAd(AdsAction successCallback, AdsAction failedCallback) {
  m_RewardedVideoEarnSuccessCallback = std::move(successCallback);
  m_RewardedVideoShowFailCallback = std::move(failedCallback);
}

}  // namespace game
