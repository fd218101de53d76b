#pragma once
// The heart attack mode as the game manager drives it: a pending flag the heart sets, and the
// start of the mode. A scene manager built from its prefab when one is registered.
#include "engine/core/Component.h"

namespace game {

class HeartAttackManager : public engine::Component {
 public:
  static constexpr const char* kPrefab = "Prefabs/Manager/HeartAttackManager";

  // A heart attack is pending: the next switch to the main mode lands in the heart attack mode.
  // Set by the heart, cleared when the mode starts.
  bool needHeartAttack = false;

  virtual void StartHeartAttackMode() = 0;
};

}  // namespace game
