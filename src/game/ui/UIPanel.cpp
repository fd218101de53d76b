#include "game/ui/UIPanel.h"

#include "engine/core/World.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/UIManager.h"

namespace game {

void UIPanel::Awake() {
  UIManager& manager = UIManager::Instance();
  if (isRegisterInUI) manager.RegisterPanel(panelType, &node());
  // The screen the app reported; without one, the canvas's own shape.
  const engine::CanvasScaler* scaler = engine::CanvasScaler::Find(world());
  const glm::vec2 screen = scaler != nullptr ? scaler->ScreenSize() : engine::CanvasScaler::kReferenceResolution;
  CheckScreenObstacleBase(screen.x, screen.y);
}

void UIPanel::CheckScreenObstacleBase(float screenWidth, float screenHeight) {
  if (topRectBase == nullptr || screenWidth <= 0.0f) return;
  // Taller than 2.1 : 1 means a notch or rounded corners over the top bar.
  const bool tall = screenHeight / screenWidth > 2.1f;
  topRectBase->sizeDelta = tall ? glm::vec2(0.0f, -100.0f) : glm::vec2(0.0f, 0.0f);
  topRectBase->anchoredPosition = tall ? glm::vec2(0.0f, -50.0f) : glm::vec2(0.0f, 0.0f);
}

}  // namespace game
