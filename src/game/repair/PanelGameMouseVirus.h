#pragma once
// The tapping game's panel: how far the repair has come, in per cent, and the alert when a good
// cell was tapped.
#include "game/ui/UIPanel.h"

namespace engine {
class Image;
class Node;
class Text;
}  // namespace engine

namespace game {

class PanelGameMouseVirus : public UIPanel {
 public:
  static constexpr float kAlertSeconds = 2.0f;
  static constexpr float kAlertPopSeconds = 0.15f;

  PanelGameMouseVirus() : UIPanel(UIPanelType::PanelGameMouseVirus) {}

  engine::Image* process = nullptr;
  engine::Text* processTxt = nullptr;
  engine::Node* alertTrs = nullptr;
  float alertCountdown = 0.0f;
  engine::Node* objWin = nullptr;  // the card that pops up with the last point

  void UpdateRemain();
  void OnAlert();
  void ShowWin();

 protected:
  void OnEnable() override;
  void Update() override;
};

}  // namespace game
