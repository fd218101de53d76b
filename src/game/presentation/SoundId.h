#pragma once
// The sound effects. Callers play them through AudioManager::PlaySoundEffect.
#include <array>
#include <string_view>

namespace game {

enum class SoundId {
  None = 0,
  SFX_HeartBeat = 1,
  SFX_CollectOrgans = 2,
  SFX_HeaterNotify = 3,
  SFX_LaserLoop = 4,
  SFX_MergeVein = 5,
  SFX_OrganHeater = 6,
  SFX_PlugVein = 7,
  SFX_RaiseBlood = 8,
  SFX_UIAdsClose = 9,
  SFX_UIAdsPopup = 10,
  SFX_UIClick = 11,
  SFX_VirusDeath1 = 12,
  SFX_VirusDeath2 = 13,
  SFX_Warning = 14,
};

// Every effect that has a clip, in enumeration order.
inline constexpr std::array<SoundId, 14> kSoundEffects = {
    SoundId::SFX_HeartBeat,  SoundId::SFX_CollectOrgans, SoundId::SFX_HeaterNotify, SoundId::SFX_LaserLoop,
    SoundId::SFX_MergeVein,  SoundId::SFX_OrganHeater,   SoundId::SFX_PlugVein,     SoundId::SFX_RaiseBlood,
    SoundId::SFX_UIAdsClose, SoundId::SFX_UIAdsPopup,    SoundId::SFX_UIClick,      SoundId::SFX_VirusDeath1,
    SoundId::SFX_VirusDeath2, SoundId::SFX_Warning};

// The member's name text ("SFX_UIClick"); empty for a value outside the enumeration.
std::string_view EnumName(SoundId id);

}  // namespace game
