#include "engine/render/LineRenderer.h"

#include <glm/common.hpp>

#include "engine/core/Node.h"
#include "engine/render/ShapeBuilder.h"
#include "engine/spatial/Camera.h"

namespace engine {

void LineRenderer::SetPosition(int index, const glm::vec3& p) {
  if (index >= 0 && size_t(index) < positions.size()) positions[size_t(index)] = p;
}

void LineRenderer::Emit(const RenderContext& ctx) const {
  if (positions.size() < 2) return;
  DrawCommand cmd;
  cmd.kind = DrawKind::Polyline;
  cmd.nodeId = node().Id();
  cmd.color = EffectiveColor();
  glm::mat4 m = node().WorldMatrix();
  float ppuSum = 0.0f;
  for (const glm::vec3& p : positions) {
    glm::vec3 w = useWorldSpace ? p : glm::vec3(m * glm::vec4(p, 1.0f));
    if (ctx.DepthOf(w) <= 0.0f && !ctx.camera().orthographic) continue;  // behind the camera
    cmd.points.push_back(ctx.ToScreen(w));
    ppuSum += ctx.PixelsPerUnit(w);
  }
  if (cmd.points.size() < 2) return;
  float scale = useWorldSpace ? 1.0f : std::max(std::abs(node().LossyScale().x), std::abs(node().LossyScale().y));
  cmd.thickness = width * scale * ppuSum / float(cmd.points.size());
  float outline = material.GetFloat(material::kOutlineWidth, 0.0f);
  if (outline > 0.0f)
    ShapeBuilder::Stroke(cmd, cmd.points, cmd.thickness + 2.0f * outline,
                         DrawColor::From(material.GetColor(material::kOutlineColor, Color::White()), opacity), loop);
  ShapeBuilder::Stroke(cmd, cmd.points, cmd.thickness, cmd.color, loop);
  ctx.out().commands.push_back(std::move(cmd));
}

}  // namespace engine
