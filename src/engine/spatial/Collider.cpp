#include "engine/spatial/Collider.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>
#include <glm/matrix.hpp>

#include "engine/core/Node.h"

namespace engine {

namespace {

// Casting in the node's local space keeps the ray parameter equal to the world distance: the
// direction is transformed but not renormalised.
struct LocalRay {
  glm::vec3 origin, direction;
};

bool Invertible(const glm::mat4& m) { return std::fabs(glm::determinant(m)) > 1e-12f; }

LocalRay ToLocal(const glm::mat4& inv, const Ray& ray) {
  return {glm::vec3(inv * glm::vec4(ray.origin, 1.0f)), glm::vec3(inv * glm::vec4(ray.direction, 0.0f))};
}

glm::vec3 WorldNormal(const glm::mat4& m, const glm::vec3& localNormal) {
  // Normals transform by the inverse transpose.
  glm::vec3 n = glm::vec3(glm::transpose(glm::inverse(m)) * glm::vec4(localNormal, 0.0f));
  float len = glm::length(n);
  return len > 0.0f ? n / len : localNormal;
}

// A point on the node's local XY plane at the node's own depth under the world point (x, y).
bool LocalXYOf(const Node& node, const glm::vec2& p, glm::vec2& out) {
  glm::mat4 m = node.WorldMatrix();
  if (!Invertible(m)) return false;
  glm::mat4 inv = glm::inverse(m);
  // A line through (x, y) along world z, met with the local plane z = 0.
  LocalRay r = ToLocal(inv, Ray{{p.x, p.y, 0.0f}, {0.0f, 0.0f, 1.0f}});
  if (std::fabs(r.direction.z) < 1e-9f) {
    // The plane is seen edge-on: it covers no area along z.
    return false;
  }
  float t = -r.origin.z / r.direction.z;
  glm::vec3 q = r.origin + r.direction * t;
  out = {q.x, q.y};
  return true;
}

}  // namespace

glm::vec3 Collider::WorldCenter() const { return node().TransformPoint(center); }

// ---- circle ----

std::optional<ColliderHit> CircleCollider::IntersectRay(const Ray& ray, float maxDistance) const {
  glm::mat4 m = node().WorldMatrix();
  if (!Invertible(m) || radius <= 0.0f) return std::nullopt;
  LocalRay r = ToLocal(glm::inverse(m), ray);
  if (std::fabs(r.direction.z) < 1e-9f) return std::nullopt;  // parallel to the disc
  float t = (center.z - r.origin.z) / r.direction.z;
  if (t < 0.0f || t > maxDistance) return std::nullopt;
  glm::vec3 q = r.origin + r.direction * t;
  glm::vec2 d{q.x - center.x, q.y - center.y};
  if (glm::dot(d, d) > radius * radius) return std::nullopt;
  ColliderHit hit;
  hit.distance = t;
  hit.point = ray.GetPoint(t);
  hit.normal = WorldNormal(m, {0.0f, 0.0f, r.direction.z > 0.0f ? -1.0f : 1.0f});
  return hit;
}

bool CircleCollider::OverlapPoint(const glm::vec2& point) const {
  glm::vec2 q;
  if (radius <= 0.0f || !LocalXYOf(node(), point, q)) return false;
  glm::vec2 d = q - glm::vec2(center);
  return glm::dot(d, d) <= radius * radius;
}

// ---- sphere ----

float SphereCollider::WorldRadius() const {
  glm::vec3 s = glm::abs(node().LossyScale());
  return radius * std::max({s.x, s.y, s.z});
}

std::optional<ColliderHit> SphereCollider::IntersectRay(const Ray& ray, float maxDistance) const {
  float r = WorldRadius();
  if (r <= 0.0f) return std::nullopt;
  glm::vec3 c = WorldCenter();
  glm::vec3 oc = ray.origin - c;
  if (glm::dot(oc, oc) < r * r) return std::nullopt;  // starts inside
  float b = glm::dot(oc, ray.direction);
  float disc = b * b - (glm::dot(oc, oc) - r * r);
  if (disc < 0.0f) return std::nullopt;
  float t = -b - std::sqrt(disc);
  if (t < 0.0f || t > maxDistance) return std::nullopt;
  ColliderHit hit;
  hit.distance = t;
  hit.point = ray.GetPoint(t);
  hit.normal = glm::normalize(hit.point - c);
  return hit;
}

bool SphereCollider::OverlapPoint(const glm::vec2& point) const {
  glm::vec3 c = WorldCenter();
  float r = WorldRadius();
  glm::vec2 d = point - glm::vec2(c);
  return r > 0.0f && glm::dot(d, d) <= r * r;
}

// ---- box ----

std::optional<ColliderHit> BoxCollider::IntersectRay(const Ray& ray, float maxDistance) const {
  glm::mat4 m = node().WorldMatrix();
  if (!Invertible(m)) return std::nullopt;
  LocalRay r = ToLocal(glm::inverse(m), ray);
  glm::vec3 half = glm::abs(size) * 0.5f;
  glm::vec3 lo = center - half, hi = center + half;
  float tNear = -std::numeric_limits<float>::infinity(), tFar = std::numeric_limits<float>::infinity();
  int nearAxis = -1;
  float nearSign = 0.0f;
  for (int a = 0; a < 3; ++a) {
    if (std::fabs(r.direction[a]) < 1e-12f) {
      if (r.origin[a] < lo[a] || r.origin[a] > hi[a]) return std::nullopt;
      continue;
    }
    float t0 = (lo[a] - r.origin[a]) / r.direction[a];
    float t1 = (hi[a] - r.origin[a]) / r.direction[a];
    float sign = -1.0f;  // entering through the low face
    if (t0 > t1) std::swap(t0, t1), sign = 1.0f;
    if (t0 > tNear) tNear = t0, nearAxis = a, nearSign = sign;
    tFar = std::min(tFar, t1);
    if (tNear > tFar) return std::nullopt;
  }
  if (nearAxis < 0 || tNear < 0.0f || tNear > maxDistance) return std::nullopt;  // inside, behind or too far
  ColliderHit hit;
  hit.distance = tNear;
  hit.point = ray.GetPoint(tNear);
  glm::vec3 n{0.0f};
  n[nearAxis] = nearSign;
  hit.normal = WorldNormal(m, n);
  return hit;
}

bool BoxCollider::OverlapPoint(const glm::vec2& point) const {
  glm::vec2 q;
  if (!LocalXYOf(node(), point, q)) return false;
  glm::vec2 half = glm::abs(glm::vec2(size)) * 0.5f;
  glm::vec2 d = glm::abs(q - glm::vec2(center));
  return d.x <= half.x && d.y <= half.y;
}

}  // namespace engine
