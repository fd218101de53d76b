#pragma once
// What a tutorial step shows: the screen dimmed around the thing to press, a ring round it, a
// bobbing hand pointing at it from beside it (never over it, so its price stays readable) and a
// short line saying what to do. The dim is one shape with the hole cut out, so it has no seams
// where pieces would meet. It follows its target every frame (a button, or a scene object such
// as the heart seen through the camera). The dim takes no
// presses, so a hint can never lock the player out of the game. Placing it only changes what is
// drawn, so it runs in Present: headless, only when the screen is needed.
#include <string>

#include "engine/core/Component.h"
#include "engine/spatial/Rect.h"

namespace engine {
class Node;
class Text;
}  // namespace engine

namespace game {

class TutorialHint : public engine::Component {
 public:
  // The interface node to point at, or a world object (then `worldRadius` gives its size).
  engine::Node* targetRect = nullptr;
  engine::Node* targetWorld = nullptr;
  float worldRadius = 1.0f;
  // Extra pixels of light around the target.
  float margin = 18.0f;

  // Built by MakeTutorialHint.
  engine::Node* parts = nullptr;
  engine::Node* dim = nullptr;
  engine::Node* ring = nullptr;
  engine::Node* hand = nullptr;
  engine::Text* caption = nullptr;
  engine::Text* handGlyph = nullptr;

  // The lit hole, in canvas pixels (origin top left, y down), as last placed.
  float holeX = 0, holeY = 0, holeW = 0, holeH = 0;

  // Places every part around the target now.
  void Follow();

 protected:
  void OnEnable() override;
  void LateUpdate() override;
  void Present() override { Follow(); }

 private:
  // Something else on the interface takes the presses at the target (a pop-up over it).
  bool TargetCovered() const;
  // Whether words or a button of the screen the hint stands on (its own parts aside) lie in `box`.
  bool Crowded(const engine::Rect& box) const;

  float clock_ = 0.0f;
  bool laidOut_ = false;  // the panes, ring and caption stand around the hole as last placed
};

// Builds a hint under `parent` (hidden until its step shows it).
TutorialHint& MakeTutorialHint(engine::Node& parent, const std::string& name, const std::string& text);

}  // namespace game
