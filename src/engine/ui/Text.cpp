#include "engine/ui/Text.h"

#include <cmath>

#include "engine/core/Node.h"
#include "engine/render/ShapeBuilder.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Text::Emit(const UIDrawContext& ctx) const {
  if (text.empty() || color.a * ctx.tint.a <= 0.0f) return;
  const Rect r = rectTransform().LocalRect();
  glm::vec2 anchor;
  anchor.x = hAlign == TextHAlign::Left ? r.x : hAlign == TextHAlign::Right ? r.x + r.width : r.x + r.width * 0.5f;
  // Local space is y up: the top edge is the larger y.
  anchor.y = vAlign == TextVAlign::Top ? r.y + r.height : vAlign == TextVAlign::Bottom ? r.y : r.y + r.height * 0.5f;
  glm::vec3 s = node().LossyScale();
  float k = std::fabs(s.y) * ctx.PostScale();
  float px = fontSize * k;
  if (!(px >= 1.0f)) return;
  float maxWidth = wrap ? std::fabs(r.width * s.x) * ctx.PostScale() : 0.0f;
  DrawCommand cmd = ShapeBuilder::MakeText(text, ToCanvas(ctx, anchor), px, Tinted(ctx, color), hAlign, vAlign, bold, maxWidth);
  cmd.nodeId = node().Id();
  ctx.out->commands.push_back(std::move(cmd));
}

}  // namespace engine
