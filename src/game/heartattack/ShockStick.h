#pragma once
// The defibrillator paddles beside the heart. Their animator swings them onto the heart when the
// "Shock" flag goes up; the clip fires the spark at the moment of contact and lowers the flag
// again when the paddles are back, ready for the next shock.
#include "engine/core/Component.h"

namespace engine {
class Animator;
class Node;
}  // namespace engine

namespace game {

class HeartAttackManager;

class ShockStick : public engine::Component {
 public:
  static constexpr const char* kShockParam = "Shock";
  // Clip events the paddles' animation raises.
  static constexpr const char* kLightingEvent = "LightingOn";
  static constexpr const char* kRechargeEvent = "OnShockRecharge";

  HeartAttackManager* heartAttackManager = nullptr;
  engine::Animator* shockStictAnim = nullptr;
  // The spark shown at contact.
  engine::Node* shockEffect = nullptr;

  void OnShock();
  void OnShockRecharge();
  void LightingOn();
  // Sparks played so far (the state snapshot and tests read it).
  int SparkCount() const { return sparks_; }

 protected:
  void Awake() override;

 private:
  int sparks_ = 0;
};

}  // namespace game
