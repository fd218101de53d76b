#pragma once
// A small state machine with a current and a last state. States are shared objects that act on
// the owner handed to them, so one state object serves every owner.

namespace game {

template <class T>
class State {
 public:
  virtual ~State() = default;
  virtual void Enter(T& go) = 0;
  virtual void Update(T& go) = 0;
  virtual void End(T& go) = 0;
};

template <class T>
class StateMachine {
 public:
  explicit StateMachine(T& owner) : m_Owner(&owner) {}

  // The caller makes sure a current state exists.
  void ChangeState(State<T>* state) {
    lastState = currentState;
    if (currentState != nullptr) currentState->End(*m_Owner);
    currentState = state;
    if (currentState != nullptr) currentState->Enter(*m_Owner);
  }
  // Sets the state without leaving the old one or entering the new one.
  void ChangeCurrentState(State<T>* state) { currentState = state; }
  void Update() {
    if (currentState != nullptr) currentState->Update(*m_Owner);
  }
  State<T>* GetLastState() const { return lastState; }
  State<T>* GetCurrentState() const { return currentState; }

  State<T>* currentState = nullptr;
  State<T>* lastState = nullptr;
  T* m_Owner = nullptr;
};

}  // namespace game
