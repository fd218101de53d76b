#pragma once
// The filled-shape visuals: circle, rounded rectangle, polygon, and a "sprite drawn in code" that
// holds a list of primitives (icons drawn without image files). All geometry is local to the
// node, centred on its origin unless points say otherwise, with y up.
#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

class CircleRenderer : public Renderer {
 public:
  float radius = 0.5f;
  void Emit(const RenderContext& ctx) const override;
};

class RectRenderer : public Renderer {
 public:
  glm::vec2 size{1.0f, 1.0f};
  float cornerRadius = 0.0f;  // local units
  void Emit(const RenderContext& ctx) const override;
};

class PolygonRenderer : public Renderer {
 public:
  std::vector<glm::vec2> points;  // a simple polygon, convex or concave, either winding
  void Emit(const RenderContext& ctx) const override;
};

// The renderer's colour tints every primitive (multiplied); the material's effects apply to the
// filled primitives as one picture: outlines and glows of all of them go under all fills, and
// the fill level is measured over the bounds of all of them.
class ShapeRenderer : public Renderer {
 public:
  std::vector<ShapePrimitive> shapes;
  void Emit(const RenderContext& ctx) const override;
  // The local outline of a filled primitive (empty for stroked kinds).
  static std::vector<glm::vec2> OutlineOf(const ShapePrimitive& p, float pixelsPerUnit);
};

}  // namespace engine
