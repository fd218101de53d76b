#pragma once
// The platform services a World hands to game code. Each slot holds a pointer the app sets to the
// platform's implementation; an unset slot (or one set back to nullptr) serves a built-in default,
// so a bare World in a test works: an in-memory preference store, silent audio and haptics, the
// system clock at UTC and a reachable network. Services are not owned.
#include <memory>

#include "engine/services/AdsMediation.h"
#include "engine/services/Audio.h"
#include "engine/services/Clock.h"
#include "engine/services/Haptics.h"
#include "engine/services/PreferenceStore.h"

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

  void SetStore(IPreferenceStore* s) { store_ = s; }
  void SetAudio(IAudioOutput* a) { audio_ = a; }
  void SetHaptics(IHaptics* h) { haptics_ = h; }
  void SetClock(IClock* c) { clock_ = c; }
  void SetNetwork(INetwork* n) { network_ = n; }
  void SetAds(IAdsMediation* a) { ads_ = a; }

 private:
  IPreferenceStore* store_ = nullptr;
  IAudioOutput* audio_ = nullptr;
  IHaptics* haptics_ = nullptr;
  IClock* clock_ = nullptr;
  INetwork* network_ = nullptr;
  IAdsMediation* ads_ = nullptr;

  std::unique_ptr<IPreferenceStore> defaultStore_;
  std::unique_ptr<IAudioOutput> defaultAudio_;
  std::unique_ptr<IHaptics> defaultHaptics_;
  std::unique_ptr<IClock> defaultClock_;
  std::unique_ptr<INetwork> defaultNetwork_;
  std::unique_ptr<IAdsMediation> defaultAds_;
};

}  // namespace engine
