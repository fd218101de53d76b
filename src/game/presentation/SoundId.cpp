#include "game/presentation/SoundId.h"

namespace game {

std::string_view EnumName(SoundId id) {
  switch (id) {
    case SoundId::None: return "None";
    case SoundId::SFX_HeartBeat: return "SFX_HeartBeat";
    case SoundId::SFX_CollectOrgans: return "SFX_CollectOrgans";
    case SoundId::SFX_HeaterNotify: return "SFX_HeaterNotify";
    case SoundId::SFX_LaserLoop: return "SFX_LaserLoop";
    case SoundId::SFX_MergeVein: return "SFX_MergeVein";
    case SoundId::SFX_OrganHeater: return "SFX_OrganHeater";
    case SoundId::SFX_PlugVein: return "SFX_PlugVein";
    case SoundId::SFX_RaiseBlood: return "SFX_RaiseBlood";
    case SoundId::SFX_UIAdsClose: return "SFX_UIAdsClose";
    case SoundId::SFX_UIAdsPopup: return "SFX_UIAdsPopup";
    case SoundId::SFX_UIClick: return "SFX_UIClick";
    case SoundId::SFX_VirusDeath1: return "SFX_VirusDeath1";
    case SoundId::SFX_VirusDeath2: return "SFX_VirusDeath2";
    case SoundId::SFX_Warning: return "SFX_Warning";
  }
  return {};
}

}  // namespace game
