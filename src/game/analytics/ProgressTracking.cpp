/*
 * Passes each game moment on to the progress record or the analytics manager. The record is looked
 * up again on each call, so no pointer is kept that could outlive its profile manager.
 */
#include "game/analytics/ProgressTracking.h"

#include "game/analytics/ALManagerAndSave.h"
#include "game/analytics/ZunoAnalyticsManager.h"
#include "game/save/ProfileManager.h"

namespace game::tracking {

// The record lives inside the profile's player data, so the pointer is good only as long as that
// manager.
ALManagerAndSave* Progress() {
  ProfileManager* profile = ProfileManager::Find();
  return profile != nullptr ? &profile->playerData.aLManagerAndSave : nullptr;
}

void OnHeartTab() {
  if (ALManagerAndSave* p = Progress()) p->OnHeartTab();
}
void StartMileStone(BodyPathType bodyType) {
  if (ALManagerAndSave* p = Progress()) p->StartMileStone(bodyType);
}
void MileStoneDone(BodyPathType bodyType) {
  if (ALManagerAndSave* p = Progress()) p->MileStoneDone(bodyType);
}
void StartDryOrgan(BodyPathType bodyType) {
  if (ALManagerAndSave* p = Progress()) p->StartDryOrgan(bodyType);
}
void StopDryOrgan(BodyPathType bodyType) {
  if (ALManagerAndSave* p = Progress()) p->StopDryOrgan(bodyType);
}
void SaveTimePlayLevel() {
  if (ALManagerAndSave* p = Progress()) p->SaveTimePlayLevel();
}
void LevelUp(int level) {
  if (ALManagerAndSave* p = Progress()) p->LevelUp(level);
}
// The level goes through the analytics manager, not the record.
void TrackLevel() {
  if (ZunoAnalyticsManager* analytics = ZunoAnalyticsManager::Find()) analytics->TrackLevel();
}

}  // namespace game::tracking
