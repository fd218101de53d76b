#pragma once
// Something an interface node draws and that presses can land on: images and texts. A graphic
// needs a RectTransform on its node (added at Awake when missing). Its opacity is its colour's
// alpha (what fade tweens drive); canvas groups above it multiply in.
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Fadable.h"
#include "engine/render/DrawList.h"

namespace engine {

class RectTransform;

// The state the canvas walk hands to each graphic.
struct UIDrawContext {
  DrawList* out = nullptr;
  // Multiplies the graphic's colour: canvas-group alpha, the dimming of non-interactable buttons.
  Color tint = Color::White();
  // Press feedback: the subtree drawn scaled about these canvas points (innermost last).
  struct Scale {
    glm::vec2 about;
    float factor;
  };
  std::vector<Scale> scales;

  glm::vec2 Post(glm::vec2 p) const {
    for (auto it = scales.rbegin(); it != scales.rend(); ++it) p = it->about + (p - it->about) * it->factor;
    return p;
  }
  float PostScale() const {
    float s = 1.0f;
    for (const auto& k : scales) s *= k.factor;
    return s;
  }
};

class Graphic : public Component, public IFadable {
 public:
  Color color = Color::White();
  // Presses land on it (and stop there). A fully transparent graphic still catches presses, as a
  // screen-wide blocker should; a canvas group with blocksRaycasts false lets them through.
  bool raycastTarget = true;

  float GetOpacity() const override { return color.a; }
  void SetOpacity(float value) override { color.a = value; }

  RectTransform& rectTransform() const;
  // Whether a canvas point is on it (its rect, after rotation and scale).
  virtual bool HitTest(glm::vec2 screen) const;
  virtual void Emit(const UIDrawContext& ctx) const = 0;

 protected:
  void Awake() override;
  // Local y-up rect points to canvas pixels (with the press scales).
  std::vector<glm::vec2> ToCanvas(const UIDrawContext& ctx, const std::vector<glm::vec2>& local) const;
  glm::vec2 ToCanvas(const UIDrawContext& ctx, glm::vec2 local) const;
  // This node's uniform scale to canvas pixels (largest axis), press scales included.
  float PixelScale(const UIDrawContext& ctx) const;
  DrawColor Tinted(const UIDrawContext& ctx, const Color& c) const;
};

}  // namespace engine
