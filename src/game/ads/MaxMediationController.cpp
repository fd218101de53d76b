/*
 * Connects the mediation SDK's events to the handlers the ads facade passes in. Each Init method
 * sets its handlers first, then registers the SDK listeners; the interstitial and rewarded ones
 * end by requesting a first ad. The listeners look the handler up when the event arrives, so one
 * replaced by a later Show call takes effect. A reward passes through two shared fields, the earn
 * handler and m_IsWatchSuccess, which decide between them whether it is paid on the reward event
 * or on closing.
 */
#include "game/ads/MaxMediationController.h"

#include "engine/Log.h"
#include "engine/core/World.h"
#include "engine/services/AdsMediation.h"
#include "game/ads/AdsManager.h"
#include "game/foundation/EventManager.h"

namespace game {

engine::IAdsMediation& MaxMediationController::Sdk() const { return world().services().Ads(); }

// The initialized handler is registered and the key set before InitializeSdk, so the start has its
// key and its answer finds a listener. The facade sets up its formats from that answer, not from
// here.
void MaxMediationController::Start() {
  engine::Log::Info("MAX mediation controller starting");
  Sdk().OnSdkInitialized([] {
    engine::Log::Info("MAX SDK Initialized");
    if (AdsManager* ads = AdsManager::Find()) ads->UpdateAdsMediation();
  });
  Sdk().SetSdkKey(m_MaxSdkKey);
  Sdk().InitializeSdk();
  Sdk().SetCreativeDebuggerEnabled(false);
}

// Shared by the revenue listeners of all three formats. Without an AdsManager the impression goes
// unreported.
void MaxMediationController::OnAdRevenuePaidEvent(const engine::AdInfo& info) {
  if (AdsManager* ads = AdsManager::Find()) ads->Tracking().LogAdImpression(info, "AppLovin", "USD");
}

// ---- interstitial ----

void MaxMediationController::InitInterstitialAd(AdsAction adClosedCallback, AdsAction adLoadSuccessCallback,
                                                AdsAction adLoadFailedCallback, AdsAction adShowSuccessCallback,
                                                AdsAction adShowFailCallback) {
  // Goes first because the listeners below run the handlers kept in members; they have to be in
  // place before an event can arrive.
  AdsMediationController::InitInterstitialAd(std::move(adClosedCallback), std::move(adLoadSuccessCallback),
                                             std::move(adLoadFailedCallback), std::move(adShowSuccessCallback),
                                             std::move(adShowFailCallback));
  engine::IAdsMediation& sdk = Sdk();
  sdk.OnInterstitialLoaded([this](const std::string&, const engine::AdInfo&) {
    engine::Log::Info("Load MAX Interstitial Success");
    Run(m_InterstitialAdLoadSuccessCallback);
  });
  sdk.OnInterstitialLoadFailed([this](const std::string&, const engine::AdError&) {
    engine::Log::Info("Load MAX Interstitial Fail");
    Run(m_InterstitialAdLoadFailCallback);
  });
  sdk.OnInterstitialDisplayFailed([this](const std::string&, const engine::AdError& error, const engine::AdInfo&) {
    engine::Log::Info("Interstitial failed to display: " + error.codeName + " " + error.message);
    Run(m_InterstitialAdShowFailCallback);
  });
  // Closing only tells the facade. No listener here loads the next ad, so RequestInterstitialAd
  // has to be called again for each further one.
  sdk.OnInterstitialHidden([this](const std::string&, const engine::AdInfo&) {
    engine::Log::Info("Interstitial dismissed");
    Run(m_InterstitialAdCloseCallback);
  });
  sdk.OnInterstitialRevenuePaid([this](const std::string&, const engine::AdInfo& info) { OnAdRevenuePaidEvent(info); });
  sdk.OnInterstitialDisplayed([this](const std::string&, const engine::AdInfo&) {
    engine::Log::Info("Interstitial displayed");
    Run(m_InterstitialAdShowSuccessCallback);
  });
  // Requested after the listeners are registered, so that even an immediate answer is heard.
  RequestInterstitialAd();
}

void MaxMediationController::RequestInterstitialAd() {
  engine::Log::Info("Request MAX Interstitial");
  Sdk().LoadInterstitial(m_InterstitialAdUnitID);
}

void MaxMediationController::ShowInterstitialAd(AdsAction intersShowSuccessCallback) {
  // Replaces the handler given to InitInterstitialAd, even with an empty one, and does so before
  // the show so that the displayed event runs the new one.
  m_InterstitialAdShowSuccessCallback = std::move(intersShowSuccessCallback);
  engine::Log::Info("Show MAX Interstitial");
  Sdk().ShowInterstitial(m_InterstitialAdUnitID);
}

bool MaxMediationController::IsInterstitialLoaded() { return Sdk().IsInterstitialReady(m_InterstitialAdUnitID); }

// ---- rewarded ----

void MaxMediationController::InitRewardVideoAd(AdsAction videoClosed, AdsAction videoLoadSuccess,
                                               AdsAction videoLoadFailed, AdsAction videoStart) {
  // Takes no earn or show-failed handler: those come with each ShowRewardVideoAd, since they
  // belong to one viewing.
  AdsMediationController::InitRewardVideoAd(std::move(videoClosed), std::move(videoLoadSuccess),
                                            std::move(videoLoadFailed), std::move(videoStart));
  engine::Log::Info("Init MAX RewardedVideoAd");
  engine::IAdsMediation& sdk = Sdk();
  sdk.OnRewardedDisplayed([this](const std::string&, const engine::AdInfo&) {
    engine::Log::Info("RewardedVideoAd MAX displayed");
    Run(m_RewardedVideoShowStartCallback);
  });
  sdk.OnRewardedDisplayFailed([this](const std::string&, const engine::AdError& error, const engine::AdInfo&) {
    engine::Log::Info("RewardedVideoAd MAX failed to display: " + error.codeName + " " + error.message);
    Run(m_RewardedVideoShowFailCallback);
  });
  sdk.OnRewardedClicked([](const std::string&, const engine::AdInfo&) { engine::Log::Info("RewardedVideoAd MAX clicked"); });
  sdk.OnRewardedReceivedReward([this](const std::string&, const engine::AdReward&, const engine::AdInfo&) {
    Rewarded_OnAdRewardedEvent();
  });
  sdk.OnRewardedHidden([this](const std::string&, const engine::AdInfo&) { Rewarded_OnAdClosedEvent(); });
  sdk.OnRewardedLoaded([this](const std::string&, const engine::AdInfo&) {
    engine::Log::Info("RewardedVideoAd MAX Loaded Success");
    Run(m_RewardedVideoLoadSuccessCallback);
  });
  sdk.OnRewardedLoadFailed([this](const std::string&, const engine::AdError&) {
    engine::Log::Info("RewardedVideoAd MAX Loaded Fail");
    Run(m_RewardedVideoLoadFailedCallback);
  });
  sdk.OnRewardedRevenuePaid([this](const std::string&, const engine::AdInfo& info) { OnAdRevenuePaidEvent(info); });
  RequestRewardVideoAd();
}

void MaxMediationController::RequestRewardVideoAd() {
  engine::Log::Info("Request MAX RewardedVideoAd");
  Sdk().LoadRewarded(m_RewardAdUnitID);
}

void MaxMediationController::ShowRewardVideoAd(AdsAction successCallback, AdsAction failedCallback) {
  AdsMediationController::ShowRewardVideoAd(std::move(successCallback), std::move(failedCallback));
  // Drops the mark left by the previous video. If it stayed true, closing the new video early
  // would find both the mark and a fresh earn handler, and pay a reward that was not earned.
  m_IsWatchSuccess = false;
  Sdk().ShowRewarded(m_RewardAdUnitID);
}

bool MaxMediationController::IsRewardVideoLoaded() { return Sdk().IsRewardedReady(m_RewardAdUnitID); }

// Pays at once on Android and through the event queue on iOS. On any other platform it only leaves
// the mark, and Rewarded_OnAdClosedEvent pays.
void MaxMediationController::Rewarded_OnAdRewardedEvent() {
  engine::Log::Info("RewardedVideoAd MAX reward received");
  m_IsWatchSuccess = true;
  if (!m_RewardedVideoEarnSuccessCallback) return;
  if (platform == AdsPlatform::Android) {
    engine::Log::Info("Watch video Success Callback!");
    // The handler leaves the member before it runs. The close event then finds nothing to pay a
    // second time, and a handler that starts another video does not have its new earn handler
    // wiped afterwards.
    AdsAction earn = std::move(m_RewardedVideoEarnSuccessCallback);
    m_RewardedVideoEarnSuccessCallback = nullptr;
    earn();
  } else if (platform == AdsPlatform::IOS) {
    engine::Log::Info("Watch video Success Callback!");
    EventManager::AddEventNextFrame(std::move(m_RewardedVideoEarnSuccessCallback));
    m_RewardedVideoEarnSuccessCallback = nullptr;
  }
}

// Pays only what the reward event left unpaid: where that event already took the handler, the
// member is empty and only the close handler runs.
void MaxMediationController::Rewarded_OnAdClosedEvent() {
  engine::Log::Info("RewardedVideoAd MAX closed");
  // A video closed before its reward leaves the earn handler unrun.
  if (m_RewardedVideoEarnSuccessCallback && m_IsWatchSuccess) {
    // Queued for the next frame while the close handler below runs at once, so on this route the
    // game sees the close before the reward.
    EventManager::AddEventNextFrame(std::move(m_RewardedVideoEarnSuccessCallback));
    m_RewardedVideoEarnSuccessCallback = nullptr;
  }
  Run(m_RewardedVideoCloseCallback);
}

// Sets the mark without paying; a close that follows pays if the earn handler is still held.
void MaxMediationController::RewardedVideoAdEndedEvent() {
  engine::Log::Info("RewardedVideoAd MAX ended");
  m_IsWatchSuccess = true;
}

// ---- banner ----

void MaxMediationController::InitBannerAds() {
  // Creates the banner once per unit id. A repeated call with the same id only shows it again,
  // while a changed id, or a call after HideBannerAds, creates one.
  engine::Log::Info("Banner MAX Init");
  // The remote configuration sets the banner up again when it arrives; creating it anew would
  // take a banner already on screen down for a load, and the HUD would jump down and back.
  if (bannerCreatedFor_ == m_BannerAdUnitID && !bannerCreatedFor_.empty()) {
    ShowBannerAds();
    return;
  }
  bannerCreatedFor_ = m_BannerAdUnitID;
  engine::IAdsMediation& sdk = Sdk();
  sdk.CreateBanner(m_BannerAdUnitID, engine::BannerPosition::BottomCenter, bannerBottomGap);
  sdk.SetBannerBackgroundColor(m_BannerAdUnitID, 0.0f, 0.0f, 0.0f, 1.0f);
  // The banner is shown from its loaded event, not on creation, when there is nothing to display
  // yet.
  sdk.OnBannerLoaded([this](const std::string&, const engine::AdInfo&) {
    engine::Log::Info("Banner MAX loaded");
    ShowBannerAds();
  });
  sdk.OnBannerRevenuePaid([this](const std::string&, const engine::AdInfo& info) { OnAdRevenuePaidEvent(info); });
}

void MaxMediationController::ShowBannerAds() { Sdk().ShowBanner(m_BannerAdUnitID); }

// Destroys the banner instead of concealing it, so InitBannerAds has to build it again. Clearing
// the remembered id is what makes it do so; otherwise it would try to show a banner that no longer
// exists.
void MaxMediationController::HideBannerAds() {
  Sdk().DestroyBanner(m_BannerAdUnitID);
  bannerCreatedFor_.clear();
}

float MaxMediationController::BannerHeight() const { return Sdk().BannerHeight(); }

}  // namespace game
