#pragma once
// How the game's rules tell progress tracking and analytics of their moments, in one line each.
// Without a profile manager (a bare record in a test) nothing is tracked.
#include "game/circulation/BodyPathType.h"

namespace game {
class ALManagerAndSave;
}

namespace game::tracking {

// The running game's progress record, or null without a profile manager.
ALManagerAndSave* Progress();

void OnHeartTab();
void StartMileStone(BodyPathType bodyType);
void MileStoneDone(BodyPathType bodyType);
void StartDryOrgan(BodyPathType bodyType);
void StopDryOrgan(BodyPathType bodyType);
void SaveTimePlayLevel();
// The level being completed, before it is raised.
void LevelUp(int level);
// After a level-up: the player's level as a user property.
void TrackLevel();

}  // namespace game::tracking
