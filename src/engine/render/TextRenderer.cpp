#include "engine/render/TextRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/render/ShapeBuilder.h"

namespace engine {

void TextRenderer::Emit(const RenderContext& ctx) const {
  if (text.empty()) return;
  glm::vec3 at = node().Position();
  glm::vec3 s = node().LossyScale();
  float ppu = ctx.PixelsPerUnit(at) * std::max(std::fabs(s.x), std::fabs(s.y));
  float px = fontSize * ppu;
  if (!(px >= 1.0f)) return;  // too small to read, or scaled away
  DrawCommand cmd = ShapeBuilder::MakeText(text, ctx.ToScreen(at), px, EffectiveColor(), hAlign, vAlign, bold,
                                           maxWidth * ppu);
  cmd.nodeId = node().Id();
  ctx.out().commands.push_back(std::move(cmd));
}

}  // namespace engine
