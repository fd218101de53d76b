#pragma once
// Clips the node's descendants (not the node's own graphics) to its rect, for scroll views and
// reveal animations, and stops presses outside it from reaching them. A rotated rect clips to
// its axis-aligned bounds.
#include "engine/core/Component.h"

namespace engine {

class RectMask : public Component {};

}  // namespace engine
