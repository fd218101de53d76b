#pragma once
// An axis-aligned rectangle: x, y is the minimum corner. In canvas pixels (y down) that is the
// top-left corner; in world units (y up) it is the bottom-left one. The maths does not care.
#include <algorithm>

#include <glm/vec2.hpp>

namespace engine {

struct Rect {
  float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;

  constexpr Rect() = default;
  constexpr Rect(float x_, float y_, float w_, float h_) : x(x_), y(y_), width(w_), height(h_) {}

  static constexpr Rect FromMinMax(glm::vec2 min, glm::vec2 max) {
    return {min.x, min.y, max.x - min.x, max.y - min.y};
  }

  constexpr glm::vec2 Min() const { return {x, y}; }
  constexpr glm::vec2 Max() const { return {x + width, y + height}; }
  constexpr glm::vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  constexpr glm::vec2 Size() const { return {width, height}; }
  constexpr bool Empty() const { return width <= 0.0f || height <= 0.0f; }

  // Half-open on the max side, so two rects that share an edge never both contain a point.
  constexpr bool Contains(glm::vec2 p) const {
    return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height;
  }

  // The overlap; an empty rect (zero size at the clamped corner) when they do not meet.
  constexpr Rect Intersect(const Rect& o) const {
    float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
    float x1 = std::min(x + width, o.x + o.width), y1 = std::min(y + height, o.y + o.height);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
  }

  friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace engine
