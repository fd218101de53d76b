#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <glm/geometric.hpp>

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

// The point where a ray from the box's centre at `angle` leaves the sprite's box (-0.5..0.5).
glm::vec2 OnUnitBox(float angle) {
  glm::vec2 d{std::cos(angle), std::sin(angle)};
  float m = std::max(std::fabs(d.x), std::fabs(d.y));
  return d * (0.5f / m);
}

// The kept part of the sprite's box for a fill of `amount` (0..1, below 1), in the box.
std::vector<glm::vec2> FillCutOfBox(const Image& img, float amount) {
  const std::vector<glm::vec2> box = UnitBox();
  const bool far = img.fillOrigin == 1;  // Right / Top
  switch (img.fillMethod) {
    case FillMethod::Horizontal:
      return far ? ShapeBuilder::ClipHalfPlane(box, {-1.0f, 0.0f}, -(0.5f - amount))
                 : ShapeBuilder::ClipHalfPlane(box, {1.0f, 0.0f}, -0.5f + amount);
    case FillMethod::Vertical:
      return far ? ShapeBuilder::ClipHalfPlane(box, {0.0f, -1.0f}, -(0.5f - amount))
                 : ShapeBuilder::ClipHalfPlane(box, {0.0f, 1.0f}, -0.5f + amount);
    case FillMethod::Radial360: {
      // A pie from the centre; the box's corners inside the sweep are kept exactly.
      static const float kOriginAngle[4] = {-90.0f, 0.0f, 90.0f, 180.0f};
      const float start = kOriginAngle[std::clamp(img.fillOrigin, 0, 3)] * kPi / 180.0f;
      const float dir = img.fillClockwise ? -1.0f : 1.0f;
      const float sweep = amount * 2.0f * kPi;
      std::vector<glm::vec2> pie{{0.0f, 0.0f}, OnUnitBox(start)};
      // Corners lie at 45 + 90 k degrees; keep those inside the sweep, in its order.
      std::vector<std::pair<float, glm::vec2>> corners;
      for (int k = 0; k < 4; ++k) {
        float corner = (45.0f + 90.0f * float(k)) * kPi / 180.0f;
        float along = std::fmod(dir * (corner - start) + 4.0f * kPi, 2.0f * kPi);
        if (along > 1e-5f && along < sweep - 1e-5f) corners.push_back({along, OnUnitBox(corner)});
      }
      std::sort(corners.begin(), corners.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
      for (const auto& c : corners) pie.push_back(c.second);
      pie.push_back(OnUnitBox(start + dir * sweep));
      return pie;
    }
  }
  return box;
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
  if (sprite && !sprite->picture.empty()) {
    EmitPicture(ctx, r, partial ? amount : 1.0f);
    return;
  }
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

void Image::EmitPicture(const UIDrawContext& ctx, const Rect& r, float amount) const {
  const std::vector<glm::vec2> box = UnitBox();
  auto toCanvas = [&](const std::vector<glm::vec2>& unit) { return ToCanvas(ctx, MapUnit(r, unit)); };
  auto quadOf = [&](const std::vector<glm::vec2>& b) { return toCanvas({b[3], b[2], b[1], b[0]}); };
  const std::vector<glm::vec2> quad = quadOf(box);
  if (outlineWidth > 0.0f && amount >= 1.0f) {
    const glm::vec2 size{glm::length(quad[1] - quad[0]), glm::length(quad[3] - quad[0])};
    auto grown = GrownUnitBox(size, outlineWidth * PixelScale(ctx));
    DrawCommand o = MakePictureCommand(sprite->picture, quadOf(grown), box, toCanvas(grown), Tinted(ctx, outlineColor), true);
    o.nodeId = node().Id();
    if (!o.vertices.empty()) ctx.out->commands.push_back(std::move(o));
  }
  const std::vector<glm::vec2> kept = amount >= 1.0f ? box : FillCutOfBox(*this, amount);
  DrawCommand cmd = MakePictureCommand(sprite->picture, quad, kept, toCanvas(kept), Tinted(ctx, color));
  cmd.nodeId = node().Id();
  if (!cmd.vertices.empty()) ctx.out->commands.push_back(std::move(cmd));
}

}  // namespace engine
