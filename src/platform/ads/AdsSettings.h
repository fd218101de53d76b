#pragma once
// The local ads service's settings, kept in `ads.json` in the data directory: the SDK key, one
// ad unit identifier per format, the fill rate, the ad lengths and the load time. A missing file
// is written with defaults (a fresh key and fresh unit identifiers, so none is a literal of the
// code); a value that is missing or unusable falls back to its default with one log line naming
// the field. Keys and identifiers never reach the log.
#include <filesystem>
#include <string>

namespace platform {

struct AdsSettings {
  std::string sdkKey;
  std::string interstitialAdUnitId;
  std::string rewardedAdUnitId;
  std::string bannerAdUnitId;
  // The app-open ads of the separate app-open ad service this one also plays.
  std::string appOpenAdUnitId;
  // Share of loads that bring an ad, 0..1.
  double fillRate = 0.9;
  // Seconds a load takes before it answers.
  double loadSeconds = 2.0;
  // Seconds an ad plays.
  double interstitialSeconds = 5.0;
  double rewardedSeconds = 15.0;
  // US dollars paid per impression.
  double interstitialRevenue = 0.012;
  double rewardedRevenue = 0.025;
  double bannerRevenue = 0.0008;

  // Defaults with freshly drawn key and identifiers.
  static AdsSettings Defaults();
};

// Reads `dir/ads.json`; writes it with defaults when it is missing. A file that is there is never
// rewritten: what does not parse is left for the player to mend and the defaults serve.
AdsSettings LoadAdsSettings(const std::filesystem::path& dir);

// Parses the text of an ads.json; every bad member takes its default with a log line.
AdsSettings ParseAdsSettings(const std::string& text, const AdsSettings& defaults);
std::string AdsSettingsText(const AdsSettings& settings);

}  // namespace platform
