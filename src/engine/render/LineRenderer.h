#pragma once
// A line through points (trails, drawn veins): a stroke `width` world units wide, optionally
// closed into a loop. Points are world positions (useWorldSpace, the default) or local to the
// node. Material effects other than the outline do not apply to lines.
#include <vector>

#include <glm/vec3.hpp>

#include "engine/render/Renderer.h"

namespace engine {

class LineRenderer : public Renderer {
 public:
  std::vector<glm::vec3> positions;
  float width = 0.1f;
  bool loop = false;
  bool useWorldSpace = true;

  int positionCount() const { return int(positions.size()); }
  void SetPositionCount(int count) { positions.resize(count < 0 ? 0 : size_t(count)); }
  void SetPosition(int index, const glm::vec3& p);
  void AddPosition(const glm::vec3& p) { positions.push_back(p); }
  void SetPositions(std::vector<glm::vec3> ps) { positions = std::move(ps); }
  void Clear() { positions.clear(); }

  void Emit(const RenderContext& ctx) const override;
};

}  // namespace engine
