#include "engine/spatial/Camera.h"

#include <cmath>
#include <cstring>

#include <glm/geometric.hpp>

#include "engine/core/Input.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"

namespace engine {

namespace {
constexpr float kDegToRad = 0.01745329252f;
// Keeps a perspective division finite for points on the camera plane.
float SafeDepth(float z) {
  constexpr float kMin = 1e-6f;
  if (std::fabs(z) >= kMin) return z;
  return z < 0.0f ? -kMin : kMin;
}
}  // namespace

float Camera::Aspect() { return kCanvasWidth / kCanvasHeight; }

const Camera::Axes& Camera::Basis() const {
  const glm::mat4 m = node().WorldMatrix();
  if (axesValid_ && std::memcmp(&m, &axesMatrix_, sizeof(glm::mat4)) == 0) return axes_;
  // As Node::TransformDirection does it, so the axes are the node's to the bit.
  auto direction = [&m](const glm::vec3& local) {
    const glm::vec3 d = glm::vec3(m * glm::vec4(local, 0.0f));
    const float len = glm::length(d);
    return len > 0.0f ? d / len : d;
  };
  axes_.position = glm::vec3(m[3]);
  axes_.right = direction({1, 0, 0});
  axes_.up = direction({0, 1, 0});
  axes_.forward = direction({0, 0, 1});
  axesMatrix_ = m;
  axesValid_ = true;
  return axes_;
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
  const Axes& a = Basis();
  glm::vec3 v = world - a.position;
  float x = glm::dot(v, a.right), y = glm::dot(v, a.up), z = glm::dot(v, a.forward);
  float halfH, halfW;
  if (orthographic) {
    halfH = orthographicSize;
  } else {
    halfH = SafeDepth(z) * std::tan(fieldOfView * 0.5f * kDegToRad);
  }
  halfW = halfH * Aspect();
  float nx = halfW != 0.0f ? x / halfW : 0.0f;  // -1..1 across the view
  float ny = halfH != 0.0f ? y / halfH : 0.0f;
  return {(nx * 0.5f + 0.5f) * kCanvasWidth, (0.5f - ny * 0.5f) * kCanvasHeight, z};
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
  float nx = screen.x / kCanvasWidth * 2.0f - 1.0f;
  float ny = 1.0f - screen.y / kCanvasHeight * 2.0f;
  float halfH = orthographic ? orthographicSize : screen.z * std::tan(fieldOfView * 0.5f * kDegToRad);
  float halfW = halfH * Aspect();
  const Axes& a = Basis();
  return a.position + a.right * (nx * halfW) + a.up * (ny * halfH) + a.forward * screen.z;
}

Ray Camera::ScreenPointToRay(const glm::vec2& screen) const {
  Ray ray;
  if (orthographic) {
    ray.origin = ScreenToWorldPoint({screen.x, screen.y, nearClipPlane});
    ray.direction = Forward();
  } else {
    ray.origin = ScreenToWorldPoint({screen.x, screen.y, nearClipPlane});
    glm::vec3 d = ray.origin - Position();
    float len = glm::length(d);
    ray.direction = len > 0.0f ? d / len : Forward();
  }
  return ray;
}

float Camera::WorldUnitsPerPixel(float depthAhead) const {
  float halfH = orthographic ? orthographicSize : std::fabs(depthAhead) * std::tan(fieldOfView * 0.5f * kDegToRad);
  return 2.0f * halfH / kCanvasHeight;
}

Camera* Camera::Main(const World& world) {
  Camera* best = nullptr;
  for (Camera* c : world.FindAll<Camera>()) {
    if (!c->IsActiveAndEnabled()) continue;
    if (!best || c->depth > best->depth) best = c;
  }
  return best;
}

}  // namespace engine
