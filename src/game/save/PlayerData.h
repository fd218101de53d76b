#pragma once
// Every save record of the player, one live object each for the whole run. Records reach the
// preference store through the current World's services, and save themselves when they change,
// so PlayerData only loads them, in a fixed order, and steps the ones that run every frame.
//
// A record joins in three places: a member here in the record order, its LoadData in
// LoadData() in the load order, and (if it has one) its per-frame step in OnUpdate().
#include "game/analytics/ALManagerAndSave.h"
#include "game/circulation/BodyDataSave.h"
#include "game/dryer/OrganDryerSave.h"
#include "game/save/ResourseSave.h"
#include "game/save/SettingDataSave.h"
#include "game/skeleton/SkeletonConstructSave.h"
#include "game/tutorial/TutorialSave.h"

namespace game {

struct PlayerData {
  // In record order.
  ALManagerAndSave aLManagerAndSave;
  ResourseSave resourseSave;
  OrganDryerSave organDryerSave;
  BodyDataSave bodyDataSave;
  TutorialSave tutorialSave;
  SkeletonConstructSave skeletonConstructSave;
  SettingDataSave settingDataSave;

  // Loads every record in load order, then applies the sound setting to the audio.
  void LoadData();
  // The per-frame steps of the records that have one.
  void OnUpdate(float deltaTime);
  // The first-run set-up of the records that have one; the game manager calls it once, on the
  // game's first run.
  void CheckFirstGame();
  // Records save themselves; nothing to do.
  void SaveData() {}
};

}  // namespace game
