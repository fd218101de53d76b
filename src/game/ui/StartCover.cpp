#include "game/ui/StartCover.h"

#include "engine/core/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/flow/GameManager.h"
#include "game/ui/Widgets.h"

namespace game {

StartCover& StartCover::Create(engine::Node& mainCanvas) {
  engine::Node& node = ui::Place(mainCanvas, "StartCover", {0, 0, 1080, 1920});
  ui::StretchFull(node);
  engine::Canvas& layer = node.AddComponent<engine::Canvas>();
  layer.overrideSorting = true;
  layer.sortingOrder = 1000;
  engine::Image& night = node.AddComponent<engine::Image>();
  night.color = ui::color::Backdrop;
  night.raycastTarget = false;
  return node.AddComponent<StartCover>();
}

void StartCover::Update() {
  if (startUpSeenDone_) {
    node().SetActive(false);
    return;
  }
  startUpSeenDone_ = GameManager::Instance().StartUpDone();
}

}  // namespace game
