#pragma once
// Queries over the colliders of a World. Masks are bit masks of node layers (see Layers.h).
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/spatial/Camera.h"
#include "engine/spatial/Layers.h"

namespace engine {

class Collider;
class Node;
class World;

struct RaycastHit {
  Collider* collider = nullptr;
  Node* node = nullptr;
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};
  float distance = 0.0f;
};

class Physics {
 public:
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  // The nearest hit within maxDistance on a layer in layerMask. Of two hits at the same distance
  // (flat shapes on one plane) the collider made later wins, as later objects sit on top.
  static std::optional<RaycastHit> Raycast(const World& world, const Ray& ray, float maxDistance = kInfinity,
                                           uint32_t layerMask = LayerMask::kDefaultRaycastLayers);
  // Every hit, nearest first (same tie rule).
  static std::vector<RaycastHit> RaycastAll(const World& world, const Ray& ray, float maxDistance = kInfinity,
                                            uint32_t layerMask = LayerMask::kDefaultRaycastLayers);
  // A collider whose outline seen along z contains the world XY point (the last made, if several).
  static Collider* OverlapPoint(const World& world, const glm::vec2& point,
                                uint32_t layerMask = LayerMask::kDefaultRaycastLayers);
  static std::vector<Collider*> OverlapPointAll(const World& world, const glm::vec2& point,
                                                uint32_t layerMask = LayerMask::kDefaultRaycastLayers);
};

}  // namespace engine
