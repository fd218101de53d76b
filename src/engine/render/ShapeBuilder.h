#pragma once
// Tessellation of shapes into the triangle meshes of the draw list, in canvas pixels.
//
// Two layers: outline paths (circle, arc, rounded rect) as point lists, which callers may
// transform point by point (world visuals project them through the camera), and mesh builders
// that fill or stroke a path already in canvas pixels, adding the one-pixel anti-aliasing fringe.
// The Make* functions combine both for axis-aligned shapes drawn straight in canvas pixels.
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/DrawList.h"

namespace engine {

class ShapeBuilder {
 public:
  // Width of the anti-aliasing fringe, canvas pixels.
  static constexpr float kFringe = 1.0f;

  // --- paths ---
  // Segments that keep a circle of this radius (pixels) within a quarter pixel of round, for a
  // sweep in degrees.
  static int SegmentsFor(float radiusPixels, float sweepDegrees = 360.0f);
  // A closed circle outline (first point not repeated).
  static std::vector<glm::vec2> CirclePath(glm::vec2 center, float radius, int segments);
  // Arc from startDeg to endDeg (0 = +x, positive turning from +x towards +y), both ends included.
  static std::vector<glm::vec2> ArcPath(glm::vec2 center, float radius, float startDeg, float endDeg,
                                        int segments);
  // A closed rounded-rect outline; the radius is clamped to half the shorter side.
  static std::vector<glm::vec2> RoundedRectPath(const Rect& rect, float radius, int segmentsPerCorner);

  // --- meshes, appended to cmd.vertices / cmd.indices ---
  // Fills a simple polygon (convex or concave, either winding). Fewer than 3 distinct points add
  // nothing.
  // The triangles of an outline met again (the same points and colour as a recent fill) come
  // from a memo of recent fills instead of being worked out anew.
  static void Fill(DrawCommand& cmd, const std::vector<glm::vec2>& path, DrawColor color, bool antiAlias = true);
  // The same, always worked out (what the memo holds).
  static void FillUncached(DrawCommand& cmd, const std::vector<glm::vec2>& path, DrawColor color,
                           bool antiAlias = true);
  // A band of `thickness` centred on the path.
  static void Stroke(DrawCommand& cmd, const std::vector<glm::vec2>& path, float thickness, DrawColor color,
                     bool closed, bool antiAlias = true);
  // A soft band outside a closed path fading from `color` to transparent over `width` (glows).
  static void Halo(DrawCommand& cmd, const std::vector<glm::vec2>& path, float width, DrawColor color);
  // Fan of a convex path coloured from `centerColor` at `center` to `edgeColor` on the path.
  static void RadialGradient(DrawCommand& cmd, glm::vec2 center, const std::vector<glm::vec2>& path,
                             DrawColor centerColor, DrawColor edgeColor);

  // The part of a closed polygon at or below y = level (Sutherland-Hodgman against one line); in a
  // y-up space that is the lower part. Empty when nothing is below.
  static std::vector<glm::vec2> ClipBelowY(const std::vector<glm::vec2>& path, float level);
  // The part of a closed polygon where dot(p, normal) <= offset.
  static std::vector<glm::vec2> ClipHalfPlane(const std::vector<glm::vec2>& path, glm::vec2 normal, float offset);
  // Bounds of the points (an empty rect at the origin for none).
  static Rect Bounds(const std::vector<glm::vec2>& path);

  // Ear-clipping triangulation of a simple polygon: indices into path, three per triangle.
  static std::vector<int> Triangulate(const std::vector<glm::vec2>& path);
  // Twice the signed area: positive when the points turn from +x towards +y.
  static float SignedArea2(const std::vector<glm::vec2>& path);

  // --- complete commands in canvas pixels ---
  static DrawCommand MakeCircle(glm::vec2 center, float radius, DrawColor color);
  // A band between radius - thickness and radius, from startDeg to endDeg.
  static DrawCommand MakeRing(glm::vec2 center, float radius, float thickness, float startDeg, float endDeg,
                              DrawColor color);
  static DrawCommand MakeRoundedRect(const Rect& rect, float cornerRadius, DrawColor color);
  // A stroke of `thickness` just inside the rect's edge.
  static DrawCommand MakeRectOutline(const Rect& rect, float cornerRadius, float thickness, DrawColor color);
  static DrawCommand MakePolygon(std::vector<glm::vec2> points, DrawColor color);
  static DrawCommand MakePolyline(std::vector<glm::vec2> points, float thickness, DrawColor color,
                                  bool closed = false);
  static DrawCommand MakeText(std::string text, glm::vec2 position, float fontSize, DrawColor color,
                              TextHAlign h = TextHAlign::Left, TextVAlign v = TextVAlign::Top, bool bold = false,
                              float maxWidth = 0.0f);
  static DrawCommand MakePushClip(const Rect& clip);
  static DrawCommand MakePopClip(bool stillClipped, const Rect& clip = {});
};

}  // namespace engine
