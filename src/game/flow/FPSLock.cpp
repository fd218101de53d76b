#include "game/flow/FPSLock.h"

#include "engine/core/World.h"

namespace game {

void FPSLock::Awake() {
  engine::Time& time = world().time();
  time.targetFrameRate = time.screenRefreshRate;
}

}  // namespace game
