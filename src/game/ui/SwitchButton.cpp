#include "game/ui/SwitchButton.h"

#include "engine/core/World.h"
#include "engine/ui/Image.h"

namespace game {

void SwitchButton::SetActive(bool active, float timeSwitch) {
  on_ = active;
  engine::Node* point = active ? pointActive : pointDeactive;
  if (trsSwitch != nullptr && point != nullptr) {
    world().KillTweensOf(*trsSwitch);
    world().tweens().LocalMove(*trsSwitch, point->localPosition, timeSwitch);
  }
  if (imgButton != nullptr) imgButton->color = sprButton[active ? 1 : 0];
}

}  // namespace game
