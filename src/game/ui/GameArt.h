#pragma once
// The pictures (SVG files under the assets' art/ folder) the game draws. Every one is listed in
// GamePictures(), which the game reads once at start-up so a missing or broken file stops it
// with the file's name instead of leaving a hole on screen.
#include <string>
#include <vector>

namespace game {

// Paths relative to the assets root, e.g. "art/organs/brain.svg".
const std::vector<std::string>& GamePictures();

}  // namespace game
