#pragma once
// Lays copies of a template along a SplineContainer: at a spacing (world units between
// neighbours, drawn between minSpacing and maxSpacing) or a fixed count, at once or progressively
// over layDuration seconds from the curve's start to its end. The copies are children of this
// node, placed at curve points and optionally turned along the tangent. Which template (when
// there are several, by probability), the spacing and the random scale come from the
// instancer's own seeded generator, so a rebuild lays the same pieces and the world's random
// sequence is not disturbed.
#include <functional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Random.h"

namespace engine {

class Node;
class SplineContainer;
class World;

struct InstantiableItem {
  // Either a registered prefab path or a factory that builds the copy under `parent`.
  std::string prefab;
  std::function<Node&(World& world, Node& parent)> factory;
  float probability = 1.0f;  // relative weight among the items
};

enum class InstantiateMethod { Spacing, Count };

class SplineInstantiate : public Component {
 public:
  SplineContainer* container = nullptr;
  std::vector<InstantiableItem> itemsToInstantiate;
  InstantiateMethod method = InstantiateMethod::Spacing;
  float minSpacing = 1.0f, maxSpacing = 1.0f;  // world units, Spacing method
  int count = 10;                               // Count method
  // Multiplies each copy's own scale. Random between the two when randomScale, else minScaleOffset.
  glm::vec3 minScaleOffset{1.0f}, maxScaleOffset{1.0f};
  bool randomScale = false;
  bool alignToTangent = true;
  float rotationOffset = 0.0f;  // degrees
  // 0 lays everything at once; otherwise copies appear over this many seconds (scaled time), each
  // when the laying front passes its place on the curve.
  float layDuration = 0.0f;
  uint32_t seed = 0;

  // Removes every laid copy (destroyed at the end of the frame, hidden at once).
  void Clear();
  // Clears and lays the copies again now.
  void UpdateInstances();
  // Rebuild at the next Update.
  void SetDirty() { dirty_ = true; }
  bool IsLaying() const { return next_ < plan_.size(); }
  const std::vector<Node*>& Instances() const { return instances_; }
  // Where the copies go, as normalised curve times (what UpdateInstances will lay).
  std::vector<float> PlannedTimes() const;

 protected:
  void Update() override;
  void OnDestroy() override { instances_.clear(); }

 private:
  struct Placement {
    float t;
    size_t item;
    glm::vec3 scale;
  };
  std::vector<Placement> MakePlan() const;
  void LayUpTo(float t);
  void Lay(const Placement& p);

  std::vector<Node*> instances_;
  std::vector<Placement> plan_;
  size_t next_ = 0;
  float layElapsed_ = 0.0f;
  bool dirty_ = false;
};

}  // namespace engine
