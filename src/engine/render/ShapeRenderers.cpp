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
  glm::vec3 s = glm::abs(node.LossyScale());
  return ctx.PixelsPerUnit(node.Position()) * std::max(s.x, s.y);
}

Color Tint(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

}  // namespace

void CircleRenderer::Emit(const RenderContext& ctx) const {
  float px = radius * LocalPixelScale(ctx, node());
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
  cmd.rect = ShapeBuilder::Bounds(cmd.points);
  cmd.cornerRadius = cornerRadius * scale;
  ctx.out().commands.push_back(std::move(cmd));
}

void PolygonRenderer::Emit(const RenderContext& ctx) const {
  if (points.size() < 3) return;
  ctx.out().commands.push_back(MakeFilledShape(ctx, points, DrawKind::Polygon, color));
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

void ShapeRenderer::Emit(const RenderContext& ctx) const {
  if (shapes.empty()) return;
  const float ppu = LocalPixelScale(ctx, node());
  DrawCommand cmd;
  cmd.kind = DrawKind::Mesh;
  cmd.nodeId = node().Id();
  cmd.color = EffectiveColor();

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
  const float cut = bounds.y + bounds.height * level;
  const DrawColor fillColor = DrawColor::From(material.GetColor(material::kFillColor, material::kDefaultFillColor), opacity);

  for (size_t i = 0; i < shapes.size(); ++i) {
    const ShapePrimitive& p = shapes[i];
    DrawColor c = DrawColor::From(Tint(p.color, color), opacity);
    if (!outlines[i].empty()) {
      ShapeBuilder::Fill(cmd, ctx.ToScreen(node(), outlines[i]), c);
      if (hasFill && level > 0.0f) {
        auto lower = level >= 1.0f ? outlines[i] : ShapeBuilder::ClipBelowY(outlines[i], cut);
        ShapeBuilder::Fill(cmd, ctx.ToScreen(node(), lower), fillColor);
      }
      continue;
    }
    if (p.kind == ShapePrimitive::Kind::Ring) {
      float thick = std::min(p.thickness, p.radius);
      float mid = p.radius - thick * 0.5f;
      float sweep = p.endAngle - p.startAngle;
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
