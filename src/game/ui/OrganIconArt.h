#pragma once
// The organ icons: each sprite name of the sprite configuration ("Heart", "Lungs", ...) has an SVG
// picture under art/icons/.
#include <string>

namespace game {

struct Sprite;

// The icon's picture (relative to the assets root); empty for a null sprite or a name without one.
std::string OrganIconPicture(const Sprite* sprite);

}  // namespace game
