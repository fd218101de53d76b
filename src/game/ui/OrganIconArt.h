#pragma once
// The organ icons drawn in code: each name gets a few shapes in a unit box (-0.5..0.5, y up),
// coloured from its sprite's two colours.
#include <vector>

#include "engine/render/ShapeRenderers.h"

namespace game {

struct Sprite;

// The shapes of an icon; empty for a null sprite or a name without a drawing.
std::vector<engine::ShapePrimitive> OrganIconShapes(const Sprite* sprite);

}  // namespace game
