#pragma once
// The heart attack mode: when the heart has run dry too often it stops, and the player revives it
// with defibrillator shocks timed against a sweeping marker. The manager holds the shock points,
// plays out each shock (paddles, heartbeat, the heart's fill) and ends the mode once the points
// reach the requirement. There is no way to fail: the player shocks until the heart restarts.
#include "engine/core/Component.h"
#include "game/heartattack/ShockStatus.h"

namespace engine {
class Node;
}

namespace game {

class ShockStick;
class PanelHeartAttack;
class HeartPath;

class HeartAttackManager : public engine::Component {
 public:
  static constexpr const char* kPrefab = "Prefabs/Manager/HeartAttackManager";
  // The shock plays out for this long before the heart answers.
  static constexpr float kRechargeSeconds = 1.0f;
  // A fill short of the requirement shows this long, then drops back.
  static constexpr float kFillDropSeconds = 0.65f;
  // The restarted heart beats this long before the main mode comes back.
  static constexpr float kEndSeconds = 1.0f;

  // Editor references.
  ShockStick* shockStick = nullptr;
  engine::Node* shockStictObj = nullptr;
  // Found through the panel manager on first use.
  PanelHeartAttack* panelHeartAttack = nullptr;

  int shockPointRequire = 10;
  int currentShockPoint = 0;
  // A heart attack is pending: the next switch to the main mode lands in the heart attack mode.
  // Set by the heart, cleared when the mode starts.
  bool needHeartAttack = false;

  virtual void StartHeartAttackMode();
  void OnShock(ShockStatus shockStatus);
  void SetHeartAttack() { needHeartAttack = true; }
  bool CheckNeedHeartAttack() const { return needHeartAttack; }

 protected:
  void Awake() override;

 private:
  void Recharge();
  void EndMode();
  PanelHeartAttack* Panel();
  static HeartPath* Heart();
};

}  // namespace game
