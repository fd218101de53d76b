#include "game/scenes/EndingScene.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/circulation/BodyDataSave.h"
#include "game/flow/GameManager.h"
#include "game/save/ProfileManager.h"

namespace game {

void EndingScene::StartScene() {
  node().SetActive(true);
  if (content != nullptr) content->SetActive(true);
  if (humanAnimator != nullptr) {
    humanAnimator->SetBool(kDanceParam, false);
    humanAnimator->SetEnabled(false);
  }
  if (lightImg != nullptr) lightImg->color.a = 1.0f;
  if (txtChapter != nullptr) {
    // The chapter just finished: the game moves the record to the next one while this plays.
    const int chapter = ProfileManager::Instance().playerData.bodyDataSave.chapter;
    txtChapter->text = "Chapter " + std::to_string(chapter) + " complete!";
  }
  StopAllRoutines();
  StartRoutine(Play());
}

engine::Routine EndingScene::Play() {
  playing_ = true;
  if (lightImg != nullptr) {
    faded_ = false;
    world().tweens().Fade(*lightImg, lightImg->node(), 0.0f, kFadeInSeconds).OnComplete([this] { faded_ = true; });
    co_await engine::WaitUntil{[this] { return faded_; }};
  }
  if (humanAnimator != nullptr) humanAnimator->SetEnabled(true);
  co_await engine::SecondsRealtime{kStandSeconds};
  if (humanAnimator != nullptr) humanAnimator->SetBool(kDanceParam, true);
  co_await engine::SecondsRealtime{kDanceSeconds};
  if (lightImg != nullptr) {
    faded_ = false;
    world().tweens().Fade(*lightImg, lightImg->node(), 1.0f, kFadeOutSeconds).OnComplete([this] { faded_ = true; });
    co_await engine::WaitUntil{[this] { return faded_; }};
  }
  playing_ = false;
  if (GameManager* game = GameManager::Find()) game->PlayNewGame();
  // Last: deactivating the scene ends this routine.
  node().SetActive(false);
}

}  // namespace game
