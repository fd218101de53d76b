#include "game/repair/PanelSwitchMode.h"

#include <utility>

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "game/ui/UIManager.h"

namespace game {

void PanelSwitchMode::OnDestroy() { fade_.Kill(); }

void PanelSwitchMode::InitData(std::function<void()> actionCallBack) {
  fade_.Kill();
  if (imgBackGroundAnim == nullptr) {
    if (actionCallBack) actionCallBack();
    UIManager::Instance().ClosePanelSwitchMode();
    return;
  }
  engine::Image* image = imgBackGroundAnim;
  image->color = colorOut;
  fade_ = world()
              .tweens()
              .To([image] { return image->color; }, [image](engine::Color c) { image->color = c; }, colorIn, kCoverSeconds)
              .OnComplete([this, action = std::move(actionCallBack)] { Covered(action); });
}

void PanelSwitchMode::Covered(const std::function<void()>& action) {
  if (action) action();
  // What the action opened may have closed the other panels, this one among them: the screen
  // is still covered, so the fade comes back on top and clears from there.
  node().SetActive(true);
  node().SetAsLastSibling();
  engine::Image* image = imgBackGroundAnim;
  fade_ = world()
              .tweens()
              .To([image] { return image->color; }, [image](engine::Color c) { image->color = c; }, colorOut, kClearSeconds)
              .OnComplete([] { UIManager::Instance().ClosePanelSwitchMode(); });
}

}  // namespace game
