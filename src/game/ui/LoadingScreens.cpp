#include "game/ui/LoadingScreens.h"

#include "engine/core/World.h"
#include "game/ui/ProgressBar.h"

namespace game {

void PanelLoadScene::Start() {
  if (progressBar != nullptr) progressBar->ChangeFill(1.0f);
  engine::Node* self = &node();
  world().DelayedCall(timeTurnOff, [self] { self->SetActive(false); }).SetLink(node());
}

void PanelFirstScene::Start() {
  engine::Node* self = &node();
  world().DelayedCall(timeTurnOff, [this, self] {
    if (loadScene) loadScene(kMainScene);
    self->SetActive(false);
  }).SetLink(node());
}

}  // namespace game
