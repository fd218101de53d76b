#include "game/tutorial/TutorialPlacement.h"

#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "game/flow/GameManager.h"
#include "game/foundation/EventManager.h"
#include "game/tutorial/TutorialManager.h"
#include "game/ui/Widgets.h"

namespace game {

TutorialManager* TutorialPlacement::Manager() {
  GameManager* game = GameManager::Find();
  return game != nullptr ? game->tutorialManager : nullptr;
}

void TutorialPlacement::Start() {
  TutorialManager* manager = Manager();
  if (manager != nullptr && manager->CheckTutorialFinished(tutorialType)) {
    // Its object no longer reacts to presses; the objects it controls take their final state.
    SetEnabled(false);
    UpdateStatus();
    return;
  }
  EventManager::AddListener(EventName::UpdateTutorial, this, &TutorialPlacement::UpdateStatus);
  listening_ = true;
  // Added after the button's own handler (set when the button's panel woke), so the purchase
  // runs under the tutorial's rules before the step completes.
  if (tutorialBtn != nullptr) clickId_ = tutorialBtn->onClick.AddListener([this] { OnExecute(); });
  UpdateStatus();
}

void TutorialPlacement::OnDestroy() {
  if (listening_) EventManager::RemoveListener(EventName::UpdateTutorial, this, &TutorialPlacement::UpdateStatus);
}

void TutorialPlacement::UpdateStatus() {
  TutorialManager* manager = Manager();
  if (manager == nullptr) return;
  if (manager->CheckMeetRequire(tutorialType, stepIndex)) {
    ui::SetActive(toShowHint, true);
    ui::SetActive(toShowObj, true);
    return;
  }
  ui::SetActive(toShowHint, false);
  const bool done = manager->CheckTutorialFinished(tutorialType) || manager->CheckTutorialStepDone(tutorialType, stepIndex);
  if (!done) {
    if (isHide) ui::SetActive(toShowObj, false);
    return;
  }
  if (isHide) ui::SetActive(toShowObj, true);
  if (isHideAfter) ui::SetActive(toShowObj, false);
}

void TutorialPlacement::OnPointerDown() {
  if (tutorialBtn != nullptr || !IsActiveAndEnabled()) return;
  if (acceptPress && !acceptPress()) return;
  OnExecute();
}

void TutorialPlacement::OnExecute() {
  if (TutorialManager* manager = Manager()) manager->ExecuteTutorial(tutorialType, stepIndex);
  ui::SetActive(toShowHint, false);
  if (isHideAfter) ui::SetActive(toShowObj, false);
}

}  // namespace game
