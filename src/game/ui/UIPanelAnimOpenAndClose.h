#pragma once
// Animates a panel each time it becomes visible: the body slides up from the bottom edge with an
// overshoot and a small tilt while the content fades in, then the background dimmer. Also offers
// a closing animation and a button-press punch.
#include <functional>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace engine {
class Node;
class IFadable;
}  // namespace engine

namespace game {

class UIPanelAnimOpenAndClose : public engine::Component {
 public:
  engine::Node* trsButton = nullptr;
  engine::IFadable* canvasGroup = nullptr;    // the content; required
  engine::IFadable* BGCanvasGroup = nullptr;  // the background dimmer; optional
  engine::Node* trsWrapPanel = nullptr;       // the body that slides and tilts; optional
  glm::vec3 rotageTarget{0.0f, 0.0f, 3.0f};
  glm::vec3 offset{0.0f, 100.0f, 0.0f};
  glm::vec3 vectorScaleOff{0.5f, 0.5f, 1.0f};
  glm::vec3 vectorScalePunch{0.2f, 0.2f, 0.0f};
  // The body's rest position in world space, taken at the first appearance.
  glm::vec3 moveTarget{0.0f, 0.0f, 0.0f};
  glm::vec3 moveTargetOffset{0.0f, 0.0f, 0.0f};

  static constexpr float kSlideSeconds = 0.25f;
  static constexpr float kFadeSeconds = 0.5f;
  static constexpr float kBackgroundFadeSeconds = 0.25f;
  static constexpr float kCloseFadeSeconds = 0.15f;
  static constexpr float kCloseSeconds = 0.25f;
  static constexpr float kPunchSeconds = 0.05f;

  // Closing animation, then actionDone (may be empty). It does not hide the panel itself.
  void OnClose(std::function<void()> actionDone);
  // The press animation of trsButton.
  void ButtonActive();

 protected:
  void OnEnable() override;

 private:
  glm::vec3 vectorScaleDefault{1.0f, 1.0f, 1.0f};
};

}  // namespace game
