#pragma once
// The mark a virus leaves on a broken vein: it sits on the vein's curve and crawls back and forth
// between two time positions, so a broken path is seen at a glance. The first marker of a path
// asks for the repair button, which follows it on screen.
#include "engine/anim/Tween.h"
#include "engine/core/Component.h"
#include "game/circulation/BodyPathType.h"

namespace engine {
class SplineContainer;
class SplineFollower;
}  // namespace engine

namespace game {

class VeinNeedFix : public engine::Component {
 public:
  // How long after it is laid the marker takes its place and asks for its button.
  static constexpr float kSettleSeconds = 0.1f;
  // How much further along each next marker of a path starts, in curve time.
  static constexpr float kPhaseStep = 0.3f;

  float speed = 0.1f;  // curve time per second
  float minTime = 0.2f;
  float maxTime = 0.8f;
  BodyPathType bodyType = BodyPathType::None;
  float timeOnSpline = 0.2f;
  bool onMinus = false;
  int myIndex = 0;

  void SetSpline(engine::SplineContainer* curve, BodyPathType type, int indexVeinNeedFix);
  // Whether the marker still exists (a button asks before it follows one).
  static bool IsAlive(const VeinNeedFix* marker);

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  engine::SplineFollower* follower_ = nullptr;
  void AskForButton();

  engine::Tween settle_;
  bool crawling_ = false;
  bool buttonAsked_ = false;
};

}  // namespace game
