#pragma once
// The HUD's pools of reusable effects: floating blood-coin texts, tap sparks, merge effects,
// flying organ icons and flying coins. An instance is free again as soon as it hides itself;
// pools never shrink.
#include <functional>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Node;
}

namespace game {

class BloodEffect;

// The first hidden node of `pool` (shown first when handOutShown), else a new one that `make`
// builds under `parent`, at its origin; null when none is free and none can be made.
engine::Node* TakeFromPool(std::vector<engine::Node*>& pool, const std::function<engine::Node&(engine::Node&)>& make,
                           engine::Node* parent, bool handOutShown = false);

// One kind of effect: a template that builds a new instance under a parent, and the instances
// made so far.
struct EffectPool {
  std::function<engine::Node&(engine::Node& parent)> templateFactory;
  std::vector<engine::Node*> instances;
  bool handOutShown = false;  // flying organs and coins are handed out visible

  // The first hidden instance (shown first when handOutShown), else a new one at the origin.
  engine::Node* Get(engine::Node& parent);
};

class PoolingEffect : public engine::Component {
 public:
  engine::Node* effectParents = nullptr;  // parent of new effects; this node when unset
  EffectPool bloodEffects;
  EffectPool particleClicks;
  EffectPool effectMerges;
  EffectPool effectOrganMoves{{}, {}, true};
  EffectPool effectCoins{{}, {}, true};

  BloodEffect* GetBloodEffect();
  engine::Node* GetClickEffect();
  engine::Node* GetEffectMerge();
  engine::Node* GetOrganMove();
  engine::Node* GetEffectCoin();

 private:
  engine::Node& Parent();
};

}  // namespace game
