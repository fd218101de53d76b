#pragma once
// The laser gun of the shooting game. A drag turns it (yaw with the horizontal movement, pitch
// with the vertical, each within its limits); holding the touch fires a beam along its aim that
// damages the first virus it meets, at most once per re-damage time, and drains the gauge.
#include <cstdint>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace engine {
class Camera;
class LineRenderer;
class Node;
}  // namespace engine

namespace game {

class MiniGameShootVirussManager;
class Viruss;

class ShootMiniGame : public engine::Component {
 public:
  // A move shorter than this, in canvas pixels since the last turn, does not turn the gun, so a
  // finger resting still holds the aim.
  static constexpr float kMinDrag = 0.1f;

  engine::Node* gunTrasform = nullptr;
  engine::Node* pointStart = nullptr;
  engine::Node* hitTransform = nullptr;
  engine::LineRenderer* line = nullptr;
  engine::LineRenderer* lineGlow = nullptr;  // the soft glow around the beam
  engine::Node* beam = nullptr;              // the beam's node
  engine::Node* model = nullptr;             // the gun's picture, leaning with the aim

  float speedRotate = 0.3f;
  float limitXMin = -30, limitXMax = 30, limitYMin = -30, limitYMax = 30;
  float angleX = 0.0f, angleY = 0.0f;
  float depthRayCast = 40.0f;
  float gunDamage = 1.0f;
  float timeReDamageSetting = 0.2f;
  float timeReDamage = 0.2f;
  float consumEnergySpeed = 25.0f;

  glm::vec2 lastPoint{0.0f}, currentPosition{0.0f}, dir{0.0f};
  bool onShooting = false;
  float energyAmount = 0.0f;
  Viruss* virussTarget = nullptr;
  engine::Camera* myCam = nullptr;
  MiniGameShootVirussManager* manager = nullptr;
  uint32_t rayMask = 0xffffffffu;

 protected:
  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  void ShowBeam(bool show);
  void StopFiring();
};

}  // namespace game
