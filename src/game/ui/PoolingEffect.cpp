#include "game/ui/PoolingEffect.h"

#include "engine/core/Node.h"
#include "game/ui/BloodEffect.h"

namespace game {

engine::Node* TakeFromPool(std::vector<engine::Node*>& pool, const std::function<engine::Node&(engine::Node&)>& make,
                           engine::Node* parent, bool handOutShown) {
  for (engine::Node* instance : pool) {
    if (instance->ActiveSelf()) continue;
    if (handOutShown) instance->SetActive(true);
    return instance;
  }
  if (!make || parent == nullptr) return nullptr;
  engine::Node& made = make(*parent);
  made.localPosition = {0.0f, 0.0f, 0.0f};
  made.SetActive(handOutShown);
  pool.push_back(&made);
  return &made;
}

engine::Node* EffectPool::Get(engine::Node& parent) { return TakeFromPool(instances, templateFactory, &parent, handOutShown); }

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
