#pragma once
// Locks the frame rate to the display: when created it sets the target frame rate to the
// refresh rate the platform reports for the screen's current mode.
#include "engine/core/Component.h"

namespace game {

class FPSLock : public engine::Component {
 protected:
  void Awake() override;
};

}  // namespace game
