#pragma once
// The player's settings: music and sound, and haptic feedback. A newly made record has every
// flag off, so a stored record that lacks a flag loads with it off; the first run switches
// sound and vibration on.
#include "game/save/SaveBase.h"

namespace game {

class SettingDataSave : public SaveBase {
 public:
  static constexpr const char* kKey = "SettingDataSave";

  bool soundOn = false;
  // Reported by ProfileManager::IsEffectOn; nothing sets it and loading does not restore it.
  bool effectOn = false;
  bool vibrationOn = false;

  template <class V>
  void Visit(V& v) {
    SaveBase::Visit(v);
    v.Field("soundOn", soundOn, record::Any{});
    v.Field("effectOn", effectOn, record::Any{});
    v.Field("vibrationOn", vibrationOn, record::Any{});
  }

  void LoadData() override;
  // Also mutes or unmutes music and effects at once.
  void ChangeSoundStatus(bool soundOn);
  void ChangeVibrationStatus(bool vibrationOn);
};

}  // namespace game
