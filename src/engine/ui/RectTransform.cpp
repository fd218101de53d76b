#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/matrix.hpp>

#include "engine/core/Input.h"
#include "engine/core/Node.h"

namespace engine {

namespace {
const glm::vec2 kCanvasSize{kCanvasWidth, kCanvasHeight};
}

glm::vec2 RectTransform::ToScreen(const glm::vec3& up) { return {up.x, kCanvasHeight - up.y}; }
glm::vec3 RectTransform::FromScreen(glm::vec2 screen, float z) { return {screen.x, kCanvasHeight - screen.y, z}; }

void RectTransform::Stretch() {
  anchorMin = {0.0f, 0.0f};
  anchorMax = {1.0f, 1.0f};
  sizeDelta = {0.0f, 0.0f};
  anchoredPosition = {0.0f, 0.0f};
}

RectTransform* RectTransform::ParentRect() const {
  Node* p = node().parent();
  if (p == nullptr) return nullptr;
  if (parentRectNode_ != p->Id() || parentRectVersion_ != p->ComponentsVersion()) {
    parentRect_ = p->GetComponent<RectTransform>();
    parentRectNode_ = p->Id();
    parentRectVersion_ = p->ComponentsVersion();
  }
  return parentRect_;
}

glm::vec2 RectTransform::Size() const {
  const RectTransform* parent = ParentRect();
  glm::vec2 parentSize = parent ? parent->Size() : kCanvasSize;
  return (anchorMax - anchorMin) * parentSize + sizeDelta;
}

void RectTransform::SetSize(glm::vec2 size) {
  const RectTransform* parent = ParentRect();
  glm::vec2 parentSize = parent ? parent->Size() : kCanvasSize;
  sizeDelta = size - (anchorMax - anchorMin) * parentSize;
}

Rect RectTransform::LocalRect() const {
  glm::vec2 s = Size();
  return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

glm::vec2 RectTransform::LayoutLocalPosition() const {
  const RectTransform* parent = ParentRect();
  glm::vec2 parentSize = parent ? parent->Size() : kCanvasSize;
  glm::vec2 parentPivot = parent ? parent->pivot : glm::vec2(0.0f);  // a root's parent is the canvas, origin at its corner
  glm::vec2 aMin = (anchorMin - parentPivot) * parentSize;
  glm::vec2 aMax = (anchorMax - parentPivot) * parentSize;
  return aMin + (aMax - aMin) * pivot + anchoredPosition;
}

void RectTransform::ApplyLayout() {
  glm::vec3& lp = node().localPosition;
  if (hasWritten_ && (lp.x != written_.x || lp.y != written_.y)) {
    // Something moved the node since the last layout: keep that move.
    anchoredPosition += glm::vec2(lp.x - written_.x, lp.y - written_.y);
  }
  glm::vec2 p = LayoutLocalPosition();
  lp.x = p.x;
  lp.y = p.y;
  written_ = lp;
  hasWritten_ = true;
}

void RectTransform::UpdateLayout() {
  std::vector<RectTransform*> chain;
  for (RectTransform* r = this; r; r = r->ParentRect()) chain.push_back(r);
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) (*it)->ApplyLayout();
}

std::array<glm::vec2, 4> RectTransform::ScreenCorners() {
  UpdateLayout();
  Rect r = LocalRect();
  glm::mat4 m = node().WorldMatrix();
  auto at = [&](float x, float y) { return ToScreen(glm::vec3(m * glm::vec4(x, y, 0.0f, 1.0f))); };
  return {at(r.x, r.y), at(r.x, r.y + r.height), at(r.x + r.width, r.y + r.height), at(r.x + r.width, r.y)};
}

Rect RectTransform::ScreenRect() {
  auto c = ScreenCorners();
  glm::vec2 mn = c[0], mx = c[0];
  for (const auto& p : c) mn = glm::min(mn, p), mx = glm::max(mx, p);
  return Rect::FromMinMax(mn, mx);
}

glm::vec2 RectTransform::ScreenPosition() {
  UpdateLayout();
  return ToScreen(node().Position());
}

glm::vec2 RectTransform::ScreenCenter() {
  UpdateLayout();
  Rect r = LocalRect();
  return ToScreen(node().TransformPoint({r.x + r.width * 0.5f, r.y + r.height * 0.5f, 0.0f}));
}

void RectTransform::SetScreenPosition(glm::vec2 screen) {
  UpdateLayout();
  glm::vec3 target = FromScreen(screen, node().Position().z);
  glm::vec3 local = node().parent() ? node().parent()->InverseTransformPoint(target) : target;
  glm::vec2 delta = glm::vec2(local) - LayoutLocalPosition();
  anchoredPosition += delta;
  ApplyLayout();
}

bool RectTransform::ScreenToLocal(glm::vec2 screen, glm::vec2& local) {
  UpdateLayout();
  glm::mat4 m = node().WorldMatrix();
  if (std::fabs(glm::determinant(m)) < 1e-12f) return false;
  glm::vec3 p = FromScreen(screen);
  // Through the screen point along z to the rect's plane, so a tilted node still hits right.
  glm::mat4 inv = glm::inverse(m);
  glm::vec3 o = glm::vec3(inv * glm::vec4(p, 1.0f));
  glm::vec3 d = glm::vec3(inv * glm::vec4(0.0f, 0.0f, 1.0f, 0.0f));
  if (std::fabs(d.z) < 1e-9f) return false;
  float t = -o.z / d.z;
  local = glm::vec2(o + d * t);
  return true;
}

bool RectTransform::ContainsScreenPoint(glm::vec2 screen) {
  glm::vec2 local;
  if (!ScreenToLocal(screen, local)) return false;
  Rect r = LocalRect();
  return local.x >= r.x && local.x <= r.x + r.width && local.y >= r.y && local.y <= r.y + r.height;
}

}  // namespace engine
