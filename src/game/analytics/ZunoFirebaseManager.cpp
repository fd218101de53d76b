/*
 * Brings up remote configuration and gates analytics on it. Awake creates the two helpers and
 * starts the fetch; its completion sets m_IsLoaded, and from then on events and user properties
 * reach the analytics service. Config reads go through the remote-configuration helper, with
 * numbers checked against the key table on the way out.
 */
#include "game/analytics/ZunoFirebaseManager.h"

#include <cmath>

#include "engine/Log.h"
#include "engine/core/World.h"
#include "game/analytics/AnalyticsText.h"
#include "game/analytics/RemoteKeys.h"
#include "game/foundation/EventManager.h"

namespace game {

void FirebaseAnalyticsManager::LogEvent(const std::string& name, const engine::AnalyticsParams& params) {
  world_.services().Analytics().LogEvent(name, params);
}

void FirebaseAnalyticsManager::SetUserProperty(const std::string& name, const std::string& value) {
  world_.services().Analytics().SetUserProperty(name, value);
}

void FirebaseDataManager::Setup() { engine::Log::Info("Setup Data"); }

void ZunoFirebaseManager::Awake() {
  Singleton<ZunoFirebaseManager>::Awake();
  // Both helpers must exist before the lines below: the ads facade may read values through this
  // manager once registered, and the fetch runs on remoteConfig_.
  analytics_ = std::make_unique<FirebaseAnalyticsManager>(world());
  remoteConfig_ = std::make_unique<FirebaseRemoteConfigManager>(world());
  engine::Log::Info("Start Config");
  if (AdsManager* ads = AdsManager::Find()) ads->SetRemoteValues(this);
  remoteConfig_->InitRemoteConfig([this, life = std::weak_ptr<int>(life_)] {
    // An expired life_ means OnDestroy has run, so the late answer is ignored.
    if (!life.expired()) RemoteConfigReady();
  });
}

void ZunoFirebaseManager::OnDestroy() {
  // Dropped first, so that an answer arriving from here on finds the manager gone.
  life_.reset();
  if (AdsManager* ads = AdsManager::Find(); ads != nullptr) ads->SetRemoteValues(nullptr);
  Singleton<ZunoFirebaseManager>::OnDestroy();
}

void ZunoFirebaseManager::RemoteConfigReady() {
  // Set before anything else, so events logged by Setup or by listeners of the update are no
  // longer dropped.
  m_IsLoaded = true;
  engine::Log::Info("Fetch Success");
  engine::Log::Info("---------------------Update All RemoteConfigs----------------------");
  EventManager::AddEventNextFrame([] { EventManager::TriggerEvent("UpdateRemoteConfigs"); });
  FirebaseDataManager::Instance().Setup();
}

void ZunoFirebaseManager::LogFirebaseEvent(const std::string& eventName) { LogFirebaseEvent(eventName, {}); }

void ZunoFirebaseManager::LogFirebaseEvent(const std::string& eventName, const engine::AnalyticsParams& parameters) {
  // Nothing is queued: an event logged too early is lost. The other overloads end up here, so this
  // one check covers them.
  if (!m_IsLoaded) return;
  analytics_->LogEvent(eventName, parameters);
}

void ZunoFirebaseManager::LogFirebaseEvent(const std::string& eventName, const std::string& parameterName,
                                           double value) {
  LogFirebaseEvent(eventName, {engine::AnalyticsParam::Number(parameterName, value)});
}

void ZunoFirebaseManager::SetUserProperty(const std::string& propertyName, const std::string& value) {
  if (!m_IsLoaded) return;
  analytics_->SetUserProperty(propertyName, value);
}

engine::RemoteValue ZunoFirebaseManager::GetConfigValue(const std::string& key) const {
  // remoteConfig_ is created in Awake, so reading a value before that is not allowed.
  return remoteConfig_->GetValues(key);
}

void ZunoFirebaseManager::FetchData(std::function<void()> successCallback) {
  remoteConfig_->FetchData(std::move(successCallback));
}

double ZunoFirebaseManager::GetNumber(const std::string& key) const {
  const engine::RemoteValue value = GetConfigValue(key);
  const double number = value.AsDouble();
  const Keys::KeyInfo* info = Keys::Find(key);
  // Only fetched values of keys in the table are checked; a default or an unknown key's number is
  // returned as it is.
  if (info == nullptr || value.source != engine::RemoteValue::Source::Remote) return number;
  // The bounds themselves are accepted. With a range of 0 to 1440 for
  // remote_aoa_time_between_step, 1440 passes, while 2000 or a NaN falls through to the default of
  // 60.
  if (std::isfinite(number) && number >= info->min && number <= info->max) return number;
  // Wrapping the default text in a RemoteValue has it parsed by the same AsDouble as a fetched
  // one.
  const double fallback = engine::RemoteValue{engine::RemoteValue::Source::Default, info->defaultText}.AsDouble();
  engine::Log::Warning("remote configuration: " + key + " is " + value.text + ", outside " +
                       analytics::FloatText(static_cast<float>(info->min)) + " to " +
                       analytics::FloatText(static_cast<float>(info->max)) + "; using the default " +
                       analytics::FloatText(static_cast<float>(fallback)));
  return fallback;
}

}  // namespace game
