/*
 * Loads app-open ads and shows them when the player returns from a long enough pause, or once on
 * the first-time event. m_Ad holds the handle of the loaded ad, with 0 for none; closing an ad or
 * failing to present it clears the handle and starts the next load. Events and SDK callbacks
 * change the state, while Update runs down two waits: a pending lock change and the first-time
 * show. Remote configuration sets the thresholds and the active flag.
 */
#include "game/ads/AppOpenAdsManager.h"

#include "engine/Log.h"
#include "engine/core/World.h"
#include "game/analytics/AnalyticsText.h"
#include "game/analytics/RemoteKeys.h"
#include "game/analytics/ZunoFirebaseManager.h"
#include "game/foundation/EventManager.h"
#include "game/save/ProfileManager.h"

namespace game {
namespace {

const char* Flag(bool value) { return value ? "True" : "False"; }

std::string Number(double value) { return analytics::FloatText(static_cast<float>(value)); }

}  // namespace

AppOpenAdsManager::UtcTime AppOpenAdsManager::Now() const { return world().services().Clock().Now(); }

void AppOpenAdsManager::Awake() {
  Singleton<AppOpenAdsManager>::Awake();
  // When the base Awake leaves this object being destroyed, stop before it registers listeners or
  // starts a load.
  if (IsDestroying()) return;
  if (AD_UNIT_ID.empty()) AD_UNIT_ID = world().services().AppOpenAds().AppOpenAdUnitSetting();
  m_IsDoneShowAdsFirstTime = false;
  // The flag saved by the last UpdateRemoteConfigs decides until remote values arrive; with
  // nothing saved, the default 0 keeps the ads off.
  m_IsActive = world().services().Store().GetInt(Keys::key_remote_aoa_active, 0) == 1;
  engine::Log::Info("----------------- AppOpenAds Settings ------------------");
  EventManager::AddListener("UpdateRemoteConfigs", this, &AppOpenAdsManager::UpdateRemoteConfigs);
  EventManager::AddListener("ShowAdsFirstTime", this, &AppOpenAdsManager::ShowAdsFirstTime);
  EventManager::AddListener("DeactiveAOA", this, &AppOpenAdsManager::Deactive);
  EventManager::AddListener("ActiveAOA", this, &AppOpenAdsManager::Active);
  world().AddPauseListener(this, [this](bool paused) { OnApplicationPause(paused); });
  LoadAd();
}

void AppOpenAdsManager::OnDestroy() {
  EventManager::RemoveListener("UpdateRemoteConfigs", this, &AppOpenAdsManager::UpdateRemoteConfigs);
  EventManager::RemoveListener("ShowAdsFirstTime", this, &AppOpenAdsManager::ShowAdsFirstTime);
  EventManager::RemoveListener("DeactiveAOA", this, &AppOpenAdsManager::Deactive);
  EventManager::RemoveListener("ActiveAOA", this, &AppOpenAdsManager::Active);
  world().RemovePauseListener(this);
  life_.reset();  // a load or an ad answering later finds no one
  Singleton<AppOpenAdsManager>::OnDestroy();
}

bool AppOpenAdsManager::IsAdAvailable() const {
  // Fractional minutes since the last ad closed, not since the load: 90 seconds give 1.5. The
  // comparison is strict, so a step of exactly 1.5 still has to wait.
  const double minutes = std::chrono::duration<double, std::ratio<60>>(Now() - m_CloseAdsTime).count();
  return m_Ad != 0 && minutes > m_AoaTimeBetweenStep;
}

void AppOpenAdsManager::SetIsDoneShowAdsFirstTime(bool value) {
  m_IsDoneShowAdsFirstTime = value;
  engine::Log::Info(std::string("Done Show AOA First ") + Flag(value));
}

void AppOpenAdsManager::LoadAd() {
  engine::Log::Info("Start Load 1");
  if (IsAdAvailable()) return;
  engine::Log::Info("Start Load 2");
  // The answer may come after this object is gone, so the callback tests the weak token before it
  // touches a member. A failed load only logs and leaves m_Ad as it was.
  world().services().AppOpenAds().LoadAppOpenAd(AD_UNIT_ID, [this, life = std::weak_ptr<int>(life_)](
                                                                 int ad, const std::string& error) {
    if (life.expired()) return;
    if (ad == 0) {
      engine::Log::Info("Failed to load the ad. (reason: " + error + ")");
      return;
    }
    engine::Log::Info("Load Ads Success");
    m_Ad = ad;
  });
}

void AppOpenAdsManager::ShowAdIfAvailable() {
  const bool available = IsAdAvailable();
  engine::Log::Info(std::string("AOA\nIsAdAvailable = ") + Flag(available) + "\nIsShowingAd = " + Flag(m_IsShowingAd) +
                    "\nIsActive = " + Flag(m_IsActive));
  if (available && !m_IsShowingAd && m_IsActive) {
    engine::Log::Info("Open Ads Success");
    ShowAds();
  }
}

// Checks nothing itself, so callers must make sure m_Ad is not 0. The handlers that touch members
// hold the weak token, as in LoadAd.
void AppOpenAdsManager::ShowAds() {
  engine::AppOpenAdEvents events;
  const std::weak_ptr<int> life = life_;
  events.closed = [this, life] {
    if (life.expired()) return;
    engine::Log::Info("Closed app open ad");
    // The handle is cleared before LoadAd, whose availability check would otherwise depend on the
    // interval alone.
    m_Ad = 0;
    m_IsShowingAd = false;
    m_CloseAdsTime = Now();
    LoadAd();
  };
  events.failedToPresent = [this, life](const std::string& message) {
    if (life.expired()) return;
    engine::Log::Info("Failed to present the ad (reason: " + message + ")");
    // The close time stays untouched here, so the interval may already have passed; without
    // clearing m_Ad, LoadAd would see an available ad and return early.
    m_Ad = 0;
    LoadAd();
  };
  events.opened = [this, life] {
    if (life.expired()) return;
    engine::Log::Info("Displayed app open ad");
    m_IsShowingAd = true;
  };
  events.impression = [] { engine::Log::Info("Recorded ad impression"); };
  events.paid = [](const std::string& currency, long long value) {
    engine::Log::Info("Received paid event. (currency: " + currency + ", value: " + std::to_string(value));
  };
  world().services().AppOpenAds().ShowAppOpenAd(m_Ad, std::move(events));
}

void AppOpenAdsManager::OnApplicationPause(bool paused) {
  engine::Log::Info(std::string("APP PAUSE ") + Flag(paused) + " Locking " + Flag(m_IsLockingOpenAds) + " Active " +
                    Flag(m_IsActive));
  // While locked or inactive, a pause is not timed and a resume shows nothing.
  if (m_IsLockingOpenAds || !m_IsActive) return;
  if (paused) {
    m_StartPauseTime = Now();
    return;
  }
  engine::Log::Info("RESUME GAME");
  // Seconds spent away, compared strictly: with a threshold of 10, a pause of 10 shows nothing and
  // one of 10.5 tries to show an ad.
  const double away = std::chrono::duration<double>(Now() - m_StartPauseTime).count();
  if (away > m_AoaPauseTimeNeedToShowAds) ShowAdIfAvailable();
  // Queues an unlock for the next Update and replaces any lock change still waiting.
  SetActiveAOA(true, 0);
}

// True unlocks and false locks. One change is held at a time, so a later call replaces an earlier
// one. With a time of 1 and frames of 0.5 seconds, two updates count down and the third applies
// it.
void AppOpenAdsManager::SetActiveAOA(bool value, float time) { pendingLock_ = PendingLock{time, value}; }

void AppOpenAdsManager::ShowAdsFirstTime() {
  engine::Log::Info("AOA First Time ");
  // A wait of 0 makes the next Update act; the show does not happen inside the event itself.
  if (!m_IsLockingOpenAds && m_IsActive && !m_IsDoneShowAdsFirstTime && m_IsActiveShowAdsFirstTime) firstTimeWait_ = 0.0;
}

void AppOpenAdsManager::UpdateRemoteConfigs() {
  engine::Log::Info("Update RemoteConfig");
  const ZunoFirebaseManager* firebase = ZunoFirebaseManager::Find();
  if (firebase == nullptr) return;
  m_IsActive = firebase->GetConfigValue(Keys::key_remote_aoa_active).AsBool();
  engine::Log::Info(std::string("AOA active = ") + Flag(m_IsActive));
  // Saved for the next run, whose Awake needs the flag before remote values are there.
  world().services().Store().SetInt(Keys::key_remote_aoa_active, m_IsActive ? 1 : 0);
  m_IsActiveShowAdsFirstTime = firebase->GetConfigValue(Keys::key_remote_aoa_show_first_time_active).AsBool();
  engine::Log::Info(std::string("AOA active show first time = ") + Flag(m_IsActiveShowAdsFirstTime));
  // This value is in minutes, as IsAdAvailable compares it; the pause threshold below is in
  // seconds.
  m_AoaTimeBetweenStep = firebase->GetNumber(Keys::key_remote_aoa_time_between_step);
  engine::Log::Info("AOA Load time = " + Number(m_AoaTimeBetweenStep));
  m_AoaPauseTimeNeedToShowAds = firebase->GetNumber(Keys::key_remote_aoa_pause_time_need_to_show_ads);
  engine::Log::Info("AOA Pause time = " + Number(m_AoaPauseTimeNeedToShowAds));
}

void AppOpenAdsManager::Update() {
  const double dt = world().time().deltaTime;
  if (pendingLock_) {
    // A wait of 0 ends at the next frame.
    if (pendingLock_->left <= 0.0) {
      m_IsLockingOpenAds = !pendingLock_->value;
      pendingLock_.reset();
    } else {
      pendingLock_->left -= dt;
    }
  }
  if (firstTimeWait_) {
    *firstTimeWait_ -= dt;
    if (*firstTimeWait_ <= 0.0) {
      if (m_Ad == 0) {
        // No ad is loaded yet, so look again in half a second, and keep doing so until a load
        // succeeds.
        firstTimeWait_ = 0.5;
      } else {
        firstTimeWait_.reset();
        // The flag may have been set during the wait, so it is tested again. The single attempt is
        // then spent, whether or not ShowAdIfAvailable finds its conditions met.
        if (!m_IsDoneShowAdsFirstTime) {
          ShowAdIfAvailable();
          SetIsDoneShowAdsFirstTime(true);
          engine::Log::Info("Show App Open Ads First Time");
        }
      }
    }
  }
  // The testers' shortcut, in the builds that show the debug console.
  const ProfileManager* profile = ProfileManager::Find();
  // Goes straight to ShowAds, past the interval, active and showing checks; a loaded ad is enough.
  if (profile != nullptr && profile->IsShowDebug() && world().input().KeyDown("c") && m_Ad != 0) ShowAds();
}

}  // namespace game
