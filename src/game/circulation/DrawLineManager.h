#pragma once
// Placing a bought vein by drawing it: press on the heart, drag a trail to an organ that shows a
// free vein hole, release there.
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "game/circulation/BodyPathType.h"

namespace engine {
class Camera;
}

namespace game {

class HeartPath;

class DrawLineManager : public engine::Component {
 public:
  static constexpr int kBodyLayer = 10;
  static constexpr float kRayDistance = 100.0f;
  static constexpr float kTrailDepth = -2.0f;
  static constexpr int kMaxTrailPoints = 150;

  float maxDistance = 0.2f;
  engine::Node* line = nullptr;  // carries the trail's line visual
  engine::Camera* camera = nullptr;
  glm::vec3 previousPosition{0.0f};
  bool ableDrawLine = false;
  bool startDrawLine = false;
  HeartPath* heartPath = nullptr;
  BodyPathType bodySelect = BodyPathType::None;

  void AbleDrawLine();
  void DisAbleDrawLine() { ableDrawLine = false; }
  void OnMouseButtonUpCall();
  const std::vector<glm::vec3>& TrailPoints() const { return trail_; }

 protected:
  void Start() override;
  void Update() override;

 private:
  void SyncLine();
  std::vector<glm::vec3> trail_;
};

}  // namespace game
