#include "engine/ui/Graphic.h"

#include <algorithm>
#include <cmath>

#include <glm/mat4x4.hpp>

#include "engine/core/Node.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Graphic::Awake() {
  if (!GetComponent<RectTransform>()) node().AddComponent<RectTransform>();
}

RectTransform& Graphic::rectTransform() const {
  RectTransform* rt = GetComponent<RectTransform>();
  if (!rt) rt = &node().AddComponent<RectTransform>();
  return *rt;
}

bool Graphic::HitTest(glm::vec2 screen) const { return rectTransform().ContainsScreenPoint(screen); }

std::vector<glm::vec2> Graphic::ToCanvas(const UIDrawContext& ctx, const std::vector<glm::vec2>& local) const {
  glm::mat4 m = node().WorldMatrix();
  std::vector<glm::vec2> out;
  out.reserve(local.size());
  for (const glm::vec2& p : local)
    out.push_back(ctx.Post(RectTransform::ToScreen(glm::vec3(m * glm::vec4(p.x, p.y, 0.0f, 1.0f)))));
  return out;
}

glm::vec2 Graphic::ToCanvas(const UIDrawContext& ctx, glm::vec2 local) const {
  return ctx.Post(RectTransform::ToScreen(node().TransformPoint({local.x, local.y, 0.0f})));
}

float Graphic::PixelScale(const UIDrawContext& ctx) const {
  glm::vec3 s = node().LossyScale();
  return std::max(std::fabs(s.x), std::fabs(s.y)) * ctx.PostScale();
}

DrawColor Graphic::Tinted(const UIDrawContext& ctx, const Color& c) const {
  return DrawColor::From({c.r * ctx.tint.r, c.g * ctx.tint.g, c.b * ctx.tint.b, c.a * ctx.tint.a});
}

}  // namespace engine
