#pragma once
// Starting the game in a World: the one routine the app and the test harness both use.
//
//   game::RegisterGame();                       // once per process: every prefab of the game
//   engine::World world(seed);
//   world.services().SetStore(&store);         // and audio, haptics, clock as the app chooses
//   game::BootGame(world, {.versionStatus = game::VersionStatus::Cheat});
//   while (running) world.Frame(dt);           // the start-up routine runs in the first frames
//
// BootGame reads every configuration asset before it builds anything, so a broken asset throws
// AssetError (naming file, field and problem) before the first frame and leaves no scene behind.
#include "game/save/VersionStatus.h"

namespace engine {
class World;
}

namespace game {

class GameManager;

struct GameBootOptions {
  VersionStatus versionStatus = VersionStatus::Publish;
};

// Registers every prefab of the game and binds the event bus to the running World. Runs once per
// process; later calls do nothing, so a prefab registered over a path afterwards stays.
void RegisterGame();

// Reads the configuration assets, then builds the scene in `world` (made current): the event
// bus, the game manager with its audio and camera managers, the profile manager (which loads
// every save record), the canvas with its panel manager, the body and, where their prefabs are
// registered, the tutorial and heart attack managers. Calls RegisterGame() itself.
GameManager& BootGame(engine::World& world, const GameBootOptions& options = {});

}  // namespace game
