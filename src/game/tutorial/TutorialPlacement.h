#pragma once
// One step of a tutorial, placed on the button or the scene object the player must press. While
// its step is the current one and the tutorial's condition holds it shows its hint; pressing it
// completes the step.
#include <functional>

#include "engine/core/Component.h"
#include "game/tutorial/TutorialType.h"

namespace engine {
class Button;
class Node;
}  // namespace engine

namespace game {

class TutorialManager;

class TutorialPlacement : public engine::Component {
 public:
  TutorialType tutorialType = TutorialType::None;
  int stepIndex = 0;
  // Optional: the hint (pointer, dimmed surround, caption) shown while the step is current.
  engine::Node* toShowHint = nullptr;
  // Optional: an object tied to the step.
  engine::Node* toShowObj = nullptr;
  // toShowObj stays hidden until its step is current.
  bool isHide = false;
  // toShowObj hides once its step is done.
  bool isHideAfter = false;
  // Optional: the button whose press completes the step; without it a press on this object does.
  engine::Button* tutorialBtn = nullptr;
  // Optional: a press on this object counts only while this holds (the heart's tap step ignores
  // the press that starts drawing a vein, as the heart itself does).
  std::function<bool()> acceptPress;

  void UpdateStatus();
  void OnExecute();
  void OnPointerDown() override;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  static TutorialManager* Manager();
  bool listening_ = false;
  int clickId_ = 0;
};

}  // namespace game
