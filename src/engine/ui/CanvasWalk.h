#pragma once
// The one walk over the interface that both drawing and press hit-testing use, so what is drawn
// on top is what a press lands on. Canvas layers go in sortingOrder (hierarchy order among
// equals), each node before its children, children in sibling order. The walk lays out every
// RectTransform it passes.
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/spatial/Rect.h"

namespace engine {

class Canvas;
class Graphic;
class World;

struct UIHitEntry {
  Graphic* graphic = nullptr;
  bool clipped = false;
  Rect clip;
};

class CanvasWalk {
 public:
  // Canvases that draw as layers of their own, in draw order.
  static std::vector<Canvas*> Layers(const World& world);
  // Appends the interface's draw commands to out (when not null) and the press targets, bottom
  // first, to hits (when not null).
  static void Run(const World& world, DrawList* out, std::vector<UIHitEntry>* hits);
};

}  // namespace engine
