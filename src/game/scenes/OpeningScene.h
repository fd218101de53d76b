#pragma once
// The opening of a first run: in the dark, an organ transport case lies under a lamp; the camera
// closes in, the lid opens and a heart rises out of it and starts to beat; the camera pushes in
// on the heart, and the game begins with that heart in the body. Its own scene, far from the
// body, seen through its own camera. Delays are real time; the camera move follows the time scale.
#include "engine/anim/Routine.h"
#include "game/presentation/OpeningManager.h"

namespace engine {
class Animator;
class Camera;
class Node;
}  // namespace engine

namespace game {

class OpeningScene : public OpeningManager {
 public:
  static constexpr float kFirstWait = 2.0f;
  static constexpr float kSecondWait = 1.0f;
  static constexpr float kCameraMoveSeconds = 0.5f;
  static constexpr float kCaseSeconds = 4.0f;
  static constexpr float kCameraPushSeconds = 1.0f;

  // Authored references.
  engine::Node* content = nullptr;
  engine::Camera* openingCamera = nullptr;
  engine::Node* camStartPoint = nullptr;
  engine::Node* camTempPoint = nullptr;
  engine::Node* camEndPoint = nullptr;  // not used by the script
  engine::Animator* caseAnimator = nullptr;
  engine::Animator* camAnimator = nullptr;

  void StartScene() override;
  bool IsPlaying() const { return playing_; }

 private:
  engine::Routine Play();
  bool playing_ = false;
  bool moved_ = false;
};

}  // namespace game
