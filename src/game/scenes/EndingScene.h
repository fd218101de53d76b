#pragma once
// The ending of a playthrough: out of a white light, the finished body stands with its heart
// beating, then dances; the light swells again and the next chapter begins. Its own scene, seen
// through its own camera. Delays are real time; the fades follow the time scale.
#include "engine/anim/Routine.h"
#include "game/presentation/EndingManager.h"

namespace engine {
class Animator;
class Camera;
class Image;
class Node;
class Text;
}  // namespace engine

namespace game {

class EndingScene : public EndingManager {
 public:
  static constexpr const char* kDanceParam = "Dance";
  static constexpr float kFadeInSeconds = 1.0f;
  static constexpr float kStandSeconds = 1.5f;
  static constexpr float kDanceSeconds = 5.0f;
  static constexpr float kFadeOutSeconds = 2.0f;

  // Authored references.
  engine::Node* content = nullptr;
  engine::Camera* endingCamera = nullptr;
  engine::Node* camStartPoint = nullptr;  // not used by the script
  engine::Node* camTempPoint = nullptr;   // not used by the script
  engine::Node* camEndPoint = nullptr;    // not used by the script
  engine::Animator* humanAnimator = nullptr;
  engine::Image* lightImg = nullptr;
  // The line under the dancer ("Chapter 2 complete!"); optional.
  engine::Text* txtChapter = nullptr;

  void StartScene() override;
  bool IsPlaying() const { return playing_; }

 private:
  engine::Routine Play();
  bool playing_ = false;
  bool faded_ = false;
};

}  // namespace game
