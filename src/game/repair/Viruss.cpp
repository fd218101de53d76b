#include "game/repair/Viruss.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "game/presentation/AudioManager.h"
#include "game/repair/MiniGameShootVirussManager.h"
#include "game/repair/SmoothDamp.h"

namespace game {

VirussIdle* VirussIdle::Instance() {
  static VirussIdle state;
  return &state;
}
VirussMove* VirussMove::Instance() {
  static VirussMove state;
  return &state;
}
VirussHurt* VirussHurt::Instance() {
  static VirussHurt state;
  return &state;
}
VirussThinking* VirussThinking::Instance() {
  static VirussThinking state;
  return &state;
}

void Viruss::Awake() {
  m_StateMachine = std::make_unique<StateMachine<Viruss>>(*this);
  m_StateMachine->ChangeCurrentState(VirussIdle::Instance());
  m_StateMachine->ChangeState(VirussIdle::Instance());
  HP = HPSetting;
}

void Viruss::Update() { m_StateMachine->Update(); }

void Viruss::ResetVirus() {
  HP = HPSetting;
  refVector = glm::vec3(0.0f);
  if (anim != nullptr) anim->SetBool(kHurtParam, false);
  m_StateMachine->ChangeCurrentState(VirussIdle::Instance());
  m_StateMachine->ChangeState(VirussIdle::Instance());
}

void Viruss::ChangeVirussState(State<Viruss>* state) { m_StateMachine->ChangeState(state); }

void Viruss::OnMove(glm::vec3 moveTarget) {
  target = moveTarget;
  ChangeVirussState(VirussMove::Instance());
}

void Viruss::Patroll() {
  if (manager != nullptr) target = manager->GetRandomVector();
  ChangeVirussState(VirussMove::Instance());
}

void Viruss::OnDamage(float damage) {
  if (HP <= 0.0f) return;
  HP = std::max(0.0f, HP - damage);
  if (HP > 0.0f) {
    // A hit while stunned leaves the stun running; it does not start again.
    if (m_StateMachine->GetCurrentState() != VirussHurt::Instance()) ChangeVirussState(VirussHurt::Instance());
    return;
  }
  OnDeath();
}

void Viruss::OnDeath() {
  float length = 0.0f;
  if (anim != nullptr) {
    anim->SetTrigger(kDeathTrigger);
    length = anim->ClipLength(kDeathState);
  }
  world().DelayedCall(length, [this] { CallAfterDeath(); }).SetLink(node());
}

void Viruss::CallAfterDeath() {
  if (manager != nullptr) manager->OnVirussDeath(*this);
  if (AudioManager* audio = world().Find<AudioManager>(true))
    audio->PlaySoundEffect(virussType == VirussType::Viruss1 ? SoundId::SFX_VirusDeath1 : SoundId::SFX_VirusDeath2, 1.0f);
  node().SetActive(false);
}

void Viruss::IdleEnter() {
  if (HP > 0.0f) Patroll();
}

void Viruss::MoveExecute() {
  if (HP <= 0.0f) return;
  const glm::vec3 at = node().localPosition;
  node().localPosition = SmoothDamp(at, target, refVector, kSmoothTime, speed, world().time().deltaTime);
  if (glm::length(node().localPosition - target) <= kArriveDistance) {
    node().localPosition = target;
    ChangeVirussState(VirussIdle::Instance());
  }
}

void Viruss::HurtEnter() {
  if (anim != nullptr) anim->SetBool(kHurtParam, true);
  currentTimeStun = 0.0f;
}

void Viruss::HurtExecute() {
  currentTimeStun += world().time().deltaTime;
  if (currentTimeStun >= timeStunSetting) ChangeVirussState(m_StateMachine->GetLastState());
}

void Viruss::HurtEnd() {
  if (anim != nullptr) anim->SetBool(kHurtParam, false);
}

void Viruss::ThinkEnter() { Patroll(); }

}  // namespace game
