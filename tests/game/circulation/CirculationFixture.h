#pragma once
// A booted game with helpers to lay veins the way a finished purchase and drawing would leave
// them, and to reach the heart and the circulation record.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "game/circulation/Blood.h"
#include "game/circulation/BodyDataSave.h"
#include "game/circulation/BodyManager.h"
#include "game/circulation/HeartPath.h"
#include "game/save/PlayerData.h"
#include "game/tutorial/TutorialSave.h"
#include "game/tutorial/TutorialType.h"
#include "support/GameHarness.h"

namespace game {

class CirculationTest : public testing::Test {
 protected:
  void SetUp() override {
    Boot();
    FinishTutorial();
  }

  // A player past the tutorial, so its steps gate nothing.
  void FinishTutorial() {
    for (TutorialType t : kTutorialTypes)
      if (t != TutorialType::None) harness->Data().tutorialSave.FinishTutorial(t);
  }

  void Boot() {
    GameHarness::Options o;
    o.store = &store;
    harness = std::make_unique<GameHarness>(o);
  }

  // Starts the game again on the same store; the old run ends without any save at exit.
  void Restart() {
    harness.reset();
    Boot();
  }

  BodyDataSave& Save() { return harness->Data().bodyDataSave; }
  BodyManager& Body() { return *harness->Body(); }
  HeartPath& Heart() { return *harness->Body()->heartPath; }
  ListVeinsByPath& Path(BodyPathType t) { return *Heart().FindPath(t); }

  // A vein of `level` on `path`, as a purchase and a drawn vein leave it (the path is added
  // first when needed), then one physics step so a grown-in vein has its level.
  void AddVein(BodyPathType path, int level = 1) {
    if (!Save().IsHaveBodyPath(path)) Save().AddBodyPath(path);
    Save().LevelUpVeinLevel();
    Save().AddVens(path);
    if (level > 1) {
      // A vein of a higher level is what merges leave behind.
      for (auto& v : Save().vensSaves)
        if (v.bodyType == path) v.level.back() = level;
      Save().IsMarkChangeData();
      Save().SaveData();
    }
    Heart().AddVeins(path, level);
    harness->Frames(2);
  }

  int ActiveVeins(BodyPathType path) {
    int n = 0;
    for (const auto& slot : Path(path).veins) n += slot.active ? 1 : 0;
    return n;
  }

  int DropsInFlight() {
    int n = 0;
    for (const auto& b : Heart().bloods) n += b.blood->IsTravelling() ? 1 : 0;
    return n;
  }

  platform::MemoryPreferenceStore store;
  std::unique_ptr<GameHarness> harness;
};

}  // namespace game
