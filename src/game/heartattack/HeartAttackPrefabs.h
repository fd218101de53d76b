#pragma once
// The heart attack mode's prefabs: the manager with the paddles beside the heart
// ("Prefabs/Manager/HeartAttackManager") and the gauge panel ("UI/PanelHeartAttack").
namespace engine {
class World;
class Node;
}  // namespace engine

namespace game {

// The game's boot calls it once.
void RegisterHeartAttackPrefabs();

namespace heartattack {
void BuildHeartAttackManager(engine::World& world, engine::Node& root);
void BuildPanelHeartAttack(engine::World& world, engine::Node& root);
}  // namespace heartattack

}  // namespace game
