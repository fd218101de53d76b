#pragma once
// The platform services a World hands to game code. Each slot holds a pointer the app sets to the
// platform's implementation; an unset slot (or one set back to nullptr) serves a built-in default,
// so a bare World in a test works: an in-memory preference store, silent audio and haptics, the
// system clock at UTC and a reachable network. Services are not owned.
#include <memory>

#include "engine/services/AdsMediation.h"
#include "engine/services/Analytics.h"
#include "engine/services/AppOpenAds.h"
#include "engine/services/Audio.h"
#include "engine/services/Clock.h"
#include "engine/services/Haptics.h"
#include "engine/services/Notifications.h"
#include "engine/services/PreferenceStore.h"
#include "engine/services/RemoteConfig.h"

namespace engine {

class Services {
 public:
  Services();
  ~Services();
  Services(const Services&) = delete;
  Services& operator=(const Services&) = delete;

  IPreferenceStore& Store() const { return store_ ? *store_ : *defaultStore_; }
  IAudioOutput& Audio() const { return audio_ ? *audio_ : *defaultAudio_; }
  IHaptics& Haptics() const { return haptics_ ? *haptics_ : *defaultHaptics_; }
  IClock& Clock() const { return clock_ ? *clock_ : *defaultClock_; }
  INetwork& Network() const { return network_ ? *network_ : *defaultNetwork_; }
  // Without a service set, no ad ever loads.
  IAdsMediation& Ads() const { return ads_ ? *ads_ : *defaultAds_; }
  // Without services set, events are dropped, no fetch ever answers and no app-open ad loads.
  IAnalyticsService& Analytics() const { return analytics_ ? *analytics_ : *defaultAnalytics_; }
  IAttributionService& Attribution() const { return attribution_ ? *attribution_ : *defaultAnalytics_; }
  ISocialService& Social() const { return social_ ? *social_ : *defaultAnalytics_; }
  IRemoteConfig& RemoteConfig() const { return remoteConfig_ ? *remoteConfig_ : *defaultRemoteConfig_; }
  IAppOpenAds& AppOpenAds() const { return appOpenAds_ ? *appOpenAds_ : *defaultAppOpenAds_; }
  ILocalNotifications& Notifications() const { return notifications_ ? *notifications_ : defaultNotifications_; }

  void SetStore(IPreferenceStore* s) { store_ = s; }
  void SetAudio(IAudioOutput* a) { audio_ = a; }
  void SetHaptics(IHaptics* h) { haptics_ = h; }
  void SetClock(IClock* c) { clock_ = c; }
  void SetNetwork(INetwork* n) { network_ = n; }
  void SetAds(IAdsMediation* a) { ads_ = a; }
  void SetAnalytics(IAnalyticsService* a) { analytics_ = a; }
  void SetAttribution(IAttributionService* a) { attribution_ = a; }
  void SetSocial(ISocialService* s) { social_ = s; }
  void SetRemoteConfig(IRemoteConfig* r) { remoteConfig_ = r; }
  void SetAppOpenAds(IAppOpenAds* a) { appOpenAds_ = a; }
  void SetNotifications(ILocalNotifications* n) { notifications_ = n; }

 private:
  IPreferenceStore* store_ = nullptr;
  IAudioOutput* audio_ = nullptr;
  IHaptics* haptics_ = nullptr;
  IClock* clock_ = nullptr;
  INetwork* network_ = nullptr;
  IAdsMediation* ads_ = nullptr;
  IAnalyticsService* analytics_ = nullptr;
  IAttributionService* attribution_ = nullptr;
  ISocialService* social_ = nullptr;
  IRemoteConfig* remoteConfig_ = nullptr;
  IAppOpenAds* appOpenAds_ = nullptr;
  ILocalNotifications* notifications_ = nullptr;

  std::unique_ptr<IPreferenceStore> defaultStore_;
  std::unique_ptr<IAudioOutput> defaultAudio_;
  std::unique_ptr<IHaptics> defaultHaptics_;
  std::unique_ptr<IClock> defaultClock_;
  std::unique_ptr<INetwork> defaultNetwork_;
  std::unique_ptr<IAdsMediation> defaultAds_;
  std::unique_ptr<NoAnalytics> defaultAnalytics_;
  std::unique_ptr<IRemoteConfig> defaultRemoteConfig_;
  std::unique_ptr<IAppOpenAds> defaultAppOpenAds_;
  mutable NoLocalNotifications defaultNotifications_;
};

}  // namespace engine
