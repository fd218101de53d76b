#pragma once
// Critically damped smoothing of a point towards a target: fast at first, easing in, never
// overshooting, with a top speed. `velocity` carries over between calls.
#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

namespace game {

inline glm::vec3 SmoothDamp(glm::vec3 current, glm::vec3 target, glm::vec3& velocity, float smoothTime, float maxSpeed,
                            float dt) {
  if (dt <= 0.0f) return current;
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * dt;
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  glm::vec3 change = current - target;
  const glm::vec3 goal = target;
  const float maxChange = maxSpeed * smoothTime;
  const float length = glm::length(change);
  if (length > maxChange && length > 0.0f) change *= maxChange / length;
  target = current - change;
  const glm::vec3 temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * decay;
  glm::vec3 out = target + (change + temp) * decay;
  // Past the goal: stop on it.
  if (glm::dot(goal - current, out - goal) > 0.0f) {
    out = goal;
    velocity = glm::vec3(0.0f);
  }
  return out;
}

}  // namespace game
