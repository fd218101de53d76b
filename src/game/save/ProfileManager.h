#pragma once
// The owner of every save record and of the configuration assets. It loads all records the
// moment it is created, before any game rule runs, and steps the records that run every frame.
#include "game/flow/Singleton.h"
#include "game/save/DataConfig.h"
#include "game/save/PlayerData.h"
#include "game/save/VersionStatus.h"

namespace game {

class ProfileManager : public Singleton<ProfileManager> {
 public:
  static constexpr const char* kSingletonName = "ProfileManager";

  // The build flavour; the app sets it from its options.
  VersionStatus versionStatus = VersionStatus::Publish;
  PlayerData playerData;
  DataConfig dataConfig;

  bool IsSoundOn() const { return playerData.settingDataSave.soundOn; }
  bool IsEffectOn() const { return playerData.settingDataSave.effectOn; }
  bool IsShowCheat() const { return versionStatus == VersionStatus::Cheat; }
  bool IsShowDebug() const {
    return versionStatus == VersionStatus::Cheat || versionStatus == VersionStatus::NoCheat;
  }

 protected:
  void Awake() override;
  void Update() override;
};

}  // namespace game
