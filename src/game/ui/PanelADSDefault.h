#pragma once
// One boost offer pop-up: what it gives, a watch button and, for most, a decline button. The
// doping offer also shows its countdown in a progress bar.
#include <functional>
#include <string>

#include <glm/vec2.hpp>

#include "engine/anim/Tween.h"
#include "engine/core/Component.h"
#include "game/boosts/WatchVideoRewardType.h"
#include "game/foundation/BigNumber.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

class ProgressBar;

class PanelADSDefault : public engine::Component {
 public:
  static constexpr float kDelayActiveSeconds = 2.0f;

  WatchVideoRewardType type = WatchVideoRewardType::NONE;
  engine::Button* btnNoThanks = nullptr;
  engine::Button* btnWatchADS = nullptr;
  engine::Text* txtDes = nullptr;
  ProgressBar* progressBar = nullptr;
  bool delayActive = false;
  std::function<void()> actionCallBackWatchAds;
  std::function<void()> actionCallBackNoThanks;

  void InitData(const BigNumber& number);
  void InitData(const std::string& text);
  void SetActionCallBackWatchAds(std::function<void()> action) { actionCallBackWatchAds = std::move(action); }
  void SetActionCallBackNoThanks(std::function<void()> action) { actionCallBackNoThanks = std::move(action); }
  void ClosePanel();
  void WatchADS();
  // The watch button's canvas point (where the capsule's coins leave from).
  glm::vec2 GetPointSpawnCoin() const;
  void ChangeProgressBar(float change);

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  engine::Tween delay_;
};

}  // namespace game
