#pragma once
// An ads mediation service as the game's ad controllers see it: an SDK key, initialisation with
// its one "initialised" report, and load / ready / show per format (interstitial, rewarded,
// banner), each keyed by an ad unit identifier. Events carry the unit and an ad-info record with
// the revenue; they are global per format (a handler hears every unit of its format) and are
// delivered on the main thread. A real SDK adapter or the local service implements it.
#include <functional>
#include <string>

namespace engine {

struct AdInfo {
  std::string networkName;
  std::string adUnitIdentifier;
  std::string adFormat;  // "INTER", "REWARDED", "BANNER"
  double revenue = 0.0;  // US dollars
};

struct AdError {
  int code = 0;
  std::string codeName;  // "NO_FILL", "AD_NOT_READY", ...
  std::string message;
};

struct AdReward {
  std::string label;
  int amount = 0;
};

using AdEvent = std::function<void(const std::string& adUnitId, const AdInfo& info)>;
using AdErrorEvent = std::function<void(const std::string& adUnitId, const AdError& error)>;
using AdErrorInfoEvent =
    std::function<void(const std::string& adUnitId, const AdError& error, const AdInfo& info)>;
using AdRewardEvent =
    std::function<void(const std::string& adUnitId, const AdReward& reward, const AdInfo& info)>;

enum class BannerPosition { BottomCenter, TopCenter };

class IAdsMediation {
 public:
  virtual ~IAdsMediation() = default;

  // --- set-up ---
  virtual void SetSdkKey(const std::string& key) = 0;
  virtual void InitializeSdk() = 0;
  virtual void SetCreativeDebuggerEnabled(bool enabled) = 0;
  virtual void OnSdkInitialized(std::function<void()> handler) = 0;
  virtual bool IsInitialized() const = 0;

  // --- interstitial ---
  virtual void LoadInterstitial(const std::string& adUnitId) = 0;
  virtual bool IsInterstitialReady(const std::string& adUnitId) const = 0;
  virtual void ShowInterstitial(const std::string& adUnitId) = 0;
  virtual void OnInterstitialLoaded(AdEvent handler) = 0;
  virtual void OnInterstitialLoadFailed(AdErrorEvent handler) = 0;
  virtual void OnInterstitialDisplayFailed(AdErrorInfoEvent handler) = 0;
  virtual void OnInterstitialDisplayed(AdEvent handler) = 0;
  virtual void OnInterstitialHidden(AdEvent handler) = 0;
  virtual void OnInterstitialRevenuePaid(AdEvent handler) = 0;

  // --- rewarded ---
  virtual void LoadRewarded(const std::string& adUnitId) = 0;
  virtual bool IsRewardedReady(const std::string& adUnitId) const = 0;
  virtual void ShowRewarded(const std::string& adUnitId) = 0;
  virtual void OnRewardedLoaded(AdEvent handler) = 0;
  virtual void OnRewardedLoadFailed(AdErrorEvent handler) = 0;
  virtual void OnRewardedDisplayed(AdEvent handler) = 0;
  virtual void OnRewardedDisplayFailed(AdErrorInfoEvent handler) = 0;
  virtual void OnRewardedClicked(AdEvent handler) = 0;
  virtual void OnRewardedReceivedReward(AdRewardEvent handler) = 0;
  virtual void OnRewardedHidden(AdEvent handler) = 0;
  virtual void OnRewardedRevenuePaid(AdEvent handler) = 0;

  // --- banner ---
  // `edgeGap`: canvas pixels kept between the banner and its screen edge, so a game whose
  // buttons sit at that edge keeps them pressable.
  virtual void CreateBanner(const std::string& adUnitId, BannerPosition position, float edgeGap) = 0;
  virtual void SetBannerBackgroundColor(const std::string& adUnitId, float r, float g, float b, float a) = 0;
  virtual void ShowBanner(const std::string& adUnitId) = 0;
  virtual void DestroyBanner(const std::string& adUnitId) = 0;
  virtual void OnBannerLoaded(AdEvent handler) = 0;
  virtual void OnBannerRevenuePaid(AdEvent handler) = 0;

  // --- what is on screen, for tools and state snapshots ---
  // "interstitial", "rewarded" or empty; and whether a banner shows.
  virtual std::string ShowingFormat() const = 0;
  virtual bool BannerShowing() const = 0;
  // Canvas pixels the shown banner takes at its edge, its gap included (0 while none shows): an
  // SDK's banner lies over the game, so the game keeps that room free.
  virtual float BannerHeight() const = 0;
  // The settings the game's controllers take their key and units from (the local service reads
  // them from its settings file; an adapter from its build configuration).
  virtual std::string SdkKeySetting() const = 0;
  virtual std::string AdUnitSetting(const std::string& format) const = 0;
};

// A service that never initialises: no ad ever loads. The default of a bare World.
class NoAdsMediation final : public IAdsMediation {
 public:
  void SetSdkKey(const std::string&) override {}
  void InitializeSdk() override {}
  void SetCreativeDebuggerEnabled(bool) override {}
  void OnSdkInitialized(std::function<void()>) override {}
  bool IsInitialized() const override { return false; }
  void LoadInterstitial(const std::string&) override {}
  bool IsInterstitialReady(const std::string&) const override { return false; }
  void ShowInterstitial(const std::string&) override {}
  void OnInterstitialLoaded(AdEvent) override {}
  void OnInterstitialLoadFailed(AdErrorEvent) override {}
  void OnInterstitialDisplayFailed(AdErrorInfoEvent) override {}
  void OnInterstitialDisplayed(AdEvent) override {}
  void OnInterstitialHidden(AdEvent) override {}
  void OnInterstitialRevenuePaid(AdEvent) override {}
  void LoadRewarded(const std::string&) override {}
  bool IsRewardedReady(const std::string&) const override { return false; }
  void ShowRewarded(const std::string&) override {}
  void OnRewardedLoaded(AdEvent) override {}
  void OnRewardedLoadFailed(AdErrorEvent) override {}
  void OnRewardedDisplayed(AdEvent) override {}
  void OnRewardedDisplayFailed(AdErrorInfoEvent) override {}
  void OnRewardedClicked(AdEvent) override {}
  void OnRewardedReceivedReward(AdRewardEvent) override {}
  void OnRewardedHidden(AdEvent) override {}
  void OnRewardedRevenuePaid(AdEvent) override {}
  void CreateBanner(const std::string&, BannerPosition, float) override {}
  void SetBannerBackgroundColor(const std::string&, float, float, float, float) override {}
  void ShowBanner(const std::string&) override {}
  void DestroyBanner(const std::string&) override {}
  void OnBannerLoaded(AdEvent) override {}
  void OnBannerRevenuePaid(AdEvent) override {}
  std::string ShowingFormat() const override { return {}; }
  bool BannerShowing() const override { return false; }
  float BannerHeight() const override { return 0.0f; }
  std::string SdkKeySetting() const override { return {}; }
  std::string AdUnitSetting(const std::string&) const override { return {}; }
};

}  // namespace engine
