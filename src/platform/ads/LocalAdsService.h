#pragma once
// The local ads mediation service: what an ads SDK offers the game, served on this machine.
// Loads take `loadSeconds` and bring an ad by the fill rate; a shown interstitial or rewarded
// video is a full-screen "advertisement" overlay with a countdown and a close button
// (`btnCloseAd`), a rewarded video grants its reward only once its length has played, and the
// banner is a strip at the bottom (or top) edge, as far from it as its creator asks. With autoClose
// (headless runs) a shown ad plays its length and closes by itself. Everything runs on the
// caller's clock (Advance) and delivers its events there, after the call that caused them.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/services/AdsMediation.h"
#include "engine/services/AppOpenAds.h"
#include "platform/ads/AdsSettings.h"

namespace engine {
class Node;
class Text;
class World;
}  // namespace engine

namespace platform {

// It also plays the app-open ads of a mobile ads service (IAppOpenAds): loaded like the others,
// shown in the same overlay, for the interstitial's length.
class LocalAdsService final : public engine::IAdsMediation, public engine::IAppOpenAds {
 public:
  struct Options {
    // Headless: a shown ad closes by itself when its length has played.
    bool autoClose = false;
    uint32_t seed = 1;
  };

  LocalAdsService(AdsSettings settings, Options options);
  ~LocalAdsService() override;
  LocalAdsService(const LocalAdsService&) = delete;
  LocalAdsService& operator=(const LocalAdsService&) = delete;

  // The world the overlay and the banner are drawn in, on a canvas layer above everything; null
  // detaches (before that world goes away).
  void AttachWorld(engine::World* world);
  // Moves the service's clock on: loads answer, a shown ad counts down, and the events raised
  // since the last call are delivered, in order.
  void Advance(double seconds);
  // The overlay's close button: closes the ad on screen. A rewarded video closed before its
  // length has played grants nothing.
  void CloseAd();
  // Banner strip height and the gap it keeps to the bottom edge, canvas pixels.
  static constexpr float kBannerHeight = 100.0f;

  const AdsSettings& Settings() const { return settings_; }
  // Seconds the ad on screen has played; -1 with none.
  double ShownSeconds() const { return showing_ ? showing_->elapsed : -1.0; }

  // --- engine::IAdsMediation ---
  void SetSdkKey(const std::string& key) override;
  void InitializeSdk() override;
  void SetCreativeDebuggerEnabled(bool enabled) override { creativeDebugger_ = enabled; }
  void OnSdkInitialized(std::function<void()> handler) override { initHandlers_.push_back(std::move(handler)); }
  bool IsInitialized() const override { return initialized_; }

  void LoadInterstitial(const std::string& adUnitId) override;
  bool IsInterstitialReady(const std::string& adUnitId) const override;
  void ShowInterstitial(const std::string& adUnitId) override;
  void OnInterstitialLoaded(engine::AdEvent h) override { inter_.loaded.push_back(std::move(h)); }
  void OnInterstitialLoadFailed(engine::AdErrorEvent h) override { inter_.loadFailed.push_back(std::move(h)); }
  void OnInterstitialDisplayFailed(engine::AdErrorInfoEvent h) override { inter_.displayFailed.push_back(std::move(h)); }
  void OnInterstitialDisplayed(engine::AdEvent h) override { inter_.displayed.push_back(std::move(h)); }
  void OnInterstitialHidden(engine::AdEvent h) override { inter_.hidden.push_back(std::move(h)); }
  void OnInterstitialRevenuePaid(engine::AdEvent h) override { inter_.revenue.push_back(std::move(h)); }

  void LoadRewarded(const std::string& adUnitId) override;
  bool IsRewardedReady(const std::string& adUnitId) const override;
  void ShowRewarded(const std::string& adUnitId) override;
  void OnRewardedLoaded(engine::AdEvent h) override { rewarded_.loaded.push_back(std::move(h)); }
  void OnRewardedLoadFailed(engine::AdErrorEvent h) override { rewarded_.loadFailed.push_back(std::move(h)); }
  void OnRewardedDisplayed(engine::AdEvent h) override { rewarded_.displayed.push_back(std::move(h)); }
  void OnRewardedDisplayFailed(engine::AdErrorInfoEvent h) override { rewarded_.displayFailed.push_back(std::move(h)); }
  void OnRewardedClicked(engine::AdEvent h) override { rewardedClicked_.push_back(std::move(h)); }
  void OnRewardedReceivedReward(engine::AdRewardEvent h) override { rewardReceived_.push_back(std::move(h)); }
  void OnRewardedHidden(engine::AdEvent h) override { rewarded_.hidden.push_back(std::move(h)); }
  void OnRewardedRevenuePaid(engine::AdEvent h) override { rewarded_.revenue.push_back(std::move(h)); }

  void CreateBanner(const std::string& adUnitId, engine::BannerPosition position, float edgeGap) override;
  void SetBannerBackgroundColor(const std::string& adUnitId, float r, float g, float b, float a) override;
  void ShowBanner(const std::string& adUnitId) override;
  void DestroyBanner(const std::string& adUnitId) override;
  void OnBannerLoaded(engine::AdEvent h) override { bannerLoaded_.push_back(std::move(h)); }
  void OnBannerRevenuePaid(engine::AdEvent h) override { bannerRevenue_.push_back(std::move(h)); }

  std::string ShowingFormat() const override;
  bool BannerShowing() const override { return banner_.created && banner_.loaded && banner_.visible; }
  float BannerHeight() const override { return BannerShowing() ? kBannerHeight + banner_.edgeGap : 0.0f; }
  std::string SdkKeySetting() const override { return settings_.sdkKey; }
  std::string AdUnitSetting(const std::string& format) const override;

  // --- engine::IAppOpenAds ---
  void LoadAppOpenAd(const std::string& adUnitId, std::function<void(int adId, const std::string& error)> done) override;
  void ShowAppOpenAd(int adId, engine::AppOpenAdEvents events) override;
  std::string AppOpenAdUnitSetting() const override { return settings_.appOpenAdUnitId; }

 private:
  enum class UnitState { Idle, Loading, Ready };
  struct Unit {
    UnitState state = UnitState::Idle;
    double left = 0.0;
  };
  struct FormatHandlers {
    std::vector<engine::AdEvent> loaded, displayed, hidden, revenue;
    std::vector<engine::AdErrorEvent> loadFailed;
    std::vector<engine::AdErrorInfoEvent> displayFailed;
  };
  struct Showing {
    bool rewarded = false;
    std::string unit;
    double elapsed = 0.0;
    double length = 0.0;
    bool rewardSent = false;
    bool appOpen = false;
    engine::AppOpenAdEvents appOpenEvents;
  };
  struct AppOpenLoad {
    double left = 0.0;
    std::function<void(int, const std::string&)> done;
  };
  struct Banner {
    bool created = false;
    bool loaded = false;
    bool visible = false;
    double loadLeft = 0.0;
    engine::BannerPosition position = engine::BannerPosition::BottomCenter;
    float edgeGap = 0.0f;
    float r = 0, g = 0, b = 0, a = 1;
  };

  void Load(bool rewarded, const std::string& unit);
  void Show(bool rewarded, const std::string& unit);
  bool Ready(bool rewarded, const std::string& unit) const;
  engine::AdInfo InfoFor(const std::string& format, const std::string& unit) const;
  void Queue(std::function<void()> event) { pending_.push_back(std::move(event)); }
  bool DrawFill();
  void Finish(Unit& unit, bool rewarded, const std::string& id);

  void BuildOverlay();
  void UpdateOverlay();
  void DestroyOverlay();
  void BuildBanner();
  void DestroyBannerNode();

  AdsSettings settings_;
  Options options_;
  std::mt19937 random_;
  bool keySet_ = false;
  bool initRequested_ = false;
  bool initialized_ = false;
  bool creativeDebugger_ = false;
  std::vector<std::function<void()>> initHandlers_;
  FormatHandlers inter_, rewarded_;
  std::vector<engine::AdEvent> rewardedClicked_;
  std::vector<engine::AdRewardEvent> rewardReceived_;
  std::vector<engine::AdEvent> bannerLoaded_, bannerRevenue_;
  std::map<std::string, Unit> interUnits_, rewardedUnits_;
  std::optional<Showing> showing_;
  std::optional<AppOpenLoad> appOpenLoad_;
  int appOpenReady_ = 0;
  int nextAppOpenId_ = 1;
  // Its own draws, so app-open loads leave the other formats' fills as they were.
  std::mt19937 appOpenRandom_;
  Banner banner_;
  std::vector<std::function<void()>> pending_;

  engine::World* world_ = nullptr;
  engine::Node* overlay_ = nullptr;
  engine::Text* countdown_ = nullptr;
  engine::Text* closeHint_ = nullptr;
  engine::Node* bannerNode_ = nullptr;
};

}  // namespace platform
