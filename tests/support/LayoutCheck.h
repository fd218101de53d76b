#pragma once
// Walks a built screen the way it is drawn and pressed, and lists what a player reads and presses:
// every visible text with the bounds its lines take once laid out in the game's font, and every
// pressable node with its rect. Then it names what is wrong with the layout:
//
//   - two items overlap, unless one is inside the other in the tree (a button's own label, a
//     video offer inside its card): a text over a button, over another text, a button over a
//     button;
//   - an item reaches outside the canvas;
//   - an item is drawn over a pop-up: a full-canvas node that takes presses (the shade of a
//     pop-up) hides what is drawn before it, so everything drawn after it must belong to the
//     pop-up: the shade's own children when it has any (the HUD's completion pop-up), else its
//     parent panel (a settings panel whose dim and card are siblings);
//   - anything under the ads banner (`AdsBanner/BannerAd`, the strip the ads service lays over
//     the game): a text, a button, or a drawing of the world (an organ, a jar, a plate, a piece)
//     other than scenery: a drawing more than half the canvas wide or tall (the body's outline,
//     the dryer's wall and belt), or one cut by the canvas's edge. The banner itself may lie over a pop-up's shade, not over its
//     texts and buttons.
//
// A text's bounds are its lines' widths and, from top to bottom, the ink of its glyphs, measured
// in the game's font as the renderer lays it out, both on a full-size screen and in a window 450
// pixels wide (where hinting makes small glyphs relatively wider); the bounds cover both.
// Something drawn before a node that takes presses and lying wholly under it is hidden by it
// (the HUD under the settings card, the upgrade cards under the drawing shade) and not counted.
// Overlaps of 2 canvas pixels or less are not faults: antialiased edges touch.
//
//   LayoutReport report = CheckLayout(world);
//   EXPECT_TRUE(report.faults.empty()) << report.Describe();
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/spatial/Rect.h"

namespace engine {
class Node;
class World;
}  // namespace engine

namespace game {

struct LayoutItem {
  enum class Kind { Text, Pressable, Banner, World };
  Kind kind = Kind::Text;
  const engine::Node* node = nullptr;
  std::string path;     // the node's name path, for messages
  std::string text;     // a text's words
  engine::Rect rect;    // canvas pixels, origin top left, y down
  size_t order = 0;     // draw order: later is on top
};

struct LayoutReport {
  std::vector<LayoutItem> items;
  std::vector<std::string> faults;
  // One line per fault, then the items, for a failing test's message.
  std::string Describe() const;
};

LayoutReport CheckLayout(engine::World& world, glm::vec2 canvas = {1080.0f, 1920.0f});

}  // namespace game
