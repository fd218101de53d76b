#include "game/heartattack/ShockStick.h"

#include "engine/anim/Animator.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"

namespace game {

void ShockStick::Awake() {
  if (shockStictAnim == nullptr) return;
  shockStictAnim->OnEvent(kLightingEvent, [this] { LightingOn(); });
  shockStictAnim->OnEvent(kRechargeEvent, [this] { OnShockRecharge(); });
}

void ShockStick::OnShock() {
  if (shockStictAnim != nullptr) shockStictAnim->SetBool(kShockParam, true);
}

void ShockStick::OnShockRecharge() {
  if (shockStictAnim != nullptr) shockStictAnim->SetBool(kShockParam, false);
}

void ShockStick::LightingOn() {
  ++sparks_;
  if (shockEffect == nullptr) return;
  // A short flash that bursts outwards, then hides until the next contact.
  engine::World& w = world();
  w.tweens().KillTweensOf(*shockEffect);
  shockEffect->localScale = glm::vec3(0.4f);
  shockEffect->SetActive(true);
  w.tweens().Scale(*shockEffect, 1.3f, 0.18f).SetEase(engine::Ease::OutQuad).OnComplete([this] {
    if (shockEffect != nullptr) shockEffect->SetActive(false);
  });
}

}  // namespace game
