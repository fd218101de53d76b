#include "engine/spatial/SplineFollower.h"

#include <cmath>

#include "engine/core/Node.h"
#include "engine/spatial/SplineContainer.h"

namespace engine {

void SplineFollower::SetContainer(SplineContainer* c) {
  container = c;
  Apply();
}

void SplineFollower::SetTime(float t) {
  time_ = std::isfinite(t) ? t : 0.0f;
  Apply();
}

void SplineFollower::Apply() {
  if (!container) return;
  SplineSample s = container->Evaluate(time_);
  node().SetPosition(s.position);
  if (alignToTangent) AlignToDirection(node(), s.tangent, rotationOffset);
}

}  // namespace engine
