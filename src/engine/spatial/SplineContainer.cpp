#include "engine/spatial/SplineContainer.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/Node.h"

namespace engine {

void AlignToDirection(Node& node, const glm::vec3& dir, float offsetDegrees) {
  if (dir.x == 0.0f && dir.y == 0.0f) return;
  float angle = std::atan2(dir.y, dir.x) * 57.29577951f + offsetDegrees;
  float parentZ = node.parent() ? node.parent()->EulerAngles().z : 0.0f;
  node.localEulerAngles.z = angle - parentZ;
}

SplineSample SplineContainer::Evaluate(float t) const {
  SplineSample local = spline.Evaluate(t);
  glm::mat4 m = node().WorldMatrix();
  SplineSample out;
  out.position = glm::vec3(m * glm::vec4(local.position, 1.0f));
  glm::vec3 d = glm::vec3(m * glm::vec4(local.tangent, 0.0f));
  float len = glm::length(d);
  out.tangent = len > 1e-12f ? d / len : glm::vec3(0.0f);
  return out;
}

float SplineContainer::Length() const {
  glm::mat4 m = node().WorldMatrix();
  float localLength = spline.Length();
  if (worldLength_ >= 0.0f && m == lengthMatrix_ && localLength == measuredLocalLength_) return worldLength_;
  // Under a non-uniform scale the world length is not the local one times a factor, so measure
  // the transformed polyline.
  constexpr size_t kSamples = 512;
  auto pts = spline.SamplePoints(kSamples);
  float total = 0.0f;
  for (size_t i = 1; i < pts.size(); ++i) {
    glm::vec3 a = glm::vec3(m * glm::vec4(pts[i - 1], 1.0f));
    glm::vec3 b = glm::vec3(m * glm::vec4(pts[i], 1.0f));
    total += glm::distance(a, b);
  }
  // The polyline undercuts the curve slightly; scale it to agree with the local table when the
  // transform is a similarity (the usual case) so that both lengths match exactly then.
  if (localLength > 0.0f) {
    float localPoly = 0.0f;
    for (size_t i = 1; i < pts.size(); ++i) localPoly += glm::distance(pts[i - 1], pts[i]);
    if (localPoly > 0.0f) total *= localLength / localPoly;
  }
  lengthMatrix_ = m;
  measuredLocalLength_ = localLength;
  worldLength_ = total;
  return total;
}

}  // namespace engine
