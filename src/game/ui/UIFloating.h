#pragma once
// Base of widgets that follow a scene object on screen and stay inside the screen (the dryer's
// and skeleton's floating widgets). It also reports which edge it was held at, so a widget can
// point its arrow the other way.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace engine {
class Node;
class Camera;
}  // namespace engine

namespace game {

// Positions here are "anchored": canvas pixels from the screen centre, x right, y up.
struct FloatingClamp {
  glm::vec2 position{0.0f, 0.0f};
  glm::vec2 camControl{0.0f, 0.0f};  // (0,0) none, (-1,0) left, (1,0) right, (0,1) up, (0,-1) down
};

// Holds an anchored position inside the screen less the widget's border; a later clamp wins
// the reported edge (right, left, up, down in that order).
FloatingClamp ClampToScreen(glm::vec2 anchored, glm::vec2 screenSize, glm::vec2 border);
// Which edge an anchored position sits at or beyond, tested right, left, up, down; last wins.
glm::vec2 EdgeOf(glm::vec2 anchored, glm::vec2 screenSize, glm::vec2 border);

class UIFloating : public engine::Component {
 public:
  engine::Node* followTarget = nullptr;
  glm::vec3 offset{0.0f, 0.0f, 0.0f};
  glm::vec2 border{200.0f, 200.0f};
  glm::vec2 screenSize{1080.0f, 1920.0f};
  glm::vec2 camControl{0.0f, 0.0f};
  engine::Camera* cam = nullptr;
  float counter = 0.0f;

  void SetTarget(engine::Node* target) { followTarget = target; }
  void ResetPosition();
  void ShowFloatingUI(engine::Node* target);
  void HideFloatingUI();
  void SetOffsetBySize(glm::vec3 size) { offset = {2.0f - size.x, 1.5f, 2.0f - size.z}; }

  // The widget's anchored position.
  glm::vec2 Anchored() const;
  void SetAnchored(glm::vec2 anchored);

  // The follow step; derived widgets call it from their own Update.
  void FollowTarget();

 protected:
  void OnEnable() override;
  void Update() override { FollowTarget(); }
};

// Turns a world-space label towards the camera's side, mirrored in depth, keeping its height.
class UILook : public engine::Component {
 public:
  bool needUpdate = false;
  engine::Node* mainCam = nullptr;
  glm::vec3 VectorLoockAt{0.0f, 0.0f, 0.0f};

  void Look();

 protected:
  void OnEnable() override { Look(); }
  void Update() override {
    if (needUpdate) Look();
  }
};

}  // namespace game
