#include "game/ui/PoolingEffect.h"

#include "engine/core/Node.h"
#include "game/ui/BloodEffect.h"

namespace game {

engine::Node* EffectPool::Get(engine::Node& parent) {
  for (engine::Node* instance : instances) {
    if (instance->ActiveSelf()) continue;
    if (handOutShown) instance->SetActive(true);
    return instance;
  }
  if (!templateFactory) return nullptr;
  engine::Node& made = templateFactory(parent);
  made.localPosition = {0.0f, 0.0f, 0.0f};
  made.SetActive(handOutShown);
  instances.push_back(&made);
  return &made;
}

engine::Node& PoolingEffect::Parent() { return effectParents != nullptr ? *effectParents : node(); }

BloodEffect* PoolingEffect::GetBloodEffect() {
  engine::Node* n = bloodEffects.Get(Parent());
  return n != nullptr ? n->GetComponent<BloodEffect>() : nullptr;
}

engine::Node* PoolingEffect::GetClickEffect() { return particleClicks.Get(Parent()); }
engine::Node* PoolingEffect::GetEffectMerge() { return effectMerges.Get(Parent()); }
engine::Node* PoolingEffect::GetOrganMove() { return effectOrganMoves.Get(Parent()); }
engine::Node* PoolingEffect::GetEffectCoin() { return effectCoins.Get(Parent()); }

}  // namespace game
