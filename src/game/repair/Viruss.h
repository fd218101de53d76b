#pragma once
// One virus of the shooting game. It patrols the game's box from one random point to the next,
// is stunned for a moment by each hit of the laser and bursts when its health runs out. Its
// behaviour is a state machine over four shared states that forward to its own operations.
#include <memory>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "game/repair/StateMachine.h"

namespace engine {
class Animator;
}

namespace game {

class MiniGameShootVirussManager;

enum class VirussType { Viruss1 = 0, Viruss2 = 1 };

class Viruss : public engine::Component {
 public:
  static constexpr const char* kHurtParam = "Hurt";
  static constexpr const char* kDeathTrigger = "OnDeath";
  static constexpr const char* kDeathState = "Death";
  // Seconds for the smoothing towards the target.
  static constexpr float kSmoothTime = 0.25f;
  static constexpr float kArriveDistance = 0.01f;

  VirussType virussType = VirussType::Viruss1;
  engine::Animator* anim = nullptr;
  float HP = 1.0f;
  float HPSetting = 3.0f;
  float timeStunSetting = 0.5f;
  float currentTimeStun = 0.0f;
  glm::vec3 target{0.0f};
  glm::vec3 refVector{0.0f};
  float speed = 2.0f;
  int randomDecesion = 0;
  MiniGameShootVirussManager* manager = nullptr;

  StateMachine<Viruss>& GetStateMachine() { return *m_StateMachine; }

  void OnDamage(float damage);
  void ResetVirus();
  void ChangeVirussState(State<Viruss>* state);
  void OnMove(glm::vec3 moveTarget);
  void Patroll();
  void OnDeath();
  void CallAfterDeath();
  bool IsDead() const { return HP <= 0.0f; }

  virtual void IdleEnter();
  virtual void IdleExecute() {}
  virtual void IdleEnd() {}
  virtual void MoveEnter() {}
  virtual void MoveExecute();
  virtual void MoveEnd() {}
  virtual void HurtEnter();
  virtual void HurtExecute();
  virtual void HurtEnd();
  virtual void ThinkEnter();
  virtual void ThinkExecute() {}
  virtual void ThinkEnd() {}

 protected:
  void Awake() override;
  void Update() override;

 private:
  std::unique_ptr<StateMachine<Viruss>> m_StateMachine;
};

// The shared states; each forwards to the owner's operations of its name.
class VirussIdle : public State<Viruss> {
 public:
  static VirussIdle* Instance();
  void Enter(Viruss& go) override { go.IdleEnter(); }
  void Update(Viruss& go) override { go.IdleExecute(); }
  void End(Viruss& go) override { go.IdleEnd(); }
};

class VirussMove : public State<Viruss> {
 public:
  static VirussMove* Instance();
  void Enter(Viruss& go) override { go.MoveEnter(); }
  void Update(Viruss& go) override { go.MoveExecute(); }
  void End(Viruss& go) override { go.MoveEnd(); }
};

class VirussHurt : public State<Viruss> {
 public:
  static VirussHurt* Instance();
  void Enter(Viruss& go) override { go.HurtEnter(); }
  void Update(Viruss& go) override { go.HurtExecute(); }
  void End(Viruss& go) override { go.HurtEnd(); }
};

class VirussThinking : public State<Viruss> {
 public:
  static VirussThinking* Instance();
  void Enter(Viruss& go) override { go.ThinkEnter(); }
  void Update(Viruss& go) override { go.ThinkExecute(); }
  void End(Viruss& go) override { go.ThinkEnd(); }
};

}  // namespace game
