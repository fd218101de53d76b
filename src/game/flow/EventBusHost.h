#pragma once
// The scene object that carries the World's event bus: the bus lives as long as the World, every
// World has its own, and it drains its next-frame queue once per frame, after every other
// component's Update. A second host in the same World destroys itself at once, so a World never
// has two buses.
#include "game/flow/Singleton.h"
#include "game/foundation/EventManager.h"

namespace game {

class EventBusHost : public Singleton<EventBusHost> {
 public:
  static constexpr const char* kSingletonName = "EventManager";

  EventManager bus;

  // Last: listeners queued during this frame's updates run in the same frame.
  int ExecutionOrder() const override { return 10000; }

  // Makes EventManager's static operations reach the bus of the current World (made on first
  // use, never during a World's teardown). Idempotent.
  static void InstallResolver();

 protected:
  bool DestroyDuplicate() const override { return true; }
  void Update() override { bus.DrainNextFrameQueue(); }
};

}  // namespace game
