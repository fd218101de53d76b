#include "game/ads/AdsManager.h"

#include <cmath>
#include <sstream>

#include "engine/Log.h"
#include "engine/core/World.h"
#include "game/flow/GameManager.h"
#include "game/foundation/EventManager.h"
#include "game/save/ProfileManager.h"
#include "game/tutorial/TutorialManager.h"
#include "game/tutorial/TutorialType.h"
#include "game/ui/UIManager.h"

namespace game {
namespace {

// The registered defaults of the remote keys, for a facade without the analytics kit.
class DefaultRemoteValues final : public IAdsRemoteValues {
 public:
  double GetDouble(const std::string& key) const override {
    if (key == "remote_interstital_rate_time") return 180;
    if (key == "remote_inter_reward_interspersed_time") return 10;
    return 0;
  }
  // "active_banner_ads" has no registered default: unfetched, it reads false.
  bool GetBool(const std::string&) const override { return false; }
};

std::string Number(double value) {
  std::ostringstream out;
  out << value;
  return out.str();
}

}  // namespace

// ---- life ----

void AdsManager::Awake() {
  Singleton<AdsManager>::Awake();
  if (IsDestroying()) return;
  engine::Log::Info("ADD Listner ADSMANAGER");
  EventManager::AddListener("UpdateRemoteConfigs", this, &AdsManager::UpdateRemoteConfigs);
}

void AdsManager::Start() {
  UIManager::Instance().SetAdsFacade(this);
  ResetAdsInterstitialCappingTime(2);
}

void AdsManager::OnDestroy() {
  EventManager::RemoveListener("UpdateRemoteConfigs", this, &AdsManager::UpdateRemoteConfigs);
  if (UIManager* ui = UIManager::Find(); ui != nullptr && &ui->Ads() == this) ui->SetAdsFacade(nullptr);
  Singleton<AdsManager>::OnDestroy();
}

void AdsManager::Update() {
  const double dt = world().time().deltaTime;
  if (m_InterstitialFirstInstallCap > 0) m_InterstitialFirstInstallCap -= dt;
  if (m_InterstitialCappingAdsCooldown > 0) m_InterstitialCappingAdsCooldown -= dt;
  if (m_AdsLoadingCooldown >= 0) {
    m_AdsLoadingCooldown -= dt;
    if (m_AdsLoadingCooldown <= 0) {
      if (!IsRewardVideoLoaded()) RequestRewardBasedVideo();
      if (!IsInterstitialAdLoaded()) RequestInterstitial();
    }
  }
}

bool AdsManager::HaveNetwork() const { return world().services().Network().IsReachable(); }

bool AdsManager::TutorialDryOrgan2Finished() const {
  const GameManager* game = GameManager::Find();
  return game != nullptr && game->tutorialManager != nullptr &&
         game->tutorialManager->CheckTutorialFinished(TutorialType::DryOrgan2);
}

void AdsManager::Send(const std::string& event, bool withPlacement) {
  AdsEventParams params;
  if (withPlacement) params.emplace_back("placement", m_RewardedPlacement);
  params.emplace_back("has_internet", HaveNetwork() ? "true" : "false");
  Tracking().LogEvent(event, params);
}

// ---- set-up ----

void AdsManager::UpdateRemoteConfigs() {
  const DefaultRemoteValues defaults;
  const IAdsRemoteValues& remote = remote_ ? *remote_ : defaults;
  m_MaxInterstitialCappingAdsTime = remote.GetDouble("remote_interstital_rate_time");
  engine::Log::Info("=============== InterTimeCapping " + Number(m_MaxInterstitialCappingAdsTime));
  ResetAdsInterstitialCappingTime(1);
  IsActiveInterruptReward = remote.GetBool("remote_inter_reward_interspersed");
  engine::Log::Info(std::string("=============== ActiveInterruptAds ") + (IsActiveInterruptReward ? "True" : "False"));
  const double count = remote.GetDouble("remote_inter_reward_interspersed_time");
  m_MaxRewardInterruptCount = std::isfinite(count) ? static_cast<int>(count) : m_MaxRewardInterruptCount;
  engine::Log::Info("=============== InterruptAdsTime " + std::to_string(m_MaxRewardInterruptCount));
  IsActiveBannerAds = remote.GetBool("active_banner_ads");
  if (IsActiveBannerAds && !ProfileManager::Instance().playerData.resourseSave.noAds) SetupBannerAds();
  engine::Log::Info(std::string("=============== ActiveBannerAds ") + (IsActiveBannerAds ? "True" : "False"));
}

void AdsManager::UpdateAdsMediation() {
  m_InterstitialAdsConfig.Init();
  m_RewardVideoAdsConfig.Init();
  m_BannerAdsConfig.Init();
  InitAdsMediation();
  SetupInterstitial();
  SetupRewardVideo();
  if (!ProfileManager::Instance().playerData.resourseSave.noAds) SetupBannerAds();
}

void AdsManager::InitAdsMediation() {
  if (AdsMediationController* c = GetSelectedInterstitialMediation(); c != nullptr && !c->IsInited) c->Init();
  if (AdsMediationController* c = GetSelectedRewardVideosMediation(); c != nullptr && !c->IsInited) c->Init();
}

void AdsManager::SetupInterstitial() {
  if (!m_InterstitialAdsConfig.isActive) return;
  for (AdsMediationController* c : m_InterstitialAdsConfig.adsMediations)
    c->InitInterstitialAd([this] { OnInterstitialAdClosed(); }, [this] { OnInterstitialAdSuccessToLoad(); },
                          [this] { OnInterstitialAdFailedToLoad(); }, [this] { OnInterstitialAdShowSuccess(); },
                          [this] { OnInterstitialAdShowFail(); });
}

void AdsManager::SetupRewardVideo() {
  if (!m_RewardVideoAdsConfig.isActive) return;
  for (AdsMediationController* c : m_RewardVideoAdsConfig.adsMediations)
    c->InitRewardVideoAd([this] { OnRewardVideoClosed(); }, [this] { OnRewardVideoLoadSuccess(); },
                         [this] { OnRewardVideoLoadFail(); }, [this] { OnRewardVideoStart(); });
}

void AdsManager::SetupBannerAds() {
  if (!m_BannerAdsConfig.isActive) return;
  for (AdsMediationController* c : m_BannerAdsConfig.adsMediations) c->InitBannerAds();
}

void AdsManager::ShowBannerAds() {
  engine::Log::Info("Show Banner Ads");
  if (AdsMediationController* c = GetSelectedBannerAdsMediation()) c->ShowBannerAds();
}

float AdsManager::BannerRoom() const {
  const AdsMediationController* c = GetSelectedBannerAdsMediation();
  return c != nullptr ? c->BannerHeight() : 0.0f;
}

void AdsManager::HideBannerAds() {
  engine::Log::Info("Hide Banner Ads");
  if (AdsMediationController* c = GetSelectedBannerAdsMediation()) c->HideBannerAds();
}

// ---- interstitials ----

void AdsManager::ResetAdsInterstitialCappingTime(float divisor) {
  m_InterstitialCappingAdsCooldown = TutorialDryOrgan2Finished() ? m_MaxInterstitialCappingAdsTime / divisor : 0.0;
}

void AdsManager::RequestInterstitial() {
  engine::Log::Info("Request Interstitial");
  AdsMediationController* c = GetSelectedInterstitialMediation();
  if (c == nullptr) return;
  if (c->IsInterstitialLoaded()) {
    engine::Log::Info("Loaded");
    return;
  }
  c->RequestInterstitialAd();
}

bool AdsManager::IsInterstitialAdLoaded() const {
  AdsMediationController* c = GetSelectedInterstitialMediation();
  return c != nullptr && c->IsInterstitialLoaded();
}

void AdsManager::ShowInterstitial(AdsAction closedCallback, AdsAction showSuccessCallback, bool isTracking,
                                  bool isSkipCapping) {
  if (m_InterstitialFirstInstallCap > 0) return;
  if (!isSkipCapping && m_InterstitialCappingAdsCooldown > 0) return;
  m_InterstitialAdCloseCallback = std::move(closedCallback);
  if (isTracking) {
    Send("ad_inter_click", false);
    Send("af_inter_ad_eligible", false);
  }
  if (IsInterstitialAdLoaded()) {
    m_InterstitialAdShowSuccessCallback = std::move(showSuccessCallback);
    GetSelectedInterstitialMediation()->ShowInterstitialAd([this] { OnInterstitialAdShowSuccess(); });
  } else {
    Send("ad_inter_fail", false);
  }
}

void AdsManager::OnInterstitialAdSuccessToLoad() {
  m_InterstitialAdsConfig.RefreshLoadAds();
  if (m_InterstitialAdLoadSuccessCallback) m_InterstitialAdLoadSuccessCallback();
  Send("ad_inter_loaded", false);
  Send("af_inter_api_called", false);
}

void AdsManager::OnInterstitialAdFailedToLoad() {
  m_AdsLoadingCooldown = m_MaxLoadingCooldown;
  if (m_InterstitialAdLoadFailCallback) m_InterstitialAdLoadFailCallback();
}

void AdsManager::OnInterstitialAdShowSuccess() {
  if (m_InterstitialAdShowSuccessCallback) m_InterstitialAdShowSuccessCallback();
  EventManager::TriggerEvent("DeactiveAOA");
  Send("ad_inter_show", false);
  Send("af_inter_ad_completed", false);
}

void AdsManager::OnInterstitialAdShowFail() {
  m_InterstitialAdsConfig.MarkReloadFail();
  if (m_InterstitialAdShowFailCallback) m_InterstitialAdShowFailCallback();
  Send("ad_inter_fail", false);
}

void AdsManager::OnInterstitialAdClosed() {
  UIManager::Instance().ShowPanelThankWatchAds();
  RequestInterstitial();
  ResetAdsInterstitialCappingTime(1);
  if (m_InterstitialAdCloseCallback) m_InterstitialAdCloseCallback();
}

// ---- rewarded videos ----

void AdsManager::RequestRewardBasedVideo() {
  AdsMediationController* c = GetSelectedRewardVideosMediation();
  if (c != nullptr && !c->IsRewardVideoLoaded()) c->RequestRewardVideoAd();
}

bool AdsManager::IsRewardVideoLoaded() const {
  AdsMediationController* c = GetSelectedRewardVideosMediation();
  return c != nullptr && c->IsRewardVideoLoaded();
}

void AdsManager::ShowRewardVideo(const std::string& rewardedPlacement, AdsAction successCallback,
                                 AdsAction failedCallback) {
  IAdsTracking& tracking = Tracking();
  const bool named = !rewardedPlacement.empty();
  if (!tracking.FirstAdsInSecssion()) {
    tracking.WatchFirstAds();
    tracking.LogEvent("first_ads", {{"placement", rewardedPlacement}});
  }
  if (!tracking.FirstAdsOfApp()) {
    tracking.WatchFirstAdsOfApp();
    tracking.LogEvent("first_ads_install", {{"placement", rewardedPlacement}});
  }
  if (IsCheatAds) {
    if (successCallback) successCallback();
    return;
  }
  m_RewardedPlacement = rewardedPlacement;
  m_RewardedVideoEarnSuccessCallback = successCallback;
  m_RewardedVideoShowFailCallback = std::move(failedCallback);

  if (IsActiveInterruptReward && m_RewardInterruptCountTime >= m_MaxRewardInterruptCount && IsInterstitialAdLoaded() &&
      m_InterstitialFirstInstallCap <= 0) {
    ShowInterstitial(
        nullptr,
        [this, successCallback] {
          if (successCallback) successCallback();
          m_RewardInterruptCountTime = 0;
        },
        false, true);
    return;
  }
  if (named) {
    Send("ads_reward_click");
    Send("af_rewarded_ad_eligible");
  }
  if (!IsRewardVideoLoaded()) {
    engine::Log::Info("Ads: no rewarded video ready for " + rewardedPlacement);
    UIManager::Instance().ShowPanelNotify();
    return;
  }
  GetSelectedRewardVideosMediation()->ShowRewardVideoAd([this] { OnRewardVideoEarnSuccess(); },
                                                        [this] { OnRewardVideoShowFail(); });
}

void AdsManager::OnRewardVideoEarnSuccess() {
  if (m_RewardedVideoEarnSuccessCallback) m_RewardedVideoEarnSuccessCallback();
  ++m_RewardInterruptCountTime;
  engine::Time& time = world().time();
  engine::Log::Info("Time Scale: " + Number(time.timeScale));
  // A game paused for the video must not stay frozen after its reward.
  if (time.timeScale == 0) time.timeScale = 1;
  if (!m_RewardedPlacement.empty()) Send("ads_reward_complete");
}

void AdsManager::OnRewardVideoStart() {
  if (m_RewardedVideoShowStartCallback) m_RewardedVideoShowStartCallback();
  EventManager::TriggerEvent("DeactiveAOA");
  if (!m_RewardedPlacement.empty()) {
    Send("ads_reward_show");
    Send("af_rewarded_ad_completed");
  }
}

void AdsManager::OnRewardVideoShowFail() {
  if (m_RewardedVideoShowFailCallback) m_RewardedVideoShowFailCallback();
  Send("ads_reward_fail");
}

void AdsManager::OnRewardVideoClosed() {
  ResetAdsInterstitialCappingTime(2);
  RequestRewardBasedVideo();
  if (m_RewardedVideoCloseCallback) m_RewardedVideoCloseCallback();
}

void AdsManager::OnRewardVideoLoadSuccess() {
  m_RewardVideoAdsConfig.RefreshLoadAds();
  if (m_RewardedVideoLoadSuccessCallback) m_RewardedVideoLoadSuccessCallback();
  if (!m_RewardedPlacement.empty()) {
    Send("ads_reward_loadsuccess");
    Send("af_rewarded_api_called");
  }
}

void AdsManager::OnRewardVideoLoadFail() {
  m_AdsLoadingCooldown = m_MaxLoadingCooldown;
  m_RewardVideoAdsConfig.MarkReloadFail();
  if (m_RewardedVideoLoadFailedCallback) m_RewardedVideoLoadFailedCallback();
}

}  // namespace game
