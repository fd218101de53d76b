#pragma once
// One virus of the tapping game: it rises out of its hole, stays up for a moment and sinks
// back, unless the player taps it first.
#include <glm/vec3.hpp>

#include "engine/anim/Tween.h"
#include "engine/core/Component.h"

namespace engine {
class Animator;
class Collider;
class Node;
}  // namespace engine

namespace game {

class MiniGameMouseVirusManager;
struct VirusNest;

enum class VirusType { Bad = 0, Good = 1 };

class MouseVirus : public engine::Component {
 public:
  static constexpr float kMoveSeconds = 0.5f;
  static constexpr const char* kHurtTrigger = "Hurt";

  engine::Collider* collider = nullptr;
  engine::Animator* animator = nullptr;
  engine::Node* tutorial = nullptr;
  engine::Node* tutorial2 = nullptr;
  VirusNest* virusNest = nullptr;
  bool busy = false;
  bool free = true;
  float showCounter = 0.0f;
  float showTime = 0.75f;
  VirusType virusType = VirusType::Bad;
  engine::Node* virusModel[2] = {nullptr, nullptr};  // by kind
  MiniGameMouseVirusManager* manager = nullptr;

  void FirstInit();
  void OnCall(VirusNest& nest);
  void CustomeVirus();
  void StartBusy();
  void OnEmptyVirusNest();
  void OnHitVirus();
  void OnHitGoodCell();
  void DelayDead();

  void OnPointerDown() override;

 protected:
  void Update() override;

 private:
  void Hit();
  void SetCollider(bool on);
  void SortFor(const VirusNest& nest);
  engine::Tween move_;
};

}  // namespace game
