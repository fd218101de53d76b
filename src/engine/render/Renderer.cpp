#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/Node.h"
#include "engine/render/ShapeBuilder.h"
#include "engine/spatial/Camera.h"

namespace engine {

glm::vec2 RenderContext::ToScreen(const glm::vec3& world) const { return glm::vec2(camera_.WorldToScreenPoint(world)); }

glm::vec2 RenderContext::ToScreen(const Node& node, const glm::vec2& local) const {
  return ToScreen(node.TransformPoint({local.x, local.y, 0.0f}));
}

std::vector<glm::vec2> RenderContext::ToScreen(const Node& node, const std::vector<glm::vec2>& local) const {
  glm::mat4 m = node.WorldMatrix();
  std::vector<glm::vec2> out;
  out.reserve(local.size());
  for (const glm::vec2& p : local) out.push_back(ToScreen(glm::vec3(m * glm::vec4(p.x, p.y, 0.0f, 1.0f))));
  return out;
}

float RenderContext::PixelsPerUnit(const glm::vec3& world) const {
  float d = DepthOf(world);
  float upp = camera_.WorldUnitsPerPixel(d);
  return upp > 0.0f ? 1.0f / upp : 0.0f;
}

float RenderContext::DepthOf(const glm::vec3& world) const {
  return glm::dot(world - camera_.Position(), camera_.Forward());
}

bool Renderer::ShouldDraw() const {
  return visible && IsActiveAndEnabled() && opacity > 0.0f && color.a > 0.0f;
}

void Renderer::AddHaloAndOutline(DrawCommand& cmd, const std::vector<glm::vec2>& screenPath) const {
  float glow = std::clamp(material.GetFloat(material::kGlow, 0.0f), 0.0f, 1.0f);
  if (glow > 0.0f) {
    Color gc = material.GetColor(material::kGlowColor, color);
    float width = material.GetFloat(material::kGlowWidth, material::kDefaultGlowWidth);
    ShapeBuilder::Halo(cmd, screenPath, width, DrawColor::From(gc, glow * opacity));
  }
  float outline = material.GetFloat(material::kOutlineWidth, 0.0f);
  if (outline > 0.0f) {
    // Centred on the edge at twice the width, under the fill: the visible part is `outline`
    // pixels outside the shape.
    Color oc = material.GetColor(material::kOutlineColor, Color::White());
    ShapeBuilder::Stroke(cmd, screenPath, 2.0f * outline, DrawColor::From(oc, opacity), true);
  }
}

DrawCommand Renderer::MakeFilledShape(const RenderContext& ctx, const std::vector<glm::vec2>& localPath,
                                      DrawKind kind, const Color& baseColor) const {
  DrawCommand cmd;
  cmd.kind = kind;
  cmd.nodeId = node().Id();
  cmd.color = DrawColor::From(baseColor, opacity);
  std::vector<glm::vec2> screen = ctx.ToScreen(node(), localPath);
  cmd.points = screen;
  AddHaloAndOutline(cmd, screen);
  ShapeBuilder::Fill(cmd, screen, cmd.color);
  if (material.HasFloat(material::kFill)) {
    float level = material.GetFloat(material::kFill);
    if (std::isnan(level)) level = 0.0f;
    level = std::clamp(level, 0.0f, 1.0f);
    if (level > 0.0f) {
      Rect b = ShapeBuilder::Bounds(localPath);
      auto lower = level >= 1.0f ? localPath : ShapeBuilder::ClipBelowY(localPath, b.y + b.height * level);
      Color fc = material.GetColor(material::kFillColor, material::kDefaultFillColor);
      ShapeBuilder::Fill(cmd, ctx.ToScreen(node(), lower), DrawColor::From(fc, opacity));
    }
  }
  return cmd;
}

}  // namespace engine
