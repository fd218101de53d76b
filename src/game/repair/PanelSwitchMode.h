#pragma once
// The fade between the main mode and a repair mini-game: the screen darkens, the switch happens
// behind it, and the screen clears again. It takes every press while it shows.
#include <functional>

#include "engine/anim/Tween.h"
#include "engine/core/Color.h"
#include "game/ui/UIPanel.h"

namespace engine {
class Image;
}

namespace game {

class PanelSwitchMode : public UIPanel {
 public:
  static constexpr float kCoverSeconds = 2.0f;
  static constexpr float kClearSeconds = 1.0f;

  PanelSwitchMode() : UIPanel(UIPanelType::PanelSwitchMode) {}

  engine::Image* imgBackGroundAnim = nullptr;
  engine::Color colorIn{0.0f, 0.0f, 0.0f, 1.0f};
  engine::Color colorOut{0.0f, 0.0f, 0.0f, 0.0f};

  void InitData(std::function<void()> actionCallBack) override;

 protected:
  void OnDestroy() override;

 private:
  void Covered(const std::function<void()>& action);

  engine::Tween fade_;
};

}  // namespace game
