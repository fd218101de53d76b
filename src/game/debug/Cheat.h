#pragma once
// The two small cheat buttons of one mode's screen: currency for that mode, and no ads. Hidden
// in every build but a cheat build.
#include "engine/core/Component.h"
#include "game/flow/PlayMode.h"

namespace engine {
class Button;
class World;
}

namespace game {

class Cheat : public engine::Component {
 public:
  PlayMode playMode = PlayMode::VeinConnector;
  engine::Button* cheatBtn = nullptr;
  engine::Button* noAdsBtn = nullptr;

  void Start() override;
  void AddCurrency();
  void NoAds();
};

// The ads-free state a tester asks for, as buying it gives: the record's flag, and the banner
// gone at once.
void CheatNoAds(engine::World& world);

}  // namespace game
