#pragma once
// A booted game past the tutorial with the brain's veins broken, and the way into either repair
// game as the player gets there: the repair button, the fade, the game drawn.
#include <gtest/gtest.h>

#include <string>

#include "../circulation/CirculationFixture.h"
#include "engine/core/World.h"
#include "game/boosts/WatchADSManager.h"
#include "game/flow/GameManager.h"
#include "game/repair/MiniGameMouseVirusManager.h"
#include "game/repair/MiniGameShootVirussManager.h"
#include "game/repair/PanelSwitchMode.h"
#include "game/ui/PanelADS.h"
#include "game/ui/PanelADSDefault.h"
#include "game/ui/UIManager.h"

namespace game {

class RepairGameTest : public CirculationTest {
 protected:
  static constexpr int kShooting = 0;
  static constexpr int kTapping = 1;

  void BreakBrain(int veins = 2) {
    for (int i = 0; i < veins; ++i) AddVein(BodyPathType::Brain);
    Save().AddVeinFix(BodyPathType::Brain);
    Heart().InitVeins();
    harness->Advance(0.3f);
  }

  // Presses the repair button with a seed whose draw is `which`, and waits until the screen is
  // covered and the game has started behind it.
  void Enter(int which) {
    harness->SeedNextRepairGame(which);
    ASSERT_TRUE(harness->Tap("btnActiveVein"));
    ASSERT_EQ(harness->Game().miniGameMode, which);
    harness->Advance(PanelSwitchMode::kCoverSeconds + 0.05f);
  }

  // And until the fade has cleared.
  void EnterAndClear(int which) {
    Enter(which);
    harness->Advance(PanelSwitchMode::kClearSeconds + 0.05f);
  }

  MiniGameShootVirussManager& Shooting() { return *harness->Game().miniGameShootVirussManager; }
  MiniGameMouseVirusManager& Tapping() { return *harness->Game().miniGameMouseVirusManager; }
  bool Shown(UIPanelType type) { return harness->UI().IsPanelShown(type); }
  bool NoVirusOffered() {
    WatchADSManager* boosts = harness->World().Find<WatchADSManager>(true);
    if (boosts == nullptr || boosts->panelADS == nullptr) return false;
    for (const PanelADSDefault* offer : boosts->panelADS->panelADSDefaults)
      if (offer != nullptr && offer->node().ActiveInHierarchy() && offer->type == WatchVideoRewardType::NoVirus)
        return true;
    return false;
  }
};

}  // namespace game
