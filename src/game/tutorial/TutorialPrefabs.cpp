#include "game/tutorial/TutorialPrefabs.h"

#include "engine/core/Node.h"
#include "engine/core/Prefabs.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "game/circulation/BodyManager.h"
#include "game/circulation/BodyScene.h"
#include "game/circulation/DrawLineManager.h"
#include "game/circulation/HeartPath.h"
#include "game/flow/GameManager.h"
#include "game/tutorial/TutorialHint.h"
#include "game/tutorial/TutorialManager.h"
#include "game/tutorial/TutorialPlacement.h"
#include "game/ui/CanvasBody.h"
#include "game/ui/PanelVeinConnector.h"

namespace game {

namespace {

constexpr const char* kHudPrefab = "UI/PanelVeinConnector";

TutorialPlacement& Place(engine::Node& on, TutorialType type, int step, engine::Button* button, TutorialHint& hint) {
  TutorialPlacement& placement = on.AddComponent<TutorialPlacement>();
  placement.tutorialType = type;
  placement.stepIndex = step;
  placement.tutorialBtn = button;
  placement.toShowHint = &hint.node();
  return placement;
}

}  // namespace

void HudTutorialPlacements::OnEnable() {
  // Organs made after the HUD first woke get their steps the next time it shows.
  if (started_) Attach();
}

void HudTutorialPlacements::Attach() {
  started_ = true;
  if (hud == nullptr) return;
  engine::Node& root = hud->node();
  if (!buttonsDone_ && hud->btnBlood != nullptr && hud->btnAddVein != nullptr) {
    TutorialHint& blood = MakeTutorialHint(root, "tutorialPurchaseBlood", "More blood for the heart: FREE!");
    blood.targetRect = &hud->btnBlood->node();
    Place(hud->btnBlood->node(), TutorialType::PurchaseBlood, 0, hud->btnBlood, blood);
    TutorialHint& vein = MakeTutorialHint(root, "tutorialPurchaseVein", "Buy your first vein: FREE!");
    vein.targetRect = &hud->btnAddVein->node();
    Place(hud->btnAddVein->node(), TutorialType::PurchaseVein, 0, hud->btnAddVein, vein);
    if (hud->dryerBtn != nullptr) {
      // The drying lesson starts at the HUD's dryer button; its other steps are in the dryer.
      TutorialHint& dryer = MakeTutorialHint(root, "tutorialDryOrgan2", "Open the dryer: your organ is there!");
      dryer.targetRect = &hud->dryerBtn->node();
      Place(hud->dryerBtn->node(), TutorialType::DryOrgan2, 0, hud->dryerBtn, dryer);
    }
    buttonsDone_ = true;
  }
  GameManager* game = GameManager::Find();
  HeartPath* heart = game != nullptr && game->bodyManager != nullptr ? game->bodyManager->heartPath : nullptr;
  if (!heartDone_ && heart != nullptr) {
    TutorialHint& tap = MakeTutorialHint(root, "tutorialHeartTap", "Tap the heart to pump faster!");
    tap.targetWorld = &heart->node();
    tap.worldRadius = BodyScene::Shared().heart.radius;
    TutorialPlacement& step = Place(heart->node(), TutorialType::HeartTap, 0, nullptr, tap);
    step.acceptPress = [] {
      GameManager* gm = GameManager::Find();
      return gm == nullptr || gm->drawLineManager == nullptr || !gm->drawLineManager->ableDrawLine;
    };
    heartDone_ = true;
  }
  for (CanvasBody* canvas : root.GetComponentsInChildren<CanvasBody>(true)) {
    if (canvas->btnAddToDry == nullptr || canvas->btnAddToDry->node().GetComponent<TutorialPlacement>() != nullptr)
      continue;
    TutorialHint& dry = MakeTutorialHint(root, std::string("tutorialDryOrgan") + std::string(EnumName(canvas->type)),
                                         "Send the organ to the dryer!");
    dry.targetRect = &canvas->btnAddToDry->node();
    dry.margin = 10.0f;
    Place(canvas->btnAddToDry->node(), TutorialType::DryOrgan, 0, canvas->btnAddToDry, dry);
  }
}

void RegisterTutorialPrefabs() {
  engine::Prefabs::Register(TutorialManager::kPrefab,
                            [](engine::World&, engine::Node& root) { root.AddComponent<TutorialManager>(); });
  // The steps are part of the HUD as the interface builds it: the HUD's own prefab runs first.
  if (!engine::Prefabs::Has(kHudPrefab)) return;
  engine::PrefabFactory hudFactory = engine::Prefabs::Get(kHudPrefab);
  engine::Prefabs::Register(kHudPrefab, [hudFactory](engine::World& world, engine::Node& root) {
    hudFactory(world, root);
    HudTutorialPlacements& steps = root.AddComponent<HudTutorialPlacements>();
    steps.hud = root.GetComponent<PanelVeinConnector>();
  });
}

}  // namespace game
