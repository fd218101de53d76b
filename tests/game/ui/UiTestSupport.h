#pragma once
// Shared by the interface's game tests.
#include "game/flow/GameManager.h"
#include "support/GameHarness.h"

namespace game {

// A first run plays the opening scene, and its pre-process animation, before the main mode;
// tests of the HUD start after them.
inline void PlayPastOpening(GameHarness& game, float maxSeconds = 60.0f) {
  float t = 0;
  for (; t < maxSeconds && !game.Game().inited; t += 0.25f) game.Advance(0.25f);
  for (; t < maxSeconds && game.Find("PanelPreProcess") != nullptr; t += 0.25f) game.Advance(0.25f);
  game.Advance(0.25f);
}

}  // namespace game
