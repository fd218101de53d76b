#pragma once
// What the platform renderer draws for one frame: an ordered list of commands in canvas pixels
// (a logical 1080 x 1920 screen, origin top left, y down), already projected by the active
// camera and sorted back to front. Draw them in order; later commands cover earlier ones.
//
// Every shape arrives tessellated: a triangle list with per-vertex colours (the outer edges carry
// a one-pixel fringe fading to transparent, which is the anti-aliasing), so the platform draws
// all shapes with one geometry call each and needs no shape code of its own. The shape's own
// parameters (centre, radius, rect, ...) ride along for tests, tools and debugging only.
//
// Colours are 8-bit straight (not premultiplied) RGBA with every opacity (the visual's, its
// canvas groups', the fade) already multiplied into alpha. Blend them with ordinary alpha
// blending.
//
// Text is not tessellated: the platform lays it out and rasterises it (DejaVu Sans / Sans Bold).
//
// Pictures (SVG files) are textured triangles: the platform rasterises the file at the quad's
// size on screen and maps it onto the vertices through their uvs; the vertex colours tint it.
//
// Clipping: PushClip and PopClip each carry the clip state that holds after them (the rect
// already intersected with the enclosing clip), so the platform just applies it; no stack needed.
#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Color.h"
#include "engine/spatial/Rect.h"

namespace engine {

struct DrawColor {
  uint8_t r = 255, g = 255, b = 255, a = 255;

  // Channels clamped to 0..1, then alpha multiplied by opacity.
  static DrawColor From(const Color& c, float opacity = 1.0f);
  DrawColor WithAlpha(uint8_t alpha) const { return {r, g, b, alpha}; }
  friend constexpr bool operator==(const DrawColor&, const DrawColor&) = default;
};

struct DrawVertex {
  glm::vec2 position{0.0f, 0.0f};  // canvas pixels
  DrawColor color;
};

enum class DrawKind : uint8_t {
  Circle,       // filled disc: center, radius
  Ring,         // arc band: center, radius (outer), thickness, startAngle..endAngle
  RoundedRect,  // filled rect: rect, cornerRadius (0 = sharp corners)
  RectOutline,  // stroke just inside the rect's edge: rect, cornerRadius, thickness
  Polygon,      // filled simple polygon, convex or concave: points
  Polyline,     // stroke through points: points, thickness
  Mesh,         // free triangles (glows, gradients, clipped fills): vertices only
  Text,         // see the text fields
  Picture,      // an SVG picture: picture, points (its quad), vertices + indices + uvs (the part shown)
  PushClip,     // clip state after the command: clipEnabled, clip
  PopClip,
};

enum class TextHAlign : uint8_t { Left, Center, Right };
enum class TextVAlign : uint8_t { Top, Middle, Bottom };

struct DrawCommand {
  DrawKind kind = DrawKind::Mesh;
  // The node that produced the command (0 for overlays and synthetic commands).
  uint64_t nodeId = 0;

  // --- geometry: what to draw for every shape kind (Circle .. Mesh) ---
  std::vector<DrawVertex> vertices;
  std::vector<int> indices;  // a triangle list: three indices per triangle, into vertices

  // --- the shape's parameters, for inspection ---
  DrawColor color;             // main colour (for Text: the text colour)
  glm::vec2 center{0.0f, 0.0f};
  float radius = 0.0f;
  float thickness = 0.0f;
  // Degrees, 0 pointing right (+x), increasing clockwise on screen (towards +y).
  float startAngle = 0.0f, endAngle = 360.0f;
  Rect rect;
  float cornerRadius = 0.0f;
  std::vector<glm::vec2> points;

  // --- text ---
  // UTF-8; '\n' breaks lines. position is the anchor: the alignment says which edge or middle
  // of the laid-out block sits on it (Left: block's left edge at position.x; Middle: block's
  // vertical centre at position.y; ...). Each line is aligned on its own within the block.
  std::string text;
  glm::vec2 position{0.0f, 0.0f};
  float fontSize = 0.0f;  // pixel height of the font in canvas pixels
  TextHAlign hAlign = TextHAlign::Left;
  TextVAlign vAlign = TextVAlign::Top;
  bool bold = false;
  // > 0: wrap at word boundaries to lines no wider than this (canvas pixels); 0 = no wrapping.
  float maxWidth = 0.0f;

  // --- picture ---
  // The file, relative to the assets root ("art/organs/brain.svg").
  std::string picture;
  // One per vertex: where the vertex falls in the picture, 0..1 from its top-left corner. A fill
  // cut leaves only the kept part's triangles, so uvs stop short of 1.
  std::vector<glm::vec2> uvs;
  // true: only the picture's shape, in the vertex colours (a liquid filling it, its outline).
  bool silhouette = false;
  // points holds the whole picture's quad in canvas pixels: top-left, top-right, bottom-right,
  // bottom-left of the picture (before any cut); its side lengths set the rasterised size.

  // --- clip (PushClip / PopClip) ---
  bool clipEnabled = false;  // false: no clipping after this command
  Rect clip;                 // canvas pixels, when clipEnabled
};

struct DrawList {
  // The active camera's background; the platform clears the frame with it first.
  DrawColor clearColor{0, 0, 0, 255};
  std::vector<DrawCommand> commands;

  void Clear() { commands.clear(); }
  size_t Size() const { return commands.size(); }
  // Appends another list's commands after these (overlays go last, so they are on top).
  void Append(const DrawList& other) { commands.insert(commands.end(), other.commands.begin(), other.commands.end()); }
};

}  // namespace engine
