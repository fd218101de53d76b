#include "game/ui/UIPanelAnimOpenAndClose.h"

#include <glm/geometric.hpp>

#include "engine/core/Fadable.h"
#include "engine/core/World.h"

namespace game {

void UIPanelAnimOpenAndClose::OnEnable() {
  engine::TweenRunner& tweens = world().tweens();
  // Captured once, so a panel shown again slides to the same place even if the layout moved.
  if (glm::dot(moveTarget, moveTarget) < 1e-10f && trsWrapPanel != nullptr)
    moveTarget = trsWrapPanel->Position();
  moveTargetOffset = moveTarget + offset;

  if (canvasGroup != nullptr) canvasGroup->SetOpacity(0.0f);
  if (BGCanvasGroup != nullptr) BGCanvasGroup->SetOpacity(0.0f);

  if (trsWrapPanel != nullptr) {
    engine::Node* wrap = trsWrapPanel;
    const glm::vec3 here = node().Position();
    wrap->SetPosition({here.x, 0.0f, here.z});
    const glm::vec3 rest = moveTarget;
    tweens.Move(*wrap, moveTargetOffset, kSlideSeconds).OnComplete([&tweens, wrap, rest] {
      tweens.Move(*wrap, rest, kSlideSeconds);
    });
    tweens.LocalRotate(*wrap, rotageTarget, kSlideSeconds).OnComplete([&tweens, wrap] {
      tweens.LocalRotate(*wrap, glm::vec3(0.0f), kSlideSeconds);
    });
  }
  if (canvasGroup != nullptr) {
    engine::IFadable* background = BGCanvasGroup;
    engine::Node* self = &node();
    tweens.Fade(*canvasGroup, node(), 1.0f, kFadeSeconds).OnComplete([&tweens, background, self] {
      if (background != nullptr) tweens.Fade(*background, *self, 1.0f, kBackgroundFadeSeconds);
    });
  }
}

void UIPanelAnimOpenAndClose::OnClose(std::function<void()> actionDone) {
  engine::TweenRunner& tweens = world().tweens();
  if (canvasGroup != nullptr) tweens.Fade(*canvasGroup, node(), 0.0f, kCloseFadeSeconds);
  if (BGCanvasGroup != nullptr) tweens.Fade(*BGCanvasGroup, node(), 0.0f, kCloseFadeSeconds);
  if (trsWrapPanel != nullptr) {
    engine::Node* wrap = trsWrapPanel;
    const glm::vec3 normal = vectorScaleDefault;
    tweens.Scale(*wrap, vectorScaleOff, kCloseSeconds).OnComplete([wrap, normal] { wrap->localScale = normal; });
  }
  if (actionDone) world().DelayedCall(kCloseSeconds, std::move(actionDone)).SetLink(node());
}

void UIPanelAnimOpenAndClose::ButtonActive() {
  if (trsButton == nullptr) return;
  engine::TweenRunner& tweens = world().tweens();
  engine::Node* button = trsButton;
  const glm::vec3 normal = vectorScaleDefault;
  button->localScale = normal;
  tweens.Scale(*button, vectorScalePunch, kPunchSeconds).OnComplete([&tweens, button, normal] {
    tweens.Scale(*button, normal, kPunchSeconds);
  });
}

}  // namespace game
