#include "game/ui/UINavButton.h"

#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "game/circulation/BodyDataSave.h"
#include "game/save/ProfileManager.h"
#include "game/ui/Widgets.h"

namespace game {

void UINavButton::Start() { ui::OnClick(thisBtn, [this] { BtnOnClick(); }); }

void UINavButton::BtnOnClick() {
  engine::Node* self = &node();
  engine::TweenRunner& tweens = world().tweens();
  tweens.Scale(*self, 0.9f, 0.1f).OnComplete([&tweens, self] { tweens.Scale(*self, 1.0f, 0.1f); });
}

void UINavButton::CheckUI() {
  if (icomImg == nullptr) return;
  const int playerLevel = ProfileManager::Instance().playerData.bodyDataSave.currentLevel;
  switch (playMode) {
    case PlayMode::SkeletonConstructor:
      icomImg->color = kSkeletonUnlockLevel >= playerLevel ? inactiveSpr : activeSpr;
      break;
    case PlayMode::MuscleConstructor:
      icomImg->color = kMuscleUnlockLevel >= playerLevel ? inactiveSpr : activeSpr;
      break;
    case PlayMode::VeinConnector:
      icomImg->color = activeSpr;
      break;
    default:
      break;
  }
}

}  // namespace game
