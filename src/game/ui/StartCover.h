#pragma once
// A plain night-coloured cover over the whole screen while the start-up routine runs. The
// routine takes a few frames (one step each) before the opening scene or the main mode starts;
// without the cover those frames would flash the bare body and a HUD still being filled in.
// It takes no presses and hides itself one frame after the routine ends, once what follows has
// drawn.
#include "engine/core/Component.h"

namespace engine {
class Node;
}

namespace game {

class StartCover : public engine::Component {
 public:
  // Builds the cover under the main canvas, drawn above every panel.
  static StartCover& Create(engine::Node& mainCanvas);

 protected:
  void Update() override;

 private:
  bool startUpSeenDone_ = false;
};

}  // namespace game
