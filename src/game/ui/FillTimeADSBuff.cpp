#include "game/ui/FillTimeADSBuff.h"

#include <cmath>
#include <string>

#include "engine/core/Node.h"
#include "game/boosts/WatchADSManager.h"
#include "game/ui/Widgets.h"

namespace game {

void FillTimeADSBuff::StartChangeFill(WatchVideoRewardType type) {
  watchVideoRewardType = type;
  node().SetActive(true);
}

void FillTimeADSBuff::Update() {
  WatchADSManager* boosts = WatchADSManager::Find();
  timeRemain = boosts != nullptr ? boosts->GetTimeRemain(watchVideoRewardType) : 0.0f;
  if (timeRemain > 0) {
    ui::SetFill(imgFill, timeMax > 0 ? timeRemain / timeMax : 0.0f);
    ui::SetText(txtTime, std::to_string(static_cast<int>(std::ceil(timeRemain))) + "s");
  } else {
    node().SetActive(false);
  }
}

}  // namespace game
