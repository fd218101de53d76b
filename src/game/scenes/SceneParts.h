#pragma once
// Small builders the scene prefabs share: a child node at a local position, and a shape renderer
// (for shapes, or for one picture) on a node.
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Node.h"
#include "engine/render/ShapeRenderers.h"

namespace game::scene {

inline engine::Node& Child(engine::Node& parent, const std::string& name, glm::vec3 at) {
  engine::Node& n = parent.CreateChild(name);
  n.localPosition = at;
  return n;
}

inline engine::ShapeRenderer& Shapes(engine::Node& node, int order) {
  auto& shape = node.AddComponent<engine::ShapeRenderer>();
  shape.sortingOrder = order;
  return shape;
}

inline engine::ShapeRenderer& Picture(engine::Node& node, const char* file, glm::vec2 size, int order) {
  auto& shape = Shapes(node, order);
  shape.picture = file;
  shape.pictureSize = size;
  return shape;
}

}  // namespace game::scene
