#pragma once
// A gauge of one running boost: its fill is the share of the boost's time left, its text the
// seconds. It hides itself once the boost has run out.
#include "engine/core/Component.h"
#include "game/boosts/WatchVideoRewardType.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class FillTimeADSBuff : public engine::Component {
 public:
  engine::Image* imgFill = nullptr;
  engine::Text* txtTime = nullptr;
  WatchVideoRewardType watchVideoRewardType = WatchVideoRewardType::NONE;
  float timeRemain = 0.0f;
  float timeMax = 1.0f;

  // Shows the gauge for the boost.
  void StartChangeFill(WatchVideoRewardType type);
  void SetTimeMax(float value) { timeMax = value; }

 protected:
  void Update() override;
};

}  // namespace game
