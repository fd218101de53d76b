#include "game/dryer/DryerTutorial.h"

#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "game/dryer/OrganDryManager.h"
#include "game/dryer/OrganDryer.h"
#include "game/tutorial/TutorialHint.h"
#include "game/tutorial/TutorialPlacement.h"
#include "game/ui/PanelOrganDryer.h"
#include "game/ui/UIDryerPruchase.h"

namespace game {

namespace {

TutorialPlacement& Step(engine::Node& on, int step, engine::Button* button, TutorialHint& hint) {
  TutorialPlacement& placement = on.AddComponent<TutorialPlacement>();
  placement.tutorialType = TutorialType::DryOrgan2;
  placement.stepIndex = step;
  placement.tutorialBtn = button;
  placement.toShowHint = &hint.node();
  return placement;
}

}  // namespace

void PlaceDryerTutorial(OrganDryManager& manager, PanelOrganDryer& panel) {
  engine::Node& root = panel.node();
  if (manager.organDryers.empty() || panel.uIDryerPruchases.empty() || panel.uIDryerPruchases[0] == nullptr) return;
  OrganDryer& first = *manager.organDryers[0];

  // Step 1: the first heater is free.
  UIDryerPruchase& buy = *panel.uIDryerPruchases[0];
  if (buy.purchaseBtn != nullptr) {
    TutorialHint& hint = MakeTutorialHint(root, "tutorialDryOrgan2Buy", "Get your first heater: FREE!");
    hint.targetRect = &buy.purchaseBtn->node();
    Step(buy.purchaseBtn->node(), 1, buy.purchaseBtn, hint);
  }

  // Steps 2 and 3 are done by what the player does in the scene (a piece placed, a dried piece
  // collected); the manager completes them, so they sit on marks that take no presses.
  if (manager.showingContent != nullptr) {
    engine::Node& head = manager.showingContent->CreateChild("plateHead");
    if (!manager.organPlatesPos.empty())
      head.localPosition = manager.organPlatesPos[manager.organPlatesPos.size() > 1 ? 1 : 0];
    TutorialHint& hint = MakeTutorialHint(root, "tutorialDryOrgan2Plate", "Tap the plate to heat its piece!");
    hint.targetWorld = &head;
    hint.worldRadius = 1.1f;
    manager.tutorialPlace = &Step(head, 2, nullptr, hint);
  }
  engine::Node& mark = first.node().CreateChild("collectMark");
  TutorialHint& collect = MakeTutorialHint(root, "tutorialDryOrgan2Collect", "Once it has dried, tap the heater!");
  collect.targetWorld = &first.node();
  collect.worldRadius = 1.4f;
  manager.tutorialCollect = &Step(mark, 3, nullptr, collect);
}

}  // namespace game
