#pragma once
// The virus tapping game as the game manager starts it. Created from its resource the first time
// the game is drawn.
#include "engine/core/Component.h"
#include "game/circulation/BodyPathType.h"

namespace engine {
class Camera;
}

namespace game {

class MiniGameMouseVirusManager : public engine::Component {
 public:
  static constexpr const char* kPrefab = "Prefabs/Manager/MiniGameMouseVirusManager";

  // The game's camera; the camera manager takes it on first use.
  engine::Camera* cameraMode = nullptr;

  // Start a round that repairs the broken veins of `bodyType`.
  virtual void InitViruss(BodyPathType bodyType) = 0;
};

}  // namespace game
