#pragma once
// The ads kit's plain types: the ad kinds, the mediation labels, the per-kind configuration with
// its controller rotation, and the list of unit identifiers.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class AdsMediationController;

enum class AdsType { BANNER = 0, INTERSTITIAL = 1, REWARDED = 2 };
enum class AdsMediationType { MAX = 0, ADMOB = 1 };

std::string_view EnumName(AdsType type);
std::string_view EnumName(AdsMediationType type);

// A list of ad unit identifiers and the one in use.
struct AdsID {
  std::vector<std::string> ids;
  int currentID = 0;

  std::string ID() const;
  void ChangeID();
  void Refresh() { currentID = 0; }
  bool IsActive() const { return !ids.empty(); }
};

// One ad kind's configuration: its candidate controllers, in order of preference, and the
// count of failures that moves on to the next one.
struct AdsConfig {
  AdsType adsType = AdsType::INTERSTITIAL;
  AdsMediationType adsMediationType = AdsMediationType::MAX;
  bool isActive = true;
  int adsReloadTime = 0;
  int maxReloadTime = 3;
  int currentAdsID = 0;
  std::vector<AdsMediationController*> adsMediations;

  static AdsConfig For(AdsType type) {
    AdsConfig config;
    config.adsType = type;
    return config;
  }
  // Drops, in place, every controller that does not serve this kind.
  void Init();
  // The current controller; null with an empty list.
  AdsMediationController* GetAdsMediation() const;
  // The first controller of that label, else the first of the list; null with an empty list.
  AdsMediationController* GetAdsMediation(AdsMediationType type) const;
  // One more failure; at maxReloadTime the next controller (wrapping) becomes current.
  void MarkReloadFail();
  bool IsGoodToChangeAds() const { return adsReloadTime >= maxReloadTime; }
  void RefreshLoadAds() { adsReloadTime = 0; }
};

}  // namespace game
