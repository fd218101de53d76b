#pragma once
// Base of the single-instance managers (GameManager, ProfileManager, ...). Instance() resolves
// through the World being run: the stored instance when it belongs to that World, else one found
// in its scene (also on an inactive node), else a new node carrying a new component. Resolving per
// World is what gives each test, and each harness boot, a fresh game.
//
// The component stores itself when it awakes, so a later duplicate in the same World replaces the
// stored one. A manager that must stay unique instead (the event bus host) overrides
// DestroyDuplicate() to return true: the duplicate then destroys its own node at once.
//
// Derived managers that override Awake call Singleton<T>::Awake() first. The stored pointer is
// cleared by the destructor, which always runs, so it never dangles.
//
// The new node is named T::kSingletonName when the type declares one, else "Singleton".
#include <stdexcept>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"

namespace game {

template <class T>
class Singleton : public engine::Component {
 public:
  ~Singleton() override {
    if (_instance == this) _instance = nullptr;
  }

  // The instance of the current World, created when there is none. Throws std::logic_error when
  // no World is current (a programming error: game code always runs inside a World).
  static T& Instance() {
    if (T* found = Find()) return *found;
    engine::World* world = engine::World::Current();
    if (world == nullptr) throw std::logic_error("Singleton::Instance() without a current World");
    engine::Node& node = world->CreateNode(NodeName());
    T& made = node.template AddComponent<T>();
    _instance = &made;
    return made;
  }

  // The instance of the current World, or nullptr; never creates one.
  static T* Find() {
    engine::World* world = engine::World::Current();
    if (world == nullptr) return nullptr;
    if (_instance != nullptr && &_instance->world() == world && !_instance->IsDestroying())
      return static_cast<T*>(_instance);
    T* found = world->template Find<T>(true);
    if (found != nullptr) _instance = found;
    return found;
  }

 protected:
  // A duplicate of a manager that returns true here destroys itself when it awakes.
  virtual bool DestroyDuplicate() const { return false; }

  void Awake() override {
    Singleton* existing = _instance;
    if (DestroyDuplicate() && existing != nullptr && existing != this && &existing->world() == &world() &&
        !existing->IsDestroying()) {
      node().Destroy();
      return;
    }
    _instance = this;
  }

 private:
  static std::string NodeName() {
    if constexpr (requires { T::kSingletonName; }) {
      return T::kSingletonName;
    } else {
      return "Singleton";
    }
  }

  // Kept as the base type: the destructor compares it after the derived part is gone.
  static inline Singleton* _instance = nullptr;
};

}  // namespace game
