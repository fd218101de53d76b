#pragma once
// The skeleton constructor's prefabs: the manager with its scene
// ("Prefabs/Manager/SkeletonConstructManager") and its panel ("UI/PanelSkeletonConstructor").
// The game's boot registers them once.
namespace engine {
class World;
class Node;
}  // namespace engine

namespace game {

void RegisterSkeletonPrefabs();

namespace skeleton {
void BuildSkeletonConstructManager(engine::World& world, engine::Node& root);
}  // namespace skeleton

namespace ui {
void BuildPanelSkeletonConstructor(engine::World& world, engine::Node& root);
}  // namespace ui

// The skeleton lesson's steps: the HUD's skeleton button, then the free first tool.
class SkeletonConstructManager;
class PanelSkeletonConstructor;
void PlaceSkeletonTutorial(SkeletonConstructManager& manager, PanelSkeletonConstructor& panel);

}  // namespace game
