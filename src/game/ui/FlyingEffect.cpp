#include "game/ui/FlyingEffect.h"

#include "engine/core/Node.h"
#include "engine/ui/UIParticles.h"
#include "game/ui/Widgets.h"

namespace game {

void FlyingEffect::Play(glm::vec2 from, glm::vec2 to, const Sprite* sprite, std::function<void()> onFirstArrive) {
  if (particles == nullptr) return;
  node().SetActive(true);
  if (sprite != nullptr) particles->sprite = ui::IconSprite(sprite);
  particles->SetTarget(to);
  particles->onFirstArrival = std::move(onFirstArrive);
  engine::Node* self = &node();
  particles->onLastArrival = [self] { self->SetActive(false); };
  particles->Play(from);
}

}  // namespace game
