#pragma once
// One blood drop: travels from the heart along its vein's curve and, on arrival, pays its organ
// path and (in the main mode) blood coin.
#include <functional>

#include <glm/vec3.hpp>

#include "engine/anim/Tween.h"
#include "engine/core/Component.h"
#include "game/circulation/BodyPathType.h"

namespace engine {
class SplineAnimate;
class SplineContainer;
}  // namespace engine

namespace game {

class Blood : public engine::Component {
 public:
  // Drops bound for the brain travel this much faster.
  static constexpr float kBrainSpeedFactor = 1.5f;

  engine::SplineAnimate* splineAnimate = nullptr;
  BodyPathType bodyPathTarget = BodyPathType::None;
  std::function<void(BodyPathType)> actionWhenDone;
  glm::vec3 pointSpawnEffect{0.0f};
  int venLevel = -1;
  // The animator's speed as set on the prefab, read when the drop is created.
  float speed = 0;

  void SetSpline(engine::SplineContainer* container);
  void StartBlood(int venLevel, glm::vec3 pointSpawnEffect, BodyPathType type);
  void SetLevel(int venLevel);
  void ResetBlood();
  void StopBlood();

  bool IsTravelling() const { return arrival_.IsActive(); }
  // Coin multiplier per vein level: 1, 5 or 20.
  static int ConvertLevelToMultipleConst(int level);

 protected:
  void Awake() override;

 private:
  void ResetAnimate();
  engine::Tween arrival_;
};

}  // namespace game
