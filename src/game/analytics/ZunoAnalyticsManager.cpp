/*
 * Turns game moments and ad steps into named events with parameters and hands them to two outlets.
 * Ordinary events and user properties go through ZunoFirebaseManager, which drops them until it is
 * ready, and the "af_" names go to ZunoAppsflyerManager. The build check sits in the tracking
 * methods, since the sending helpers below them mostly have none. Ad revenue goes directly to the
 * analytics service. While awake, the manager is registered with the ads facade, which reports
 * through LogEvent and LogAdImpression and asks here about the first ads.
 */
#include "game/analytics/ZunoAnalyticsManager.h"

#include "engine/core/World.h"
#include "game/ads/AdsManager.h"
#include "game/analytics/ALManagerAndSave.h"
#include "game/analytics/AnalyticsText.h"
#include "game/analytics/ProgressTracking.h"
#include "game/analytics/ZunoAppsflyerManager.h"
#include "game/analytics/ZunoFirebaseManager.h"
#include "game/foundation/EventManager.h"
#include "game/save/ProfileManager.h"

namespace game {
namespace {

using engine::AnalyticsParam;

// Joins chapter and body part with an underscore, so chapter 2 gives "2_" followed by the part's
// name.
std::string Milestone(int chapter, BodyPathType type) { return std::to_string(chapter) + "_" + std::string(EnumName(type)); }

// Impression counts at which the running revenue is reported.
bool CountMilestone(int count) { return count == 25 || count == 50 || count == 75 || count == 100; }

}  // namespace

void ZunoAnalyticsManager::Awake() {
  Singleton<ZunoAnalyticsManager>::Awake();
  // A copy that the base class has just marked for destruction stops here, so it does not take the
  // ads facade's tracking away from the first instance.
  if (IsDestroying()) return;
  if (AdsManager* ads = AdsManager::Find()) ads->SetTracking(this);
}

void ZunoAnalyticsManager::OnDestroy() {
  // Clears the registration only when it still points at this object; a dying duplicate must leave
  // the live instance registered.
  if (AdsManager* ads = AdsManager::Find(); ads != nullptr && &ads->Tracking() == this) ads->SetTracking(nullptr);
  Singleton<ZunoAnalyticsManager>::OnDestroy();
}

// A missing profile manager counts as a build that does not publish, so gated events are dropped
// rather than sent by mistake.
bool ZunoAnalyticsManager::Publish() const {
  const ProfileManager* profile = ProfileManager::Find();
  return profile != nullptr && profile->versionStatus == VersionStatus::Publish;
}

ALManagerAndSave* ZunoAnalyticsManager::Progress() const { return tracking::Progress(); }

// Has no build check of its own: a caller must test Publish() first. Without a Firebase manager
// the event is dropped.
void ZunoAnalyticsManager::Send(const std::string& name, const engine::AnalyticsParams& params) {
  if (ZunoFirebaseManager* firebase = ZunoFirebaseManager::Find()) firebase->LogFirebaseEvent(name, params);
}

// Checks the build itself, unlike Send. An empty placement drops the event unless evenEmpty is
// set.
void ZunoAnalyticsManager::SendWithPlacement(const std::string& name, const std::string& placement, bool evenEmpty) {
  if (!Publish() || (placement.empty() && !evenEmpty)) return;
  Send(name, {AnalyticsParam::Text("placement", placement)});
}

// Like Send, this does not check the build, so each caller has to do it before calling.
void ZunoAnalyticsManager::Attribution(const std::string& name) {
  if (ZunoAppsflyerManager* appsflyer = ZunoAppsflyerManager::Find()) appsflyer->SendEvent(name);
}

// ---- ads ----

void ZunoAnalyticsManager::TrackAdsInterstitial_ClickOnButton() {
  if (!Publish()) return;
  Send("ad_inter_click");
  Attribution("af_inter_ad_eligible");
}

void ZunoAnalyticsManager::TrackAdsInterstitial_ShowFail() {
  if (Publish()) Send("ad_inter_fail");
}

void ZunoAnalyticsManager::TrackAdsInterstitial_LoadedSuccess() {
  if (!Publish()) return;
  Send("ad_inter_loaded");
  Attribution("af_inter_api_called");
}

void ZunoAnalyticsManager::TrackAdsInterstitial_ShowSuccess() {
  if (!Publish()) return;
  Send("ad_inter_show");
  Attribution("af_inter_ad_completed");
}

void ZunoAnalyticsManager::TrackAdsReward_ClickOnButton(const std::string& placement) {
  // SendWithPlacement makes the same two checks, but Attribution makes neither. Without this line
  // the "af_" event would go out for an empty placement and in builds that do not publish.
  if (!Publish() || placement.empty()) return;
  SendWithPlacement("ads_reward_click", placement);
  Attribution("af_rewarded_ad_eligible");
}

void ZunoAnalyticsManager::TrackAdsReward_StartShow(const std::string& placement) {
  if (!Publish() || placement.empty()) return;
  SendWithPlacement("ads_reward_show", placement);
  Attribution("af_rewarded_ad_completed");
}

void ZunoAnalyticsManager::TrackAdsReward_ShowCompleted(const std::string& placement) {
  SendWithPlacement("ads_reward_complete", placement);
}

void ZunoAnalyticsManager::TrackAdsReward_ShowFail(const std::string& placement) {
  // The last argument lets an empty placement through, so a failed video is reported even when
  // nothing names where it was asked for.
  SendWithPlacement("ads_reward_fail", placement, true);
}

void ZunoAnalyticsManager::TrackAdsReward_LoadSuccess(const std::string& placement) {
  if (!Publish() || placement.empty()) return;
  SendWithPlacement("ads_reward_loadsuccess", placement);
  Attribution("af_rewarded_api_called");
}

void ZunoAnalyticsManager::TrackFirstAdsOfDay(const std::string& adsName) {
  if (!Publish()) return;
  // The duration comes from the progress record, which measures it; the ad's name travels as the
  // placement.
  const float duration = Progress() != nullptr ? Progress()->GetFirstAdsTime() : 0.0f;
  Send("first_ads", {AnalyticsParam::Text("placement", adsName), AnalyticsParam::Text("duration", analytics::FloatText(duration))});
}

void ZunoAnalyticsManager::TrackFirstAdsOfApp(const std::string& adsName) {
  if (!Publish()) return;
  const float duration = Progress() != nullptr ? Progress()->GetTimeFirstADSOfApp() : 0.0f;
  Send("first_ads_install",
       {AnalyticsParam::Text("placement", adsName), AnalyticsParam::Text("duration", analytics::FloatText(duration))});
}

void ZunoAnalyticsManager::RevenueEvents(const std::string& platform, const std::string& source, const std::string& unit,
                                         const std::string& format, double revenue, const std::string& currency) {
  // Only the revenue is a number parameter; the others are text. Both events below share this one
  // set, so their figures agree.
  const engine::AnalyticsParams params{AnalyticsParam::Text("ad_platform", platform),
                                       AnalyticsParam::Text("ad_source", source),
                                       AnalyticsParam::Text("ad_unit_name", unit),
                                       AnalyticsParam::Text("ad_format", format),
                                       AnalyticsParam::Number("value", revenue),
                                       AnalyticsParam::Text("currency", currency)};
  // Revenue goes straight to the service: no build gate, no readiness wait.
  engine::IAnalyticsService& service = world().services().Analytics();
  service.LogEvent("ad_impression", params);
  service.LogEvent("ad_impression_zuno", params);
}

void ZunoAnalyticsManager::TrackAdImpression(const ImpressionData& impressionData) {
  RevenueEvents(impressionData.ad_platform, impressionData.ad_source, impressionData.ad_unit_name,
                impressionData.ad_format, impressionData.ad_revenue, "USD");
  // Copied out because the lambda runs on the next frame, when the caller's impressionData may no
  // longer exist.
  const std::string format = impressionData.ad_format;
  const double revenue = impressionData.ad_revenue;
  EventManager::AddEventNextFrame([format, revenue] {
    // The manager is looked up again instead of being captured, since it may be destroyed before
    // the next frame; the impression then goes uncounted.
    if (ZunoAnalyticsManager* self = ZunoAnalyticsManager::Find()) self->CountImpression(format, revenue);
  });
}

void ZunoAnalyticsManager::CountImpression(const std::string& format, double revenue) {
  const bool rewarded = format == "REWARDED";
  // Only these two formats have counters. An impression of another format has already been sent as
  // revenue and simply ends here.
  if (!rewarded && format != "INTER") return;
  engine::IPreferenceStore& store = world().services().Store();
  const std::string countKey = rewarded ? "ad_rewarded_count" : "ad_inters_count";
  const std::string revenueKey = rewarded ? "ad_rewarded_revenue" : "ad_inters_revenue";
  // The new count is stored before the milestone test, so each impression of the two formats moves
  // its own counter on. The 26th stops after the store, while the 50th goes on to the report.
  const int count = store.GetInt(countKey, 0) + 1;
  store.SetInt(countKey, count);
  if (!CountMilestone(count)) return;
  const float total = store.GetFloat(revenueKey, 0.0f) + static_cast<float>(revenue);
  store.SetFloat(revenueKey, total);
  // The count becomes part of the event name: the 50th rewarded impression gives
  // "ad_rewarded_show_count_50" and its twin "af_rewarded_show_count_50".
  const std::string suffix = std::to_string(count);
  if (ZunoFirebaseManager* firebase = ZunoFirebaseManager::Find())
    firebase->LogFirebaseEvent((rewarded ? "ad_rewarded_show_count_" : "ad_inters_show_count_") + suffix,
                               rewarded ? "revenue_inters" : "revenue_reward", total);
  Attribution((rewarded ? "af_rewarded_show_count_" : "af_inters_show_count_") + suffix);
}

// ---- progress ----

void ZunoAnalyticsManager::TrackApplicationVersionInstall() {
  if (!Publish()) return;
  if (ZunoFirebaseManager* firebase = ZunoFirebaseManager::Find())
    firebase->SetUserProperty("Version_install", ALManagerAndSave::AppVersion());
}

void ZunoAnalyticsManager::TrackLevel() {
  if (!Publish()) return;
  const ProfileManager* profile = ProfileManager::Find();
  if (profile == nullptr) return;
  // The level is read from the profile at the time of the call, so a caller reporting a level-up
  // must raise the level first.
  if (ZunoFirebaseManager* firebase = ZunoFirebaseManager::Find())
    firebase->SetUserProperty("Level", std::to_string(profile->playerData.bodyDataSave.currentLevel));
}

void ZunoAnalyticsManager::TrackMilestone(int chapter, BodyPathType bodyPathType) {
  if (!Publish()) return;
  if (ZunoFirebaseManager* firebase = ZunoFirebaseManager::Find())
    firebase->SetUserProperty("Milestone", Milestone(chapter, bodyPathType));
}

void ZunoAnalyticsManager::TrackPassMap(int chapter, BodyPathType bodyType, float duration, int levelBlood,
                                        int levelProfit, int heartTab, int veinCount, int veinMergeCount) {
  if (!Publish()) return;
  // Counts and levels are turned into text here, so the reports receive them as strings and not as
  // numbers.
  Send("PassMap", {AnalyticsParam::Text("milestone", Milestone(chapter, bodyType)),
                   AnalyticsParam::Text("duration", analytics::Fixed4(duration)),
                   AnalyticsParam::Text("blood_level", std::to_string(levelBlood)),
                   AnalyticsParam::Text("profit_level", std::to_string(levelProfit)),
                   AnalyticsParam::Text("tab", std::to_string(heartTab)),
                   AnalyticsParam::Text("vein", std::to_string(veinCount)),
                   AnalyticsParam::Text("merge", std::to_string(veinMergeCount))});
}

void ZunoAnalyticsManager::TrackLevelUp(int level, float duration) {
  if (!Publish()) return;
  Send("level", {AnalyticsParam::Text("duration", analytics::Fixed4(duration)),
                 AnalyticsParam::Text("level", std::to_string(level))});
}

void ZunoAnalyticsManager::TrackHeater(BodyPathType bodyType, float duration) {
  if (!Publish()) return;
  // The parameter's name ends with a space: the reports are built on it.
  Send("heater", {AnalyticsParam::Text("organ_name", std::string(EnumName(bodyType))),
                  AnalyticsParam::Text("duration ", analytics::Fixed4(duration))});
}

// ---- what the ads facade reports ----

void ZunoAnalyticsManager::LogEvent(const std::string& name, const AdsEventParams& params) {
  // Looks for the placement among the parameters; if the key came twice, the last one would win.
  // The separate flag tells a missing placement from an empty one. Other parameters are not passed
  // on.
  std::string placement;
  bool named = false;
  for (const auto& [key, value] : params)
    if (key == "placement") {
      placement = value;
      named = true;
    }
  // Searching backwards from position 0 can match only at the start, so this tests for the "af_"
  // prefix. Such a name goes to the attribution service alone, without parameters.
  if (name.rfind("af_", 0) == 0) {
    if (Publish()) Attribution(name);
    return;
  }
  // These two events also carry a duration, which the facade does not supply, so they are handed
  // to the methods that add it. Those methods check the build themselves, which is why they can
  // come before the check below.
  if (name == "first_ads") return TrackFirstAdsOfDay(placement);
  if (name == "first_ads_install") return TrackFirstAdsOfApp(placement);
  if (!Publish()) return;
  // An empty placement that was given is still sent; one that was not given leaves the event
  // without parameters.
  if (named)
    Send(name, {AnalyticsParam::Text("placement", placement)});
  else
    Send(name);
}

void ZunoAnalyticsManager::LogAdImpression(const engine::AdInfo& info, const std::string& adPlatform,
                                           const std::string& currency) {
  // Sends the two revenue events only. The impression counters are fed by TrackAdImpression and do
  // not move here.
  RevenueEvents(adPlatform, info.networkName, info.adUnitIdentifier, info.adFormat, info.revenue, currency);
}

bool ZunoAnalyticsManager::FirstAdsInSecssion() const {
  const ALManagerAndSave* progress = Progress();
  // Without a progress record the answer is true, and WatchFirstAds has nothing to mark, so it
  // stays true until a record exists.
  return progress == nullptr || progress->firstAdsInSecssion;
}

void ZunoAnalyticsManager::WatchFirstAds() {
  if (ALManagerAndSave* progress = Progress()) progress->WatchFirstAds();
}

bool ZunoAnalyticsManager::FirstAdsOfApp() const {
  const ALManagerAndSave* progress = Progress();
  // Follows the same rule as FirstAdsInSecssion: no record reads as true.
  return progress == nullptr || progress->firstAdsOfApp;
}

void ZunoAnalyticsManager::WatchFirstAdsOfApp() {
  if (ALManagerAndSave* progress = Progress()) progress->WatchFirstAdsOfApp();
}

}  // namespace game
