#pragma once
// The screen the canvas is shown on. The canvas keeps its 1080 x 1920 reference size and is
// scaled to fit the screen whole, centred (bars at the sides or top and bottom when the shapes
// differ), so every layout is laid out once, in canvas pixels. The screen's own size in pixels
// is what the interface reads for rules about the screen's shape (a notch on a tall phone).
// The app sets it from the window (or the headless picture) before the game starts.
#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Input.h"

namespace engine {

class World;

class CanvasScaler : public Component {
 public:
  static constexpr glm::vec2 kReferenceResolution{kCanvasWidth, kCanvasHeight};

  // Pixels of the screen; a size without area is refused and the previous one kept.
  void SetScreenSize(glm::vec2 pixels);
  glm::vec2 ScreenSize() const { return screen_; }

  // The world's scaler, or null when nothing set one.
  static CanvasScaler* Find(const World& world);
  // The world's scaler, made on a top-level node "CanvasScaler" when missing.
  static CanvasScaler& Ensure(World& world);

 private:
  glm::vec2 screen_ = kReferenceResolution;
};

}  // namespace engine
