#include "engine/spatial/Camera.h"

#include <cmath>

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

glm::vec3 Camera::Position() const { return node().Position(); }
glm::vec3 Camera::Forward() const { return node().Forward(); }
glm::vec3 Camera::Up() const { return node().Up(); }
glm::vec3 Camera::Right() const { return node().Right(); }

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
  glm::vec3 v = world - Position();
  float x = glm::dot(v, Right()), y = glm::dot(v, Up()), z = glm::dot(v, Forward());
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
  return Position() + Right() * (nx * halfW) + Up() * (ny * halfH) + Forward() * screen.z;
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
