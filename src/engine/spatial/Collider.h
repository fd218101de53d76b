#pragma once
// Shapes that ray casts and point queries hit. Each sits on a node and takes the node's world
// transform and layer; a disabled collider (or one on an inactive node) is not hit.
//
//  CircleCollider  a flat disc in the node's local XY plane (a 2D collider): rays hit it where
//                  they cross that plane inside the radius.
//  SphereCollider  a ball; its world radius is radius times the largest axis of the node's scale.
//  BoxCollider     a box in the node's local space (rotated and scaled with it); a size of 0
//                  along z makes it a flat rectangle.
// As usual for ray casts, a ray that starts inside a sphere or box does not hit it.
#include <optional>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/spatial/Camera.h"

namespace engine {

struct ColliderHit {
  float distance = 0.0f;
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};
};

class Collider : public Component {
 public:
  glm::vec3 center{0.0f};  // local offset of the shape

  // The hit of a world-space ray with a unit direction, at distance 0..maxDistance.
  virtual std::optional<ColliderHit> IntersectRay(const Ray& ray, float maxDistance) const = 0;
  // Whether the world XY point lies inside the shape's outline seen along z.
  virtual bool OverlapPoint(const glm::vec2& point) const = 0;
  // The shape's centre in world space.
  glm::vec3 WorldCenter() const;
};

class CircleCollider : public Collider {
 public:
  CircleCollider() = default;
  explicit CircleCollider(float r) : radius(r) {}
  float radius = 0.5f;
  std::optional<ColliderHit> IntersectRay(const Ray& ray, float maxDistance) const override;
  bool OverlapPoint(const glm::vec2& point) const override;
};

class SphereCollider : public Collider {
 public:
  SphereCollider() = default;
  explicit SphereCollider(float r) : radius(r) {}
  float radius = 0.5f;
  float WorldRadius() const;
  std::optional<ColliderHit> IntersectRay(const Ray& ray, float maxDistance) const override;
  bool OverlapPoint(const glm::vec2& point) const override;
};

class BoxCollider : public Collider {
 public:
  BoxCollider() = default;
  explicit BoxCollider(glm::vec3 s) : size(s) {}
  glm::vec3 size{1.0f};
  std::optional<ColliderHit> IntersectRay(const Ray& ray, float maxDistance) const override;
  bool OverlapPoint(const glm::vec2& point) const override;
};

}  // namespace engine
