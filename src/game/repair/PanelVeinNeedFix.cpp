/*
 * Keeps a pool of repair buttons, each following one virus marker on the canvas. The panel hands a
 * marker to an inactive button, and the button switches itself off when it is pressed or its
 * marker is gone, which returns it to the pool. A press stores the path with the game manager and
 * then switches the play mode.
 */
#include "game/repair/PanelVeinNeedFix.h"

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/spatial/Camera.h"
#include "engine/ui/Button.h"
#include "game/circulation/BodyDataSave.h"
#include "game/flow/GameManager.h"
#include "game/presentation/CameraManager.h"
#include "game/repair/VeinNeedFix.h"
#include "game/save/ProfileManager.h"
#include "game/ui/UIManager.h"
#include "game/ui/Widgets.h"

namespace game {

// ---- the button ----

void ButtonVeinNeedFix::Awake() {
  if (myCamera == nullptr) myCamera = UIManager::Instance().mainCamera;
}

void ButtonVeinNeedFix::InitData(BodyPathType type, VeinNeedFix* marker) {
  BodyDataSave& save = ProfileManager::Instance().playerData.bodyDataSave;
  ui::SetActive(objHandTutorial, false);
  // The saved flag is set as soon as the hand is shown, not when the button is pressed, so later
  // buttons come without it.
  if (!save.showTutorialFixVein) {
    ShowTutorial();
    save.ShowedVeinNeedFixTut();
  }
  target = marker;
  bodyType = type;
  // Placed at once, so a reused button does not first appear at its old marker's spot.
  Follow();
}

void ButtonVeinNeedFix::ShowTutorial() { ui::SetActive(objHandTutorial, true); }

void ButtonVeinNeedFix::OnPress() {
  ui::SetActive(objHandTutorial, false);
  GameManager& game = GameManager::Instance();
  // The path is chosen before the game is drawn, so whichever game comes up repairs it.
  game.SetCurrentVeinNeedFixID(bodyType);
  game.SwitchMode(PlayMode::MiniGameShooting);
  node().SetActive(false);
  target = nullptr;
}

void ButtonVeinNeedFix::Update() { Follow(); }

void ButtonVeinNeedFix::Follow() {
  // The marker can be gone before the button is, so this check must come before target is used
  // below.
  if (!VeinNeedFix::IsAlive(target)) {
    target = nullptr;
    node().SetActive(false);
    return;
  }
  engine::Camera* camera = myCamera;
  // The vein camera is looked up on each call and not stored. With no camera at all, the canvas
  // conversion of the ui helpers takes over.
  if (camera == nullptr) {
    if (GameManager* game = GameManager::Find(); game != nullptr && game->cameraManager != nullptr)
      camera = game->cameraManager->veinConectorCamera;
  }
  const glm::vec3 at = target->node().Position() + vectorOffSet;
  if (camera != nullptr) {
    const glm::vec3 screen = camera->WorldToScreenPoint(at);
    pointSpawn = {screen.x, screen.y};
  } else {
    pointSpawn = ui::WorldToCanvas(world(), at);
  }
  ui::MoveToCanvasPoint(node(), pointSpawn);
}

// ---- the panel ----

void PanelVeinNeedFix::InitData(engine::Node* target, BodyPathType bodyType) {
  VeinNeedFix* marker = target != nullptr ? target->GetComponent<VeinNeedFix>() : nullptr;
  ButtonVeinNeedFix* button = nullptr;
  for (ButtonVeinNeedFix* b : buttonVeinNeedFixes)
    if (b != nullptr && !b->node().ActiveSelf()) {
      button = b;
      break;
    }
  // The pool grows when every button is in use; without a factory the request is dropped.
  if (button == nullptr) {
    if (btnVeinNeedFixPref == nullptr) return;
    button = &btnVeinNeedFixPref(node());
    buttonVeinNeedFixes.push_back(button);
  }
  // Switched on before InitData, because Follow inside it may switch the button off again. The
  // other way round, a button whose marker is gone would be left showing.
  button->node().SetActive(true);
  button->InitData(bodyType, marker);
}

}  // namespace game
