#pragma once
// A mode navigation button: a press punches it, and its icon shows whether the mode is open at
// the player's level.
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "game/flow/PlayMode.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

namespace game {

class UINavButton : public engine::Component {
 public:
  // Player levels from which the skeleton and muscle modes open.
  static constexpr int kSkeletonUnlockLevel = 5;
  static constexpr int kMuscleUnlockLevel = 10;

  PlayMode playMode = PlayMode::VeinConnector;
  engine::Button* thisBtn = nullptr;
  engine::Image* icomImg = nullptr;
  engine::Color activeSpr = engine::Color::FromRGB(0xFFF4F0);
  engine::Color inactiveSpr = engine::Color::FromRGB(0x6B5A6E);

  void BtnOnClick();
  void CheckUI();

 protected:
  void Start() override;
};

}  // namespace game
