#pragma once
// The root of an interface tree, covering the whole 1080 x 1920 canvas. Canvases draw after the
// world, in sortingOrder (lower first; hierarchy order among equals), each in hierarchy order:
// later siblings on top. A canvas nested in another draws with its parent unless
// overrideSorting, when it becomes a layer of its own at its sortingOrder (a panel that must be on
// top, the debug console's overlay).
#include "engine/core/Component.h"

namespace engine {

class Canvas : public Component {
 public:
  int sortingOrder = 0;
  bool overrideSorting = false;

  // No ancestor carries a canvas.
  bool IsRootCanvas() const;
  // Draws as a layer of its own: a root, or nested with overrideSorting.
  bool IsSortingLayer() const { return IsRootCanvas() || overrideSorting; }

 protected:
  // Gives the node a full-canvas RectTransform and makes sure presses are dispatched.
  void Awake() override;
};

}  // namespace engine
