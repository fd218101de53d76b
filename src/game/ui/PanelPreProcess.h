#pragma once
// A short animation the opening scene plays over everything, then closes itself.
#include "engine/anim/Tween.h"
#include "game/ui/UIPanel.h"

namespace engine {
class Node;
}

namespace game {

class PanelPreProcess : public UIPanel {
 public:
  static constexpr float kPlaySeconds = 2.5f;

  PanelPreProcess() : UIPanel(UIPanelType::PanelPreProcess) {}

  // The animated content: a pulsing heart and a filling line; idle while the panel rests.
  engine::Node* animator = nullptr;
  bool playing = false;

  void Play();
  void ClosePanel();

 private:
  engine::Tween pulse_;
};

}  // namespace game
