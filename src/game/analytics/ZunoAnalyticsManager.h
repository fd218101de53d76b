#pragma once
// The game's one door to analytics: an operation per tracked moment, each building its event
// name and parameters exactly as the reports expect them. Only a Publish build sends; the ad
// revenue events are sent in every build and without waiting for the analytics start-up. The ads
// facade reports through it (IAdsTracking): its ad steps, their attribution twins ("af_...")
// and the first-ad milestones, which the progress record keeps.
#include <string>

#include "engine/services/AdsMediation.h"
#include "engine/services/Analytics.h"
#include "game/ads/AdsTracking.h"
#include "game/circulation/BodyPathType.h"
#include "game/flow/Singleton.h"

namespace game {

class ALManagerAndSave;

// What TrackAdImpression is given.
struct ImpressionData {
  std::string ad_platform;
  std::string ad_source;
  std::string ad_unit_name;
  std::string ad_format;
  double ad_revenue = 0.0;
  std::string ad_currency;
};

class ZunoAnalyticsManager : public Singleton<ZunoAnalyticsManager>, public IAdsTracking {
 public:
  static constexpr const char* kSingletonName = "ZunoAnalyticsManager";

  // --- ads ---
  void TrackAdsInterstitial_ClickOnButton();
  void TrackAdsInterstitial_ShowFail();
  void TrackAdsInterstitial_LoadedSuccess();
  void TrackAdsInterstitial_ShowSuccess();
  void TrackAdsReward_ClickOnButton(const std::string& placement);
  void TrackAdsReward_StartShow(const std::string& placement);
  void TrackAdsReward_ShowCompleted(const std::string& placement);
  void TrackAdsReward_ShowFail(const std::string& placement);
  void TrackAdsReward_LoadSuccess(const std::string& placement);
  void TrackFirstAdsOfDay(const std::string& adsName);
  void TrackFirstAdsOfApp(const std::string& adsName);
  // The two revenue events, then the impression counters on the next frame.
  void TrackAdImpression(const ImpressionData& impressionData);

  // --- progress ---
  void TrackApplicationVersionInstall();
  void TrackLevel();
  void TrackMilestone(int chapter, BodyPathType bodyPathType);
  void TrackPassMap(int chapter, BodyPathType bodyType, float duration, int levelBlood, int levelProfit, int heartTab,
                    int veinCount, int veinMergeCount);
  void TrackLevelUp(int level, float duration);
  void TrackHeater(BodyPathType bodyType, float duration);

  // --- IAdsTracking ---
  void LogEvent(const std::string& name, const AdsEventParams& params) override;
  void LogAdImpression(const engine::AdInfo& info, const std::string& adPlatform, const std::string& currency) override;
  bool FirstAdsInSecssion() const override;
  void WatchFirstAds() override;
  bool FirstAdsOfApp() const override;
  void WatchFirstAdsOfApp() override;

 protected:
  bool DestroyDuplicate() const override { return true; }
  int ExecutionOrder() const override { return -890; }
  void Awake() override;
  void OnDestroy() override;

 private:
  bool Publish() const;
  ALManagerAndSave* Progress() const;
  void Send(const std::string& name, const engine::AnalyticsParams& params = {});
  void SendWithPlacement(const std::string& name, const std::string& placement, bool evenEmpty = false);
  void Attribution(const std::string& name);
  void RevenueEvents(const std::string& platform, const std::string& source, const std::string& unit,
                     const std::string& format, double revenue, const std::string& currency);
  void CountImpression(const std::string& format, double revenue);
};

}  // namespace game
