#include "game/ui/UIPanel.h"

#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/UIManager.h"

namespace game {

void UIPanel::Awake() {
  UIManager& manager = UIManager::Instance();
  if (isRegisterInUI) manager.RegisterPanel(panelType, &node());
  CheckScreenObstacleBase(manager.screenWidth, manager.screenHeight);
}

void UIPanel::CheckScreenObstacleBase(float screenWidth, float screenHeight) {
  if (topRectBase == nullptr || screenWidth <= 0.0f) return;
  // Taller than 2.1 : 1 means a notch or rounded corners over the top bar.
  const bool tall = screenHeight / screenWidth > 2.1f;
  topRectBase->sizeDelta = tall ? glm::vec2(0.0f, -100.0f) : glm::vec2(0.0f, 0.0f);
  topRectBase->anchoredPosition = tall ? glm::vec2(0.0f, -50.0f) : glm::vec2(0.0f, 0.0f);
}

}  // namespace game
