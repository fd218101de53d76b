#pragma once
// The organ dryer mode's prefabs: the manager with its scene ("Prefabs/Manager/OrganDryManager")
// and its panel ("UI/PanelOrganDryer"). The game's boot registers them once.
namespace engine {
class World;
class Node;
}  // namespace engine

namespace game {

void RegisterDryerPrefabs();

namespace dryer {
void BuildOrganDryManager(engine::World& world, engine::Node& root);
}  // namespace dryer

namespace ui {
void BuildPanelOrganDryer(engine::World& world, engine::Node& root);
}  // namespace ui

}  // namespace game
