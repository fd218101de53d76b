/*
 * Turns node-local shapes, pictures and tubes into draw commands appended to the context's output
 * list. Outlines are built in local units with y up, given a segment count from their size in
 * pixels, projected to the canvas, and only then filled or stroked, so fringes and stroke widths
 * are in pixels. Circles, rectangles and polygons go through the shared filled-shape helper; the
 * shape list and the tube each gather their triangles in one mesh command, while a picture becomes
 * several commands. Order carries meaning throughout: what must lie underneath is appended first.
 */
#include "engine/render/ShapeRenderers.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "engine/core/Node.h"
#include "engine/render/ShapeBuilder.h"

namespace engine {

namespace {

// A scale that turns local lengths at the node into canvas pixels (the larger of x and y).
float LocalPixelScale(const RenderContext& ctx, const Node& node) {
  // The absolute value keeps a mirrored node from giving a negative size: a scale of (-2, 1) at 50
  // pixels per unit yields 100.
  glm::vec3 s = glm::abs(node.LossyScale());
  return ctx.PixelsPerUnit(node.Position()) * std::max(s.x, s.y);
}

Color Tint(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

}  // namespace

void CircleRenderer::Emit(const RenderContext& ctx) const {
  float px = radius * LocalPixelScale(ctx, node());
  // The pixel radius only chooses the segment count; the path itself stays in local units. A
  // radius of 0.5 at 100 pixels per unit is subdivided as a 50 pixel circle but still built with
  // radius 0.5.
  auto path = ShapeBuilder::CirclePath({0.0f, 0.0f}, radius, ShapeBuilder::SegmentsFor(px));
  DrawCommand cmd = MakeFilledShape(ctx, path, DrawKind::Circle, color);
  cmd.center = ctx.ToScreen(node().Position());
  cmd.radius = px;
  ctx.out().commands.push_back(std::move(cmd));
}

void RectRenderer::Emit(const RenderContext& ctx) const {
  float scale = LocalPixelScale(ctx, node());
  Rect local{-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
  auto path = ShapeBuilder::RoundedRectPath(local, cornerRadius, ShapeBuilder::SegmentsFor(cornerRadius * scale, 90.0f));
  DrawCommand cmd = MakeFilledShape(ctx, path, DrawKind::RoundedRect, color);
  // Reads the points already stored in the command, so it has to follow MakeFilledShape.
  cmd.rect = ShapeBuilder::Bounds(cmd.points);
  cmd.cornerRadius = cornerRadius * scale;
  ctx.out().commands.push_back(std::move(cmd));
}

void PolygonRenderer::Emit(const RenderContext& ctx) const {
  if (points.size() < 3) return;
  ctx.out().commands.push_back(MakeFilledShape(ctx, points, DrawKind::Polygon, color));
}

SpritePtr PictureSprite(std::string path) {
  auto sprite = std::make_shared<Sprite>();
  // The name takes its copy before the path is moved into picture; swapped, the name would be read
  // from a moved-from string.
  sprite->name = path;
  sprite->picture = std::move(path);
  return sprite;
}

std::vector<glm::vec2> UnitBox() { return {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}}; }

std::vector<glm::vec2> GrownUnitBox(glm::vec2 sizePixels, float pixels) {
  // Converts the pixel margin into box units per axis. For a 100 by 50 picture grown by 5 the
  // halves are 0.55 and 0.6, the same 5 pixels on both axes. An axis of zero size keeps 0.5
  // instead of dividing by zero.
  glm::vec2 half{0.5f + (sizePixels.x > 0.0f ? pixels / sizePixels.x : 0.0f),
                 0.5f + (sizePixels.y > 0.0f ? pixels / sizePixels.y : 0.0f)};
  return {{-half.x, -half.y}, {half.x, -half.y}, {half.x, half.y}, {-half.x, half.y}};
}

// `unit` and `canvas` must match in length and order: the indices come from `unit` alone, while a
// vertex is made only where both have a point.
DrawCommand MakePictureCommand(std::string path, std::vector<glm::vec2> quad, const std::vector<glm::vec2>& unit,
                               const std::vector<glm::vec2>& canvas, DrawColor tint, bool silhouette) {
  DrawCommand cmd;
  cmd.kind = DrawKind::Picture;
  cmd.picture = std::move(path);
  cmd.color = tint;
  cmd.silhouette = silhouette;
  // The bounds are taken before the next line moves `quad` away.
  cmd.rect = ShapeBuilder::Bounds(quad);
  cmd.points = std::move(quad);
  // The sprite's box is y up; the picture's rows go down from its top-left corner.
  for (size_t i = 0; i < unit.size() && i < canvas.size(); ++i) {
    cmd.vertices.push_back({canvas[i], tint});
    // Box corner (-0.5, 0.5) maps to (0, 0) and (0.5, -0.5) to (1, 1), so a clipped `unit` picks
    // out the matching part of the picture.
    cmd.uvs.push_back({unit[i].x + 0.5f, 0.5f - unit[i].y});
  }
  // Triangulated in the box, where the winding is known; the canvas points follow the same order.
  cmd.indices = ShapeBuilder::Triangulate(unit);
  // Without triangles the vertices go too, so that EmitPicture can recognise a command with
  // nothing to draw by its empty vertex list.
  if (cmd.indices.empty()) cmd.vertices.clear(), cmd.uvs.clear();
  return cmd;
}

namespace {

// A band along screen points with a half width per point, round at both ends, with the
// one-pixel fringe. `offset` shifts the band sideways (times its half width), for the shine.
// Triangles fan from the centre line, so a gentle curve needs no polygon triangulation.
void TaperedBand(DrawCommand& cmd, const std::vector<glm::vec2>& pts, const std::vector<float>& half,
                 const std::vector<glm::vec2>& normals, float offset, DrawColor color) {
  const int n = int(pts.size());
  if (n < 2 || color.a == 0) return;
  const DrawColor clear = color.WithAlpha(0);
  // The outline ring (left side forward, end cap, right side back, start cap) with each point's
  // outward direction, and the centre point each outline point fans from.
  std::vector<glm::vec2> ring, out;
  // Holds indices into pts, parallel to ring and out; the triangle loop uses them to join outline
  // points to the centre line.
  std::vector<int> centre;
  auto add = [&](glm::vec2 p, glm::vec2 dir, int c) {
    ring.push_back(p);
    out.push_back(dir);
    centre.push_back(c);
  };
  constexpr int capSteps = 6;
  // Sweeps half a turn from n0 through t to -n0. The steps k = 1 to 5 are 30 degrees apart; the
  // two ends of the sweep are left out because the side loops add them.
  auto cap = [&](int i, glm::vec2 n0, glm::vec2 t) {
    for (int k = 1; k < capSteps; ++k) {
      float a = 3.14159265f * float(k) / float(capSteps);
      glm::vec2 d = n0 * std::cos(a) + t * std::sin(a);
      add(pts[i] + normals[i] * (offset * half[i]) + d * half[i], d, i);
    }
  };
  // The sides lie at offset + 1 and offset - 1 half widths from the line. Offset 0 gives a band
  // centred on it; offset 2.2 puts both edges on the same side, at 3.2 and 1.2.
  for (int i = 0; i < n; ++i) add(pts[i] + normals[i] * ((offset + 1.0f) * half[i]), normals[i], i);
  // Neighbouring points must differ, or normalising has no direction to return; TubeRenderer's
  // spacing test sees to that.
  glm::vec2 tEnd = glm::normalize(pts[n - 1] - pts[n - 2]);
  cap(n - 1, normals[n - 1], tEnd);
  for (int i = n - 1; i >= 0; --i) add(pts[i] + normals[i] * ((offset - 1.0f) * half[i]), -normals[i], i);
  glm::vec2 tStart = glm::normalize(pts[0] - pts[1]);
  // The ring has come back along the right side, so this cap starts from the negated normal and
  // turns through the backward direction to meet the first point.
  cap(0, -normals[0], tStart);

  // The command may already hold earlier bands, so indices are counted from its current size. A
  // band of n points adds n centre vertices and two rings of 2n + 10; for two points that is 30.
  const int base = int(cmd.vertices.size());
  for (int i = 0; i < n; ++i) cmd.vertices.push_back({pts[i] + normals[i] * (offset * half[i]), color});
  const int ringBase = int(cmd.vertices.size());
  for (const glm::vec2& p : ring) cmd.vertices.push_back({p, color});
  const int fringeBase = int(cmd.vertices.size());
  // The fringe keeps the colour and drops only its alpha, so the edge fades out without shifting
  // in hue.
  for (size_t k = 0; k < ring.size(); ++k) cmd.vertices.push_back({ring[k] + out[k] * ShapeBuilder::kFringe, clear});
  const int m = int(ring.size());
  for (int k = 0; k < m; ++k) {
    // Wrapping to 0 closes the ring between the start cap and the left side.
    int j = (k + 1) % m;
    // The body: a triangle from the outline edge to its centre points.
    int ck = base + centre[k], cj = base + centre[j];
    cmd.indices.insert(cmd.indices.end(), {ck, ringBase + k, ringBase + j});
    // Along a side the two outline points have different centres and the quad needs this second
    // triangle. Within a cap they share one, and the triangle would have no area.
    if (ck != cj) cmd.indices.insert(cmd.indices.end(), {ck, ringBase + j, cj});
    cmd.indices.insert(cmd.indices.end(), {ringBase + k, fringeBase + k, fringeBase + j, ringBase + k, fringeBase + j, ringBase + j});
  }
}

}  // namespace

void TubeRenderer::Emit(const RenderContext& ctx) const {
  // Two positions are also what keeps `last` at 1 or more for the division below.
  if (positions.size() < 2) return;
  std::vector<glm::vec2> pts;
  std::vector<float> half;
  pts.reserve(positions.size());
  const float last = float(positions.size() - 1);
  const glm::mat4 m = node().WorldMatrix();
  for (size_t i = 0; i < positions.size(); ++i) {
    const glm::vec3 w = useWorldSpace ? positions[i] : glm::vec3(m * glm::vec4(positions[i], 1.0f));
    glm::vec2 p = ctx.ToScreen(w);
    // The taper follows the index in positions, not distance, so skipped points do not shift it.
    // With width 0.1, endWidth 0.5 and three points, the middle one gets a factor of 0.75, or a
    // half width of 3.75 at 100 pixels per unit.
    const float h = 0.5f * width * (1.0f + (endWidth - 1.0f) * float(i) / last) * ctx.PixelsPerUnit(w);
    // Points closer than a pixel would give a turn with no direction; the last one stays.
    if (!pts.empty() && glm::length(p - pts.back()) < 0.75f) {
      // The final position replaces the last kept point so that the tube ends where its line ends.
      // If only the first point was kept it stays, and the tube is dropped below as too short.
      if (i + 1 == positions.size() && pts.size() > 1) pts.back() = p, half.back() = h;
      continue;
    }
    pts.push_back(p);
    half.push_back(h);
  }
  if (pts.size() < 2) return;
  std::vector<glm::vec2> normals(pts.size());
  for (size_t i = 0; i < pts.size(); ++i) {
    // The direction runs from the previous to the next point, one-sided at the ends, which
    // averages the turn at a bend.
    glm::vec2 d = pts[std::min(i + 1, pts.size() - 1)] - pts[i == 0 ? 0 : i - 1];
    float len = glm::length(d);
    // A line that doubles back can put both neighbours in the same place; a fixed direction then
    // avoids dividing by zero.
    d = len > 1e-6f ? d / len : glm::vec2(1.0f, 0.0f);
    normals[i] = {-d.y, d.x};
  }
  DrawCommand cmd;
  cmd.kind = DrawKind::Mesh;
  cmd.nodeId = node().Id();
  cmd.color = EffectiveColor();
  cmd.points = pts;
  cmd.thickness = half.front() * 2.0f;
  // Black is given the colour's own alpha, so shading darkens the wall without changing its
  // opacity.
  const Color wall = Lerp(color, Color(0.0f, 0.0f, 0.0f, color.a), std::clamp(wallShade, 0.0f, 1.0f));
  // Wall, lumen and shine share one mesh and are appended in that order, so each lies over the one
  // before.
  TaperedBand(cmd, pts, half, normals, 0.0f, DrawColor::From(wall, opacity));
  std::vector<float> inner(half);
  for (float& h : inner) h *= std::clamp(lumen, 0.0f, 1.0f);
  TaperedBand(cmd, pts, inner, normals, 0.0f, cmd.color);
  // The shine runs along the upper side of the lumen, a fifth of its width.
  std::vector<float> thin(inner);
  for (float& h : thin) h *= 0.22f;
  // The offset counts in the shine's own half widths. With a lumen half width of 10 the shine's is
  // 2.2, and it covers 2.64 to 7.04 from the centre line, inside the lumen.
  TaperedBand(cmd, pts, thin, normals, 2.2f, DrawColor::From(Color(1.0f, 1.0f, 1.0f, color.a * shine), opacity));
  // TaperedBand adds nothing for a colour of zero alpha, so a fully transparent tube emits no
  // command.
  if (!cmd.vertices.empty()) ctx.out().commands.push_back(std::move(cmd));
}

// Copies both fields, clearing a picture left from an earlier sprite when the new one has none.
// Emit prefers the picture if both are set.
void ShapeRenderer::SetSprite(const Sprite& sprite) {
  shapes = sprite.shapes;
  picture = sprite.picture;
}

ShapePrimitive ShapePrimitive::Circle(glm::vec2 c, float r, Color col) {
  ShapePrimitive p;
  p.kind = Kind::Circle, p.center = c, p.radius = r, p.color = col;
  return p;
}
ShapePrimitive ShapePrimitive::RoundedRect(glm::vec2 c, glm::vec2 s, float corner, Color col) {
  ShapePrimitive p;
  p.kind = Kind::RoundedRect, p.center = c, p.size = s, p.cornerRadius = corner, p.color = col;
  return p;
}
ShapePrimitive ShapePrimitive::Polygon(std::vector<glm::vec2> pts, Color col) {
  ShapePrimitive p;
  p.kind = Kind::Polygon, p.points = std::move(pts), p.color = col;
  return p;
}
// `r` is the outer edge, with the thickness going inwards; the angles are in degrees.
ShapePrimitive ShapePrimitive::Ring(glm::vec2 c, float r, float thick, float a0, float a1, Color col) {
  ShapePrimitive p;
  p.kind = Kind::Ring, p.center = c, p.radius = r, p.thickness = thick, p.startAngle = a0, p.endAngle = a1,
  p.color = col;
  return p;
}
ShapePrimitive ShapePrimitive::Polyline(std::vector<glm::vec2> pts, float thick, Color col, bool closed) {
  ShapePrimitive p;
  p.kind = Kind::Polyline, p.points = std::move(pts), p.thickness = thick, p.color = col, p.closed = closed;
  return p;
}

// `ppu` affects only the segment counts; points stay in local units. Emit takes an empty result as
// the sign to try the stroked kinds.
std::vector<glm::vec2> ShapeRenderer::OutlineOf(const ShapePrimitive& p, float ppu) {
  switch (p.kind) {
    case ShapePrimitive::Kind::Circle:
      return ShapeBuilder::CirclePath(p.center, p.radius, ShapeBuilder::SegmentsFor(p.radius * ppu));
    case ShapePrimitive::Kind::RoundedRect:
      return ShapeBuilder::RoundedRectPath({p.center.x - p.size.x * 0.5f, p.center.y - p.size.y * 0.5f, p.size.x, p.size.y},
                                           p.cornerRadius, ShapeBuilder::SegmentsFor(p.cornerRadius * ppu, 90.0f));
    case ShapePrimitive::Kind::Polygon:
      return p.points;
    default:
      return {};
  }
}

void ShapeRenderer::EmitPicture(const RenderContext& ctx) const {
  auto& out = ctx.out().commands;
  const std::vector<glm::vec2> box = UnitBox();
  // Points of the sprite's box onto the canvas through the picture's size and the node.
  auto toCanvas = [&](std::vector<glm::vec2> unit) {
    for (glm::vec2& p : unit) p *= pictureSize;
    return ctx.ToScreen(node(), unit);
  };
  // UnitBox starts at the bottom left and runs counter-clockwise, while a picture's quad starts at
  // the top left and runs clockwise, hence the reversed order.
  auto quadOf = [&](const std::vector<glm::vec2>& b) { return toCanvas({b[3], b[2], b[1], b[0]}); };
  const std::vector<glm::vec2> quad = quadOf(box);
  // Measured on the projected corners, so the node's transform is included and glow and outline
  // widths come out in canvas pixels.
  const glm::vec2 size{glm::length(quad[1] - quad[0]), glm::length(quad[3] - quad[0])};
  auto push = [&](DrawCommand cmd) {
    if (cmd.vertices.empty()) return;
    cmd.nodeId = node().Id();
    out.push_back(std::move(cmd));
  };
  auto silhouette = [&](float grow, DrawColor c) {
    auto grown = GrownUnitBox(size, grow);
    // Passing the plain box as `unit` with the grown points as canvas keeps texture coordinates
    // within 0 to 1: the picture is stretched over the larger area.
    push(MakePictureCommand(picture, quadOf(grown), box, toCanvas(grown), c, true));
  };

  // A glow is three grown silhouettes, fainter as they widen; the outline is one under the picture.
  float glow = std::clamp(material.GetFloat(material::kGlow, 0.0f), 0.0f, 1.0f);
  if (glow > 0.0f) {
    Color gc = material.GetColor(material::kGlowColor, color);
    float width = material.GetFloat(material::kGlowWidth, material::kDefaultGlowWidth);
    // A width of 10 gives silhouettes grown by 10, 6.6 and 3.3 pixels. They overlap near the
    // picture, where the glow therefore builds up strongest.
    for (float f : {1.0f, 0.66f, 0.33f}) silhouette(width * f, DrawColor::From(gc, glow * opacity * 0.3f));
  }
  float outline = material.GetFloat(material::kOutlineWidth, 0.0f);
  if (outline > 0.0f) silhouette(outline, DrawColor::From(material.GetColor(material::kOutlineColor, Color::White()), opacity));

  push(MakePictureCommand(picture, quad, box, toCanvas(box), EffectiveColor()));

  // The fill is the picture again over its lower part, tinted by the fill colour: white shows its
  // own colours over a dimmed picture, a colour stains it.
  if (material.HasFloat(material::kFill)) {
    float level = material.GetFloat(material::kFill);
    // std::clamp hands NaN back unchanged, so it is turned into an empty fill first.
    level = std::isnan(level) ? 0.0f : std::clamp(level, 0.0f, 1.0f);
    if (level > 0.0f) {
      // The box spans -0.5 to 0.5, so a level of 0.25 cuts at y = -0.25. A full level takes the
      // box as it is.
      auto lower = level >= 1.0f ? box : ShapeBuilder::ClipBelowY(box, -0.5f + level);
      Color fc = material.GetColor(material::kFillColor, material::kDefaultFillColor);
      push(MakePictureCommand(picture, quad, lower, toCanvas(lower), DrawColor::From(fc, opacity)));
    }
  }
}

void ShapeRenderer::Emit(const RenderContext& ctx) const {
  if (!picture.empty()) return EmitPicture(ctx);
  if (shapes.empty()) return;
  const float ppu = LocalPixelScale(ctx, node());
  DrawCommand cmd;
  cmd.kind = DrawKind::Mesh;
  cmd.nodeId = node().Id();
  cmd.color = EffectiveColor();

  // Parallel to shapes by index. Rings and polylines leave an empty entry, so they add nothing to
  // the bounds and get no halo, outline or fill level.
  std::vector<std::vector<glm::vec2>> outlines(shapes.size());
  std::vector<glm::vec2> all;
  for (size_t i = 0; i < shapes.size(); ++i) {
    outlines[i] = OutlineOf(shapes[i], ppu);
    all.insert(all.end(), outlines[i].begin(), outlines[i].end());
  }
  for (const auto& o : outlines)
    if (o.size() >= 3) AddHaloAndOutline(cmd, ctx.ToScreen(node(), o));

  const bool hasFill = material.HasFloat(material::kFill);
  float level = hasFill ? material.GetFloat(material::kFill) : 0.0f;
  if (std::isnan(level)) level = 0.0f;
  level = std::clamp(level, 0.0f, 1.0f);
  const Rect bounds = ShapeBuilder::Bounds(all);
  // One cut height serves all the filled shapes, so they fill like a single vessel. Bounds
  // starting at y = -1 with height 4 and level 0.25 cut at 0; a shape wholly above that gets no
  // fill colour.
  const float cut = bounds.y + bounds.height * level;
  const DrawColor fillColor = DrawColor::From(material.GetColor(material::kFillColor, material::kDefaultFillColor), opacity);

  for (size_t i = 0; i < shapes.size(); ++i) {
    const ShapePrimitive& p = shapes[i];
    DrawColor c = DrawColor::From(Tint(p.color, color), opacity);
    if (!outlines[i].empty()) {
      ShapeBuilder::Fill(cmd, ctx.ToScreen(node(), outlines[i]), c);
      if (hasFill && level > 0.0f) {
        // Clipping happens in local space, before projection, so the fill line turns with the
        // node.
        auto lower = level >= 1.0f ? outlines[i] : ShapeBuilder::ClipBelowY(outlines[i], cut);
        ShapeBuilder::Fill(cmd, ctx.ToScreen(node(), lower), fillColor);
      }
      continue;
    }
    if (p.kind == ShapePrimitive::Kind::Ring) {
      float thick = std::min(p.thickness, p.radius);
      // Stroke centres its band on the path, so the path is drawn half a thickness inside the
      // radius: radius 1 and thickness 0.2 give 0.9, a band from 0.8 to 1. Limiting the thickness
      // to the radius stops the inner edge at the centre.
      float mid = p.radius - thick * 0.5f;
      float sweep = p.endAngle - p.startAngle;
      // A sweep of a full turn or more, in either direction, becomes a closed circle, so no seam
      // shows where the ends meet.
      bool full = std::fabs(sweep) >= 360.0f;
      auto path = full ? ShapeBuilder::CirclePath(p.center, mid, ShapeBuilder::SegmentsFor(p.radius * ppu))
                       : ShapeBuilder::ArcPath(p.center, mid, p.startAngle, p.endAngle,
                                               ShapeBuilder::SegmentsFor(p.radius * ppu, sweep));
      ShapeBuilder::Stroke(cmd, ctx.ToScreen(node(), path), thick * ppu, c, full);
    } else if (p.kind == ShapePrimitive::Kind::Polyline) {
      ShapeBuilder::Stroke(cmd, ctx.ToScreen(node(), p.points), p.thickness * ppu, c, p.closed);
    }
  }
  if (!cmd.vertices.empty()) ctx.out().commands.push_back(std::move(cmd));
}

}  // namespace engine
