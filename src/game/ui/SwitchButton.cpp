#include "game/ui/SwitchButton.h"

#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace game {

void SwitchButton::SetActive(bool active, float timeSwitch) {
  on_ = active;
  engine::Node* point = active ? pointActive : pointDeactive;
  if (trsSwitch != nullptr && point != nullptr) {
    auto* knob = trsSwitch->GetComponent<engine::RectTransform>();
    auto* target = point->GetComponent<engine::RectTransform>();
    if (knob != nullptr && target != nullptr) {
      world().KillTweensOf(*trsSwitch);
      const glm::vec2 to = target->anchoredPosition;
      // A switch on a hidden panel takes its place at once: its slide could not be seen.
      if (!trsSwitch->ActiveInHierarchy() || timeSwitch <= 0.0f) {
        knob->anchoredPosition = to;
      } else {
        world().tweens()
            .To([knob] { return knob->anchoredPosition; }, [knob](glm::vec2 v) { knob->anchoredPosition = v; }, to,
                timeSwitch)
            .SetLink(*trsSwitch);
      }
    }
  }
  if (imgButton != nullptr) imgButton->color = sprButton[active ? 1 : 0];
}

}  // namespace game
