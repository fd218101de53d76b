#pragma once
// A curve on a node: the spline's points are local to the node, so moving, turning or scaling
// the node moves the curve. Evaluate() answers in world space, EvaluateLocal() in the node's.
#include <glm/mat4x4.hpp>

#include "engine/core/Component.h"
#include "engine/spatial/Spline.h"

namespace engine {

class Node;

// Turns the node about z so that its +x axis points along dir in world space (its parent's
// rotation is taken into account). A direction without an XY part leaves it as it is.
void AlignToDirection(Node& node, const glm::vec3& dir, float offsetDegrees = 0.0f);

class SplineContainer : public Component {
 public:
  SplineContainer() = default;
  explicit SplineContainer(Spline curve) : spline(std::move(curve)) {}

  Spline spline;

  // World space. t in 0..1 by distance along the curve.
  SplineSample Evaluate(float t) const;
  glm::vec3 EvaluatePosition(float t) const { return Evaluate(t).position; }
  glm::vec3 EvaluateTangent(float t) const { return Evaluate(t).tangent; }
  // Length in world units (the node's scale applies).
  float Length() const;
  // Aliases of the usual spline-package names.
  float CalculateLength() const { return Length(); }

  SplineSample EvaluateLocal(float t) const { return spline.Evaluate(t); }
  float LocalLength() const { return spline.Length(); }

 private:
  // World length is cached against the world matrix it was measured with.
  mutable glm::mat4 lengthMatrix_{0.0f};
  mutable float worldLength_ = -1.0f;
  mutable float measuredLocalLength_ = -1.0f;
};

}  // namespace engine
