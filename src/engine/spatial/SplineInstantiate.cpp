#include "engine/spatial/SplineInstantiate.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/spatial/SplineContainer.h"

namespace engine {

namespace {
// A safety net for a zero spacing or a runaway count: past this a layout is a content error.
constexpr size_t kMaxInstances = 4096;
constexpr float kMinSpacing = 1e-3f;
}  // namespace

std::vector<SplineInstantiate::Placement> SplineInstantiate::MakePlan() const {
  std::vector<Placement> plan;
  if (!container || itemsToInstantiate.empty()) return plan;
  Random rng(seed);
  float totalWeight = 0.0f;
  for (const auto& item : itemsToInstantiate) totalWeight += std::max(0.0f, item.probability);
  auto pickItem = [&]() -> size_t {
    if (itemsToInstantiate.size() == 1 || totalWeight <= 0.0f) return 0;
    float r = rng.Range(0.0f, totalWeight);
    for (size_t i = 0; i < itemsToInstantiate.size(); ++i) {
      r -= std::max(0.0f, itemsToInstantiate[i].probability);
      if (r <= 0.0f) return i;
    }
    return itemsToInstantiate.size() - 1;
  };
  auto pickScale = [&]() -> glm::vec3 {
    if (!randomScale) return minScaleOffset;
    float k = rng.Value();
    return minScaleOffset + (maxScaleOffset - minScaleOffset) * k;
  };
  const bool closed = container->spline.Closed();
  if (method == InstantiateMethod::Count) {
    int n = std::clamp(count, 0, int(kMaxInstances));
    for (int i = 0; i < n; ++i) {
      float t = n == 1 ? 0.0f : closed ? float(i) / float(n) : float(i) / float(n - 1);
      plan.push_back({t, pickItem(), pickScale()});
    }
    return plan;
  }
  float length = container->Length();
  float lo = std::max(kMinSpacing, std::min(minSpacing, maxSpacing));
  float hi = std::max(kMinSpacing, std::max(minSpacing, maxSpacing));
  if (length <= 0.0f) {
    plan.push_back({0.0f, pickItem(), pickScale()});
    return plan;
  }
  for (float d = 0.0f; d <= length + 1e-4f; d += (lo == hi ? lo : rng.Range(lo, hi))) {
    if (closed && d >= length - 1e-4f && !plan.empty()) break;  // the start is already laid
    if (plan.size() >= kMaxInstances) {
      Log::Warning("SplineInstantiate on " + node().Path() + ": more than " + std::to_string(kMaxInstances) +
                   " copies at this spacing; laying the first " + std::to_string(kMaxInstances));
      break;
    }
    plan.push_back({std::min(1.0f, d / length), pickItem(), pickScale()});
  }
  return plan;
}

std::vector<float> SplineInstantiate::PlannedTimes() const {
  std::vector<float> out;
  for (const auto& p : MakePlan()) out.push_back(p.t);
  return out;
}

void SplineInstantiate::Clear() {
  for (Node* n : instances_) {
    n->SetActive(false);
    n->Destroy();
  }
  instances_.clear();
  plan_.clear();
  next_ = 0;
}

void SplineInstantiate::UpdateInstances() {
  Clear();
  dirty_ = false;
  plan_ = MakePlan();
  layElapsed_ = 0.0f;
  if (layDuration <= 0.0f) LayUpTo(1.0f);
  else LayUpTo(0.0f);
}

void SplineInstantiate::LayUpTo(float t) {
  while (next_ < plan_.size() && plan_[next_].t <= t + 1e-6f) Lay(plan_[next_++]);
}

void SplineInstantiate::Lay(const Placement& p) {
  const InstantiableItem& item = itemsToInstantiate[p.item];
  Node* copy = nullptr;
  try {
    if (item.factory) copy = &item.factory(world(), node());
    else if (!item.prefab.empty()) copy = &world().Instantiate(item.prefab, &node());
  } catch (const std::exception& e) {
    Log::Error("SplineInstantiate on " + node().Path() + ": cannot make a copy: " + e.what());
    return;
  }
  if (!copy) {
    Log::Error("SplineInstantiate on " + node().Path() + ": an item has neither a prefab nor a factory");
    return;
  }
  if (copy->parent() != &node()) copy->SetParent(&node());
  SplineSample s = container->Evaluate(p.t);
  copy->SetPosition(s.position);
  copy->localScale *= p.scale;
  if (alignToTangent) AlignToDirection(*copy, s.tangent, rotationOffset);
  instances_.push_back(copy);
}

void SplineInstantiate::Update() {
  if (dirty_) UpdateInstances();
  if (!IsLaying()) return;
  layElapsed_ += world().time().deltaTime;
  LayUpTo(layDuration > 0.0f ? layElapsed_ / layDuration : 1.0f);
}

}  // namespace engine
