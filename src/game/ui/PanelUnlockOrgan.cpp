#include "game/ui/PanelUnlockOrgan.h"

#include "game/ui/UIManager.h"
#include "game/ui/Widgets.h"

namespace game {

void PanelUnlockOrgan::Awake() {
  UIPanel::Awake();
  ui::OnClick(btnClose, [this] { ClosePanel(); });
}

void PanelUnlockOrgan::InitData(const Sprite* icon) {
  shownSprite = icon;
  if (sprIcon != nullptr) ui::SetIcon(*sprIcon, icon);
}

void PanelUnlockOrgan::ClosePanel() { UIManager::Instance().ClosePanelUnlockOrgan(); }

}  // namespace game
