#pragma once
// A sprite is a picture: either an SVG file from the assets (`picture`, drawn by the platform)
// or a named list of shape primitives drawn in code. World visuals (ShapeRenderer) draw it in the
// node's local units; interface images fit it to their rect. Either way the sprite's box is
// -0.5..0.5 on both axes (y up): a picture's viewBox is stretched over that box.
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
  // A path relative to the assets root ("art/organs/brain.svg"). When set, the sprite is that
  // picture and `shapes` are not drawn.
  std::string picture;
};

using SpritePtr = std::shared_ptr<const Sprite>;

// A sprite holding only the picture at `path` (its name is the path).
SpritePtr PictureSprite(std::string path);

}  // namespace engine
