#include "game/scenes/OpeningScene.h"

#include "engine/anim/Animator.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/spatial/Camera.h"
#include "game/flow/GameManager.h"
#include "game/ui/UIManager.h"

namespace game {

void OpeningScene::StartScene() {
  node().SetActive(true);
  if (content != nullptr) content->SetActive(true);
  if (caseAnimator != nullptr) caseAnimator->SetEnabled(false);
  if (camAnimator != nullptr) camAnimator->SetEnabled(false);
  StopAllRoutines();
  StartRoutine(Play());
}

engine::Routine OpeningScene::Play() {
  playing_ = true;
  moved_ = false;
  engine::Node* cam = openingCamera != nullptr ? &openingCamera->node() : nullptr;
  if (cam != nullptr && camStartPoint != nullptr) cam->SetPosition(camStartPoint->Position());
  co_await engine::SecondsRealtime{kFirstWait};
  co_await engine::SecondsRealtime{kSecondWait};
  if (cam != nullptr && camTempPoint != nullptr) {
    world().tweens().Move(*cam, camTempPoint->Position(), kCameraMoveSeconds).OnComplete([this] { moved_ = true; });
    co_await engine::WaitUntil{[this] { return moved_; }};
  }
  if (caseAnimator != nullptr) caseAnimator->SetEnabled(true);
  co_await engine::SecondsRealtime{kCaseSeconds};
  if (camAnimator != nullptr) camAnimator->SetEnabled(true);
  co_await engine::SecondsRealtime{kCameraPushSeconds};
  if (content != nullptr) content->SetActive(false);
  playing_ = false;
  if (GameManager* game = GameManager::Find()) game->BackToMainGame();
  UIManager::Instance().ShowPanelPreProcess();
  // Last: deactivating the scene ends this routine.
  node().SetActive(false);
}

}  // namespace game
