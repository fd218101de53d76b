#pragma once
// The one entry point through which the game shows ads: the banner, interstitials between
// activities and rewarded videos that pay for boosts and upgrades. It drives the current
// mediation controller of each kind, preloads and retries, and paces interstitials: a capping
// cooldown, a first-install cap and the interspersed rule that now and then answers a rewarded
// request with an interstitial. Its timers start afresh with every run and are never saved.
#include <memory>
#include <string>

#include "game/ads/AdsMediationController.h"
#include "game/ads/AdsTracking.h"
#include "game/ads/AdsTypes.h"
#include "game/flow/Singleton.h"
#include "game/ui/AdsFacade.h"

namespace game {

// The remote values the facade reads when remote configuration arrives; the analytics kit's
// ZunoFirebaseManager answers them. Without it, the registered defaults answer.
class IAdsRemoteValues {
 public:
  virtual ~IAdsRemoteValues() = default;
  virtual double GetDouble(const std::string& key) const = 0;
  virtual bool GetBool(const std::string& key) const = 0;
};

class AdsManager : public Singleton<AdsManager>, public IAdsFacade {
 public:
  static constexpr const char* kSingletonName = "AdsManager";
  static constexpr const char* kPrefab = "Prefabs/Manager/AdsManager";

  // --- authored ---
  bool IsCheatAds = false;
  bool IsActiveBannerAds = true;
  AdsConfig m_RewardVideoAdsConfig = AdsConfig::For(AdsType::REWARDED);
  AdsConfig m_InterstitialAdsConfig = AdsConfig::For(AdsType::INTERSTITIAL);
  AdsConfig m_BannerAdsConfig = AdsConfig::For(AdsType::BANNER);

  // --- timers and counters, seconds of game time ---
  double m_AdsLoadingCooldown = 0;
  double m_MaxLoadingCooldown = 5;
  double m_InterstitialCappingAdsCooldown = 0;
  double m_MaxInterstitialCappingAdsTime = 180;
  double m_InterstitialFirstInstallCap = 0;
  int m_RewardInterruptCountTime = 0;
  int m_MaxRewardInterruptCount = 6;
  bool IsActiveInterruptReward = false;

  // --- the current caller's callbacks, and the optional hooks ---
  AdsAction m_InterstitialAdCloseCallback;
  AdsAction m_InterstitialAdShowSuccessCallback;
  AdsAction m_RewardedVideoEarnSuccessCallback;
  AdsAction m_RewardedVideoShowFailCallback;
  AdsAction m_InterstitialAdLoadSuccessCallback;
  AdsAction m_InterstitialAdLoadFailCallback;
  AdsAction m_InterstitialAdShowFailCallback;
  AdsAction m_RewardedVideoCloseCallback;
  AdsAction m_RewardedVideoLoadSuccessCallback;
  AdsAction m_RewardedVideoLoadFailedCallback;
  AdsAction m_RewardedVideoShowStartCallback;
  std::string m_RewardedPlacement;

  // --- operations ---
  bool HaveNetwork() const;
  void UpdateRemoteConfigs();
  void UpdateAdsMediation();
  void InitAdsMediation();
  AdsMediationController* GetSelectedInterstitialMediation() const { return m_InterstitialAdsConfig.GetAdsMediation(); }
  AdsMediationController* GetSelectedRewardVideosMediation() const { return m_RewardVideoAdsConfig.GetAdsMediation(); }
  AdsMediationController* GetSelectedBannerAdsMediation() const { return m_BannerAdsConfig.GetAdsMediation(); }

  void RequestInterstitial();
  bool IsInterstitialAdLoaded() const;
  void ShowInterstitial(AdsAction closedCallback, AdsAction showSuccessCallback, bool isTracking, bool isSkipCapping);
  void SetFirstInstallCap(double time) { m_InterstitialFirstInstallCap = time; }
  void ResetAdsInterstitialCappingTime(float divisor);
  void ResetAdsLoadingCooldown() { m_AdsLoadingCooldown = m_MaxLoadingCooldown; }

  void SetupInterstitial();
  void SetupRewardVideo();
  void SetupBannerAds();
  void ShowBannerAds();
  void HideBannerAds();
  bool IsGoodToShowBannerAds() const { return IsActiveBannerAds; }
  float BannerRoom() const override;

  void RequestRewardBasedVideo();
  bool IsRewardVideoLoaded() const;
  bool IsReadyToShowRewardVideo() const { return IsRewardVideoLoaded(); }
  void ShowRewardVideo(const std::string& rewardedPlacement, AdsAction successCallback, AdsAction failedCallback) override;
  bool IsReadyToShowRewardInterrupt() const { return m_RewardInterruptCountTime >= m_MaxRewardInterruptCount; }
  void ResetRewardInterruptCount() { m_RewardInterruptCountTime = 0; }

  // The interface's interstitial: no callbacks, tracking on, capping respected.
  void ShowInterstitial() override { ShowInterstitial(nullptr, nullptr, true, false); }

  // --- controller event handlers ---
  void OnInterstitialAdClosed();
  void OnInterstitialAdSuccessToLoad();
  void OnInterstitialAdFailedToLoad();
  void OnInterstitialAdShowSuccess();
  void OnInterstitialAdShowFail();
  void OnRewardVideoClosed();
  void OnRewardVideoLoadSuccess();
  void OnRewardVideoLoadFail();
  void OnRewardVideoStart();
  void OnRewardVideoEarnSuccess();
  void OnRewardVideoShowFail();

  // --- where it reports (the analytics facade; the debug log without one) and what it reads ---
  IAdsTracking& Tracking() { return tracking_ ? *tracking_ : ownTracking_; }
  void SetTracking(IAdsTracking* tracking) { tracking_ = tracking; }
  void SetRemoteValues(const IAdsRemoteValues* values) { remote_ = values; }

 protected:
  bool DestroyDuplicate() const override { return true; }
  int ExecutionOrder() const override { return -900; }
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void Send(const std::string& event, bool withPlacement = true);
  bool TutorialDryOrgan2Finished() const;

  DebugAdsTracking ownTracking_;
  IAdsTracking* tracking_ = nullptr;
  const IAdsRemoteValues* remote_ = nullptr;
};

}  // namespace game
