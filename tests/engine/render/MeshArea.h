#pragma once
// Measures tessellated meshes: the area of the triangles whose corners all carry one colour,
// which leaves out the anti-aliasing fringe (its outer corners are transparent).
#include <cmath>

#include "engine/render/DrawList.h"

namespace engine::testing {

inline float SolidArea(const DrawCommand& cmd, DrawColor color) {
  float area = 0.0f;
  for (size_t i = 0; i + 2 < cmd.indices.size(); i += 3) {
    const DrawVertex& a = cmd.vertices[cmd.indices[i]];
    const DrawVertex& b = cmd.vertices[cmd.indices[i + 1]];
    const DrawVertex& c = cmd.vertices[cmd.indices[i + 2]];
    if (!(a.color == color && b.color == color && c.color == color)) continue;
    glm::vec2 u = b.position - a.position, v = c.position - a.position;
    area += 0.5f * std::fabs(u.x * v.y - u.y * v.x);
  }
  return area;
}

}  // namespace engine::testing
