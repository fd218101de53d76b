#include "engine/ui/CanvasScaler.h"

#include <cmath>

#include "engine/core/World.h"

namespace engine {

void CanvasScaler::SetScreenSize(glm::vec2 pixels) {
  if (!(pixels.x >= 1.0f && pixels.y >= 1.0f) || !std::isfinite(pixels.x) || !std::isfinite(pixels.y)) return;
  screen_ = pixels;
}

CanvasScaler* CanvasScaler::Find(const World& world) { return world.Find<CanvasScaler>(true); }

CanvasScaler& CanvasScaler::Ensure(World& world) {
  if (CanvasScaler* scaler = Find(world)) return *scaler;
  return world.CreateNode("CanvasScaler").AddComponent<CanvasScaler>();
}

}  // namespace engine
