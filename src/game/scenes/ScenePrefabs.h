#pragma once
// The opening and ending scenes as prefabs ("Prefabs/Manager/OpeningScene",
// "Prefabs/Manager/EndingScene"): each its own small world far from the body, with its camera.
namespace engine {
class World;
class Node;
}  // namespace engine

namespace game {

// The game's boot calls it once.
void RegisterScenePrefabs();

namespace scenes {
void BuildOpeningScene(engine::World& world, engine::Node& root);
void BuildEndingScene(engine::World& world, engine::Node& root);
}  // namespace scenes

}  // namespace game
