#pragma once
// The skeleton constructor mode as the game manager drives it. Created from its resource on the
// first switch to the mode, then only deactivated and re-activated.
#include "engine/core/Component.h"

namespace engine {
class Camera;
}

namespace game {

class SkeletonConstructManager : public engine::Component {
 public:
  static constexpr const char* kPrefab = "Prefabs/Manager/SkeletonConstructManager";

  // The mode's camera; the camera manager takes it on first use.
  engine::Camera* skeletonCam = nullptr;

  // Enter the mode (building goes on in every mode once created).
  virtual void Init() = 0;
  // Leave the mode.
  virtual void DeactiveMode() = 0;
  // A new playthrough starts.
  virtual void SetNewData() = 0;
};

}  // namespace game
