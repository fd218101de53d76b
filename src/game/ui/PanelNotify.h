#pragma once
// The notice that no rewarded video is available. It pops in, can be closed once the pop-in is
// done, and closes by itself after a couple of seconds.
#include "game/ui/UIPanel.h"

namespace engine {
class Node;
class Button;
}  // namespace engine

namespace game {

class PanelNotify : public UIPanel {
 public:
  static constexpr float kPopSeconds = 0.25f;

  PanelNotify() : UIPanel(UIPanelType::PanelNotify) {}

  engine::Node* popup = nullptr;
  engine::Button* closeBtn = nullptr;
  float counter = 0.0f;
  float cooldown = 2.0f;

  void OnClose();
  void SetUpBtn();

 protected:
  void Awake() override;
  void OnEnable() override;
  void Update() override;
};

}  // namespace game
