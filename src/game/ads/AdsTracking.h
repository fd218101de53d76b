#pragma once
// Where the ads kit reports its steps: the analytics events with their parameters, the revenue of
// each impression, and the first-ad milestones of the session and of the install. The analytics
// facade (ZunoAnalyticsManager) fills this in; a facade without the analytics kit (a bare World
// in a test) falls back to DebugAdsTracking, which writes each event to the log at debug level
// and keeps the milestones for the run.
#include <string>
#include <utility>
#include <vector>

#include "engine/services/AdsMediation.h"

namespace game {

using AdsEventParams = std::vector<std::pair<std::string, std::string>>;

class IAdsTracking {
 public:
  virtual ~IAdsTracking() = default;
  virtual void LogEvent(const std::string& name, const AdsEventParams& params) = 0;
  // "ad_impression" and "ad_impression_zuno", sent at once (no readiness wait).
  virtual void LogAdImpression(const engine::AdInfo& info, const std::string& adPlatform,
                               const std::string& currency) = 0;
  virtual bool FirstAdsInSecssion() const = 0;
  virtual void WatchFirstAds() = 0;
  virtual bool FirstAdsOfApp() const = 0;
  virtual void WatchFirstAdsOfApp() = 0;
};

class DebugAdsTracking final : public IAdsTracking {
 public:
  void LogEvent(const std::string& name, const AdsEventParams& params) override;
  void LogAdImpression(const engine::AdInfo& info, const std::string& adPlatform,
                       const std::string& currency) override;
  bool FirstAdsInSecssion() const override { return firstAdsInSecssion_; }
  void WatchFirstAds() override { firstAdsInSecssion_ = true; }
  bool FirstAdsOfApp() const override { return firstAdsOfApp_; }
  void WatchFirstAdsOfApp() override { firstAdsOfApp_ = true; }

 private:
  bool firstAdsInSecssion_ = false;
  bool firstAdsOfApp_ = false;
};

}  // namespace game
