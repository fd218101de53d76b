#include "game/flow/EventBusHost.h"

#include "engine/core/World.h"

namespace game {

void EventBusHost::InstallResolver() {
  EventManager::SetResolver([](bool create) -> EventManager* {
    engine::World* world = engine::World::Current();
    if (world == nullptr) return nullptr;
    if (EventBusHost* host = EventBusHost::Find()) return host->IsDestroying() ? nullptr : &host->bus;
    if (!create || world->IsShuttingDown()) return nullptr;
    return &EventBusHost::Instance().bus;
  });
}

}  // namespace game
