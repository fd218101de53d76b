#include "game/ui/UIFloating.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/core/World.h"
#include "engine/spatial/Camera.h"
#include "engine/ui/RectTransform.h"
#include "game/flow/GameManager.h"
#include "game/presentation/CameraManager.h"

namespace game {

FloatingClamp ClampToScreen(glm::vec2 p, glm::vec2 screenSize, glm::vec2 border) {
  FloatingClamp out{p, {0.0f, 0.0f}};
  const float right = screenSize.x / 2 - border.x / 2;
  const float left = border.x / 2 - screenSize.x / 2;
  const float up = screenSize.y / 2 - border.y / 2;
  const float down = border.y / 2 - screenSize.y / 2;
  if (out.position.x > right) { out.position.x = right; out.camControl = {1, 0}; }
  if (out.position.x < left) { out.position.x = left; out.camControl = {-1, 0}; }
  if (out.position.y > up) { out.position.y = up; out.camControl = {0, 1}; }
  if (out.position.y < down) { out.position.y = down; out.camControl = {0, -1}; }
  return out;
}

glm::vec2 EdgeOf(glm::vec2 p, glm::vec2 screenSize, glm::vec2 border) {
  glm::vec2 edge{0.0f, 0.0f};
  if (p.x >= screenSize.x / 2 - border.x / 2) edge = {1, 0};
  if (p.x <= border.x / 2 - screenSize.x / 2) edge = {-1, 0};
  if (p.y >= screenSize.y / 2 - border.y / 2) edge = {0, 1};
  if (p.y <= border.y / 2 - screenSize.y / 2) edge = {0, -1};
  return edge;
}

namespace {
engine::Camera* CurrentCamera() {
  GameManager* gm = GameManager::Find();
  if (gm == nullptr || gm->cameraManager == nullptr) return nullptr;
  return gm->cameraManager->GetMainCamera();
}
}  // namespace

// The layout space of the interface has y up, as the anchored position does. A widget with a
// rect is placed through it, so the next layout keeps the place.
glm::vec2 UIFloating::Anchored() const {
  if (const auto* rect = node().GetComponent<engine::RectTransform>()) return rect->anchoredPosition;
  const glm::vec3 p = node().localPosition;
  return {p.x, p.y};
}

void UIFloating::SetAnchored(glm::vec2 anchored) {
  if (auto* rect = node().GetComponent<engine::RectTransform>()) {
    rect->anchoredPosition = anchored;
    rect->UpdateLayout();
    return;
  }
  node().localPosition.x = anchored.x;
  node().localPosition.y = anchored.y;
}

void UIFloating::OnEnable() { cam = CurrentCamera(); }

void UIFloating::ResetPosition() {
  followTarget = nullptr;
  SetAnchored({0.0f, 0.0f});
}

void UIFloating::ShowFloatingUI(engine::Node* target) {
  followTarget = target;
  node().SetActive(false);
  counter = 0.05f;
}

void UIFloating::HideFloatingUI() {
  node().SetActive(false);
  camControl = {0.0f, 0.0f};
}

void UIFloating::FollowTarget() {
  camControl = {0.0f, 0.0f};
  if (followTarget != nullptr) {
    if (cam == nullptr) cam = CurrentCamera();
    if (cam != nullptr) {
      const glm::vec3 screen = cam->WorldToScreenPoint(followTarget->Position() + offset);
      const glm::vec2 s{screen.x - screenSize.x / 2, screenSize.y / 2 - screen.y};
      const glm::vec2 here = Anchored();
      if (glm::dot(s - here, s - here) >= 1e-10f) {
        const FloatingClamp c = ClampToScreen(s, screenSize, border);
        SetAnchored(c.position);
        camControl = c.camControl;
      }
    }
    if (counter > 0.0f) {
      counter -= world().time().deltaTime;
      if (counter <= 0.0f) node().SetActive(true);
    }
  }
  camControl = EdgeOf(Anchored(), screenSize, border);
}

void UILook::Look() {
  if (mainCam == nullptr) {
    GameManager* gm = GameManager::Find();
    engine::Camera* camera =
        gm != nullptr && gm->cameraManager != nullptr ? gm->cameraManager->GetMainCamera() : nullptr;
    if (camera != nullptr) mainCam = &camera->node();
  }
  if (mainCam == nullptr) return;
  const glm::vec3 c = mainCam->Position();
  const glm::vec3 self = node().Position();
  VectorLoockAt = {c.x, self.y, -c.z};
  const glm::vec3 dir = VectorLoockAt - self;
  if (glm::dot(dir, dir) < 1e-10f) return;
  // Yaw only: the label keeps its height and turns about the vertical axis.
  node().localEulerAngles.y = glm::degrees(std::atan2(dir.x, dir.z));
}

}  // namespace game
