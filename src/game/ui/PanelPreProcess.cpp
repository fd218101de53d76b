#include "game/ui/PanelPreProcess.h"

#include "engine/core/World.h"
#include "game/ui/UIManager.h"

namespace game {

void PanelPreProcess::Play() {
  playing = true;
  if (animator != nullptr) {
    animator->SetActive(true);
    animator->localScale = glm::vec3(1.0f);
    pulse_.Kill();
    pulse_ = world().tweens().Scale(*animator, 1.15f, 0.3f).SetLoops(-1, engine::LoopType::Yoyo);
  }
  world().DelayedCall(kPlaySeconds, [this] { ClosePanel(); }).SetLink(node());
}

void PanelPreProcess::ClosePanel() {
  UIManager::Instance().ClosePanelPreProcess();
  playing = false;
  pulse_.Kill();
  if (animator != nullptr) animator->SetActive(false);
}

}  // namespace game
