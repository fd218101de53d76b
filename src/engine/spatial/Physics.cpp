#include "engine/spatial/Physics.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/spatial/Collider.h"

namespace engine {

namespace {
bool Eligible(const Collider& c, uint32_t mask) {
  return c.IsActiveAndEnabled() && LayerMask::Contains(mask, c.node().layer);
}
}  // namespace

std::vector<RaycastHit> Physics::RaycastAll(const World& world, const Ray& ray, float maxDistance,
                                            uint32_t layerMask) {
  std::vector<RaycastHit> hits;
  if (std::isnan(maxDistance) || maxDistance < 0.0f) return hits;
  // Collect in creation order, then reverse so a stable sort puts later colliders first on ties.
  std::vector<Collider*> colliders = world.FindAll<Collider>();
  for (auto it = colliders.rbegin(); it != colliders.rend(); ++it) {
    Collider* c = *it;
    if (!Eligible(*c, layerMask)) continue;
    if (auto h = c->IntersectRay(ray, maxDistance))
      hits.push_back({c, &c->node(), h->point, h->normal, h->distance});
  }
  std::stable_sort(hits.begin(), hits.end(),
                   [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
  return hits;
}

std::optional<RaycastHit> Physics::Raycast(const World& world, const Ray& ray, float maxDistance,
                                           uint32_t layerMask) {
  auto hits = RaycastAll(world, ray, maxDistance, layerMask);
  if (hits.empty()) return std::nullopt;
  return hits.front();
}

std::vector<Collider*> Physics::OverlapPointAll(const World& world, const glm::vec2& point, uint32_t layerMask) {
  std::vector<Collider*> out;
  std::vector<Collider*> colliders = world.FindAll<Collider>();
  for (auto it = colliders.rbegin(); it != colliders.rend(); ++it)
    if (Eligible(**it, layerMask) && (*it)->OverlapPoint(point)) out.push_back(*it);
  return out;
}

Collider* Physics::OverlapPoint(const World& world, const glm::vec2& point, uint32_t layerMask) {
  auto all = OverlapPointAll(world, point, layerMask);
  return all.empty() ? nullptr : all.front();
}

}  // namespace engine
