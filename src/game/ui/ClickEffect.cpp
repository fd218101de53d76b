#include "game/ui/ClickEffect.h"

#include "engine/core/World.h"

namespace game {

void ClickEffect::OnEnable() {
  engine::Node* self = &node();
  world().DelayedCall(timeDisable, [self] { self->SetActive(false); }).SetLink(node());
}

}  // namespace game
