#pragma once
// Pictures drawn in code: a sprite is a named list of shape primitives. World visuals
// (ShapeRenderer) draw primitives in the node's local units; interface images draw a sprite's
// primitives fitted to their rect, the sprite's box -0.5..0.5 on both axes (y up) filling it.
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Color.h"

namespace engine {

// One part of a code-drawn sprite. Filled kinds: Circle, RoundedRect, Polygon. Stroked kinds:
// Ring (an arc band of `thickness` inside `radius`, startAngle..endAngle degrees counter-clockwise
// from +x in the y-up local space) and Polyline (through points, `thickness` wide).
struct ShapePrimitive {
  enum class Kind { Circle, RoundedRect, Polygon, Ring, Polyline };
  Kind kind = Kind::Circle;
  Color color = Color::White();
  glm::vec2 center{0.0f};
  float radius = 0.5f;
  glm::vec2 size{1.0f};
  float cornerRadius = 0.0f;
  float thickness = 0.1f;
  float startAngle = 0.0f, endAngle = 360.0f;
  std::vector<glm::vec2> points;
  bool closed = false;  // Polyline

  static ShapePrimitive Circle(glm::vec2 c, float r, Color col);
  static ShapePrimitive RoundedRect(glm::vec2 c, glm::vec2 s, float corner, Color col);
  static ShapePrimitive Polygon(std::vector<glm::vec2> pts, Color col);
  static ShapePrimitive Ring(glm::vec2 c, float r, float thick, float a0, float a1, Color col);
  static ShapePrimitive Polyline(std::vector<glm::vec2> pts, float thick, Color col, bool closed = false);
};

struct Sprite {
  std::string name;
  std::vector<ShapePrimitive> shapes;
};

using SpritePtr = std::shared_ptr<const Sprite>;

}  // namespace engine
