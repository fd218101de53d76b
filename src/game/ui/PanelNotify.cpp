#include "game/ui/PanelNotify.h"

#include "engine/core/World.h"
#include "game/ui/UIManager.h"
#include "game/ui/Widgets.h"

namespace game {

void PanelNotify::Awake() {
  UIPanel::Awake();
  ui::OnClick(closeBtn, [this] { OnClose(); });
}

void PanelNotify::OnEnable() {
  ui::SetInteractable(closeBtn, false);
  counter = 0.0f;
  node().SetAsLastSibling();
  if (popup != nullptr) {
    popup->localScale = glm::vec3(0.0f);
    world().tweens().Scale(*popup, 1.0f, kPopSeconds).OnComplete([this] { SetUpBtn(); });
  } else {
    SetUpBtn();
  }
}

void PanelNotify::Update() {
  counter += world().time().deltaTime;
  if (counter > cooldown) OnClose();
}

void PanelNotify::SetUpBtn() { ui::SetInteractable(closeBtn, true); }

void PanelNotify::OnClose() { UIManager::Instance().ClosePanelNotify(); }

}  // namespace game
