#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/render/ShapeBuilder.h"
#include "engine/render/ShapeRenderers.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;

Color Tint(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// The sprite's unit box (-0.5..0.5, y up) onto the rect.
glm::vec2 FromUnit(const Rect& r, glm::vec2 p) { return r.Center() + p * r.Size(); }

std::vector<glm::vec2> MapUnit(const Rect& r, const std::vector<glm::vec2>& pts) {
  std::vector<glm::vec2> out;
  out.reserve(pts.size());
  for (const glm::vec2& p : pts) out.push_back(FromUnit(r, p));
  return out;
}

// The point where a ray from the rect's centre at `angle` (radians, y-up) leaves the shape: the
// ellipse for a fully rounded rect, else the rect's edge.
glm::vec2 Boundary(const Rect& r, bool round, float angle) {
  glm::vec2 c = r.Center(), h = r.Size() * 0.5f;
  glm::vec2 d{std::cos(angle), std::sin(angle)};
  if (round) return c + d * h;
  float tx = std::fabs(d.x) > 1e-9f ? h.x / std::fabs(d.x) : INFINITY;
  float ty = std::fabs(d.y) > 1e-9f ? h.y / std::fabs(d.y) : INFINITY;
  return c + d * std::min(tx, ty);
}

}  // namespace

std::vector<std::vector<glm::vec2>> Image::LocalOutlines(float pixelScale) const {
  std::vector<std::vector<glm::vec2>> out;
  Rect r = rectTransform().LocalRect();
  if (!sprite) {
    out.push_back(ShapeBuilder::RoundedRectPath(r, cornerRadius, ShapeBuilder::SegmentsFor(cornerRadius * pixelScale, 90.0f)));
    return out;
  }
  float unitPixels = std::min(std::fabs(r.width), std::fabs(r.height)) * pixelScale;
  for (const ShapePrimitive& p : sprite->shapes) {
    auto o = ShapeRenderer::OutlineOf(p, unitPixels);
    if (!o.empty()) out.push_back(MapUnit(r, o));
  }
  return out;
}

void Image::Emit(const UIDrawContext& ctx) const {
  if (color.a * ctx.tint.a <= 0.0f) return;
  const Rect r = rectTransform().LocalRect();
  if (r.Empty()) return;
  const bool filled = type == ImageType::Filled;
  float amount = std::isnan(fillAmount) ? 0.0f : std::clamp(fillAmount, 0.0f, 1.0f);
  if (filled && amount <= 0.0f) return;
  const bool partial = filled && amount < 1.0f;

  const float ppx = PixelScale(ctx);
  DrawCommand cmd;
  cmd.kind = sprite ? DrawKind::Mesh : DrawKind::RoundedRect;
  cmd.nodeId = node().Id();
  cmd.color = Tinted(ctx, color);
  cmd.rect = ShapeBuilder::Bounds(ToCanvas(ctx, std::vector<glm::vec2>{r.Min(), r.Max(), {r.x, r.y + r.height}, {r.x + r.width, r.y}}));
  cmd.cornerRadius = cornerRadius * ppx;

  auto outlines = LocalOutlines(ppx);
  if (outlineWidth > 0.0f && !partial)
    for (const auto& o : outlines) ShapeBuilder::Stroke(cmd, ToCanvas(ctx, o), 2.0f * outlineWidth, Tinted(ctx, outlineColor), true);

  if (partial && fillMethod == FillMethod::Radial360) {
    // A pie from the centre over amount * 360 degrees, starting at the origin side.
    static const float kOriginAngle[4] = {-90.0f, 0.0f, 90.0f, 180.0f};
    float start = kOriginAngle[std::clamp(fillOrigin, 0, 3)] * kPi / 180.0f;
    float sweep = amount * 2.0f * kPi * (fillClockwise ? -1.0f : 1.0f);
    bool round = cornerRadius >= 0.5f * std::min(r.width, r.height) - 1e-3f;
    float radiusPx = 0.5f * std::max(r.width, r.height) * ppx;
    int steps = ShapeBuilder::SegmentsFor(radiusPx, std::fabs(sweep) * 180.0f / kPi);
    std::vector<glm::vec2> pie{r.Center()};
    for (int i = 0; i <= steps; ++i) pie.push_back(Boundary(r, round, start + sweep * float(i) / float(steps)));
    ShapeBuilder::Fill(cmd, ToCanvas(ctx, pie), cmd.color);
    ctx.out->commands.push_back(std::move(cmd));
    return;
  }

  // The kept side of a horizontal or vertical fill, as a half-plane dot(p, n) <= c.
  glm::vec2 n{0.0f};
  float c = 0.0f;
  if (partial) {
    bool far = fillOrigin == 1;  // Right / Top
    if (fillMethod == FillMethod::Horizontal) {
      n = far ? glm::vec2(-1.0f, 0.0f) : glm::vec2(1.0f, 0.0f);
      c = far ? -(r.x + r.width - amount * r.width) : r.x + amount * r.width;
    } else {
      n = far ? glm::vec2(0.0f, -1.0f) : glm::vec2(0.0f, 1.0f);
      c = far ? -(r.y + r.height - amount * r.height) : r.y + amount * r.height;
    }
  }
  auto cut = [&](const std::vector<glm::vec2>& o) { return partial ? ShapeBuilder::ClipHalfPlane(o, n, c) : o; };

  if (!sprite) {
    ShapeBuilder::Fill(cmd, ToCanvas(ctx, cut(outlines[0])), cmd.color);
  } else {
    float unit = std::min(std::fabs(r.width), std::fabs(r.height));
    size_t next = 0;
    for (const ShapePrimitive& p : sprite->shapes) {
      DrawColor pc = Tinted(ctx, Tint(p.color, color));
      if (p.kind == ShapePrimitive::Kind::Ring || p.kind == ShapePrimitive::Kind::Polyline) {
        if (partial) continue;  // strokes are not cut; a partial fill shows the filled shapes only
        std::vector<glm::vec2> path;
        bool closed = p.closed;
        if (p.kind == ShapePrimitive::Kind::Ring) {
          float thick = std::min(p.thickness, p.radius);
          float mid = p.radius - thick * 0.5f;
          closed = std::fabs(p.endAngle - p.startAngle) >= 360.0f;
          int seg = ShapeBuilder::SegmentsFor(p.radius * unit * ppx, p.endAngle - p.startAngle);
          path = closed ? ShapeBuilder::CirclePath(p.center, mid, seg)
                        : ShapeBuilder::ArcPath(p.center, mid, p.startAngle, p.endAngle, seg);
        } else {
          path = p.points;
        }
        ShapeBuilder::Stroke(cmd, ToCanvas(ctx, MapUnit(r, path)), std::min(p.thickness, p.kind == ShapePrimitive::Kind::Ring ? p.radius : p.thickness) * unit * ppx, pc, closed);
        continue;
      }
      if (next < outlines.size()) ShapeBuilder::Fill(cmd, ToCanvas(ctx, cut(outlines[next++])), pc);
    }
  }
  if (!cmd.vertices.empty()) ctx.out->commands.push_back(std::move(cmd));
}

}  // namespace engine
