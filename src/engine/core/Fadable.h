#pragma once
// What opacity tweens drive. Visuals and UI components that can fade (images, texts, opacity
// groups, renderers) implement it beside Component; a fade tween on a node finds the first one.
namespace engine {

class IFadable {
 public:
  virtual ~IFadable() = default;
  virtual float GetOpacity() const = 0;    // 0 transparent .. 1 opaque
  virtual void SetOpacity(float opacity) = 0;
};

}  // namespace engine
