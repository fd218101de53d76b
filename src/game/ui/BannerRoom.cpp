#include "game/ui/BannerRoom.h"

#include "engine/core/Node.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/UIManager.h"

namespace game {

float BannerRoom() {
  UIManager* ui = UIManager::Find();
  return ui != nullptr ? ui->Ads().BannerRoom() : 0.0f;
}

void LiftOverBanner::Awake() {
  if (auto* rect = node().GetComponent<engine::RectTransform>()) base_ = rect->anchoredPosition;
}

void LiftOverBanner::Apply() {
  const float room = BannerRoom();
  if (room == lifted_) return;
  auto* rect = node().GetComponent<engine::RectTransform>();
  if (rect == nullptr) return;
  // The layout space is y-up.
  rect->anchoredPosition = base_ + glm::vec2(0.0f, room);
  lifted_ = room;
}

}  // namespace game
