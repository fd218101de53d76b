#pragma once
namespace engine {
class World;
}

namespace game {

// Builds the analytics kit: the social and attribution managers, the analytics facade, and the
// analytics and remote-configuration manager, which starts its start-up fetch at once. The boot
// calls it right after the ads facade, ahead of the game.
void CreateAnalyticsKit(engine::World& world);

}  // namespace game
