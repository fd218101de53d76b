#pragma once
// What the app reads off the world to draw it and to press on it.
#include <optional>

#include <glm/vec2.hpp>

#include "engine/render/DrawList.h"

namespace engine {
class World;
class Node;
}  // namespace engine

namespace app {

// The frame's picture: world through the active camera, then the canvas, then overlays.
engine::DrawList SceneDrawList(engine::World& world);
// The canvas point a press must land on to hit the node; empty when it has nothing to press.
std::optional<glm::vec2> ScreenPointOfNode(engine::World& world, engine::Node& node);

}  // namespace app
