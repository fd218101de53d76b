// The skeleton lesson's steps: the HUD's skeleton button opens the lab, then the first tool,
// which the lesson gives for free.
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "game/skeleton/SkeletonConstructManager.h"
#include "game/skeleton/SkeletonPrefabs.h"
#include "game/tutorial/TutorialHint.h"
#include "game/tutorial/TutorialPlacement.h"
#include "game/ui/PanelSkeletonConstructor.h"
#include "game/ui/PanelVeinConnector.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIUpgradeBoneButton.h"

namespace game {

namespace {

void Step(engine::Node& on, int step, engine::Button* button, TutorialHint& hint) {
  TutorialPlacement& placement = on.AddComponent<TutorialPlacement>();
  placement.tutorialType = TutorialType::SkeletonTutoral;
  placement.stepIndex = step;
  placement.tutorialBtn = button;
  placement.toShowHint = &hint.node();
}

}  // namespace

void PlaceSkeletonTutorial(SkeletonConstructManager& /*manager*/, PanelSkeletonConstructor& panel) {
  // Step 0 on the HUD, with its hint under the HUD so it hides with it in the side modes.
  PanelVeinConnector* hud = UIManager::Instance().panelVeinConnector;
  if (hud == nullptr) hud = UIManager::Instance().GetPanelComponent<PanelVeinConnector>(UIPanelType::PanelVeinConnector);
  if (hud != nullptr && hud->skeletonBtn != nullptr &&
      hud->skeletonBtn->node().GetComponent<TutorialPlacement>() == nullptr) {
    TutorialHint& hint = MakeTutorialHint(hud->node(), "tutorialSkeletonOpen", "Open the skeleton lab!");
    hint.targetRect = &hud->skeletonBtn->node();
    Step(hud->skeletonBtn->node(), 0, hud->skeletonBtn, hint);
  }
  // Step 1: the tool button, free during the lesson.
  if (panel.upgradesBtns.empty() || panel.upgradesBtns[0] == nullptr || panel.upgradesBtns[0]->mainBtn == nullptr) return;
  engine::Button& tool = *panel.upgradesBtns[0]->mainBtn;
  TutorialHint& hint = MakeTutorialHint(panel.node(), "tutorialSkeletonTool", "Your first tool is FREE: it builds bones!");
  hint.targetRect = &tool.node();
  Step(tool.node(), 1, &tool, hint);
}

}  // namespace game
