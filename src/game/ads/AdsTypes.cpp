/*
 * Names the ad enums, steps through unit identifiers and rotates an ad kind's controllers after
 * repeated failures. The current indexes are public fields, so the getters that use them check the
 * range themselves.
 */
#include "game/ads/AdsTypes.h"

#include <algorithm>

#include "game/ads/AdsMediationController.h"

namespace game {

std::string_view EnumName(AdsType type) {
  switch (type) {
    case AdsType::BANNER: return "BANNER";
    case AdsType::INTERSTITIAL: return "INTERSTITIAL";
    case AdsType::REWARDED: return "REWARDED";
  }
  return {};
}

std::string_view EnumName(AdsMediationType type) {
  switch (type) {
    case AdsMediationType::MAX: return "MAX";
    case AdsMediationType::ADMOB: return "ADMOB";
  }
  return {};
}

std::string AdsID::ID() const {
  if (ids.empty()) return {};
  // An index left outside the list by hand reads as the first identifier.
  if (currentID < 0 || currentID >= static_cast<int>(ids.size())) return ids.front();
  return ids[static_cast<size_t>(currentID)];
}

// Two identifiers give 0, 1, 0; an empty list stays at 0.
void AdsID::ChangeID() {
  ++currentID;
  if (currentID >= static_cast<int>(ids.size())) currentID = 0;
}

void AdsConfig::Init() {
  // The survivors keep their order but may move to lower positions. The current index does not
  // follow its controller; it goes back to 0 only when it falls past the end.
  std::erase_if(adsMediations, [this](AdsMediationController* c) { return c == nullptr || !c->IsActive(adsType); });
  if (currentAdsID >= static_cast<int>(adsMediations.size())) currentAdsID = 0;
}

AdsMediationController* AdsConfig::GetAdsMediation() const {
  if (adsMediations.empty()) return nullptr;
  if (currentAdsID < 0 || currentAdsID >= static_cast<int>(adsMediations.size())) return adsMediations.front();
  return adsMediations[static_cast<size_t>(currentAdsID)];
}

AdsMediationController* AdsConfig::GetAdsMediation(AdsMediationType type) const {
  for (AdsMediationController* c : adsMediations)
    if (c->GetAdsMediationType() == type) return c;
  return adsMediations.empty() ? nullptr : adsMediations.front();
}

void AdsConfig::MarkReloadFail() {
  ++adsReloadTime;
  // With maxReloadTime at 3, the first and second failures only count; the third clears the count
  // and advances the index, so the next controller gets three tries of its own.
  if (adsReloadTime < maxReloadTime) return;
  adsReloadTime = 0;
  ++currentAdsID;
  if (currentAdsID >= static_cast<int>(adsMediations.size())) currentAdsID = 0;
}

}  // namespace game
