#pragma once
// The message that an organ has unlocked, with the organ's icon.
#include "game/ui/UIPanel.h"

namespace engine {
class Node;
class Button;
}  // namespace engine

namespace game {

struct Sprite;

class PanelUnlockOrgan : public UIPanel {
 public:
  PanelUnlockOrgan() : UIPanel(UIPanelType::PanelUnlockOrgan) {}

  engine::Node* sprIcon = nullptr;  // the icon drawn in code
  engine::Button* btnClose = nullptr;
  const Sprite* shownSprite = nullptr;

  void InitData(const Sprite* icon);
  void ClosePanel();

 protected:
  void Awake() override;
};

}  // namespace game
