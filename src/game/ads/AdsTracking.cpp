/*
 * Turns analytics events and ad impressions into single debug log lines, marked as pending; it
 * sends nothing itself.
 */
#include "game/ads/AdsTracking.h"

#include <cstdio>

#include "engine/Log.h"

namespace game {

// Parameters follow the name in the order given: name "x" with a=1 and b=2 ends as "x a=1 b=2".
void DebugAdsTracking::LogEvent(const std::string& name, const AdsEventParams& params) {
  std::string line = "analytics (pending): " + name;
  for (const auto& [k, v] : params) line += " " + k + "=" + v;
  engine::Log::Debug(line);
}

void DebugAdsTracking::LogAdImpression(const engine::AdInfo& info, const std::string& adPlatform,
                                       const std::string& currency) {
  char revenue[32];
  // Six decimals keep tiny revenues visible: 0.00125 prints as 0.001250.
  std::snprintf(revenue, sizeof revenue, "%.6f", info.revenue);
  // The unit identifier stays out of the log.
  engine::Log::Debug("analytics (pending): ad_impression ad_platform=" + adPlatform + " ad_source=" +
                     info.networkName + " ad_format=" + info.adFormat + " value=" + revenue +
                     " currency=" + currency);
}

}  // namespace game
