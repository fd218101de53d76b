# Sourced by the session scripts: write_ads_json DIR FILL_RATE [APP_OPEN_UNIT] writes the local ads
# service's settings for a session: short loads and ads, the given fill rate (0: nothing ever
# fills, so offers are declined and no interstitial comes), and an app-open unit when asked.
write_ads_json() {
  local app_open=""
  [ -n "${3:-}" ] && app_open="\"appOpenAdUnitId\":\"$3\","
  mkdir -p "$1"
  cat >"$1/ads.json" <<JSON
{"sdkKey":"e2e-key","interstitialAdUnitId":"e2e-inter","rewardedAdUnitId":"e2e-rewarded",
 "bannerAdUnitId":"e2e-banner",${app_open}"fillRate":$2,"loadSeconds":1,"interstitialSeconds":5,
 "rewardedSeconds":15,"interstitialRevenue":0.01,"rewardedRevenue":0.02,"bannerRevenue":0.001}
JSON
}
