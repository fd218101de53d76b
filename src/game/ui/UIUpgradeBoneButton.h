#pragma once
// One of the skeleton panel's four upgrade buttons (tool, speed, profit, merge): its level and
// price, the currency button, and the video offer that stands in when the currency falls short.
#include "engine/core/Component.h"
#include "engine/render/Sprite.h"
#include "game/foundation/BigNumber.h"
#include "game/skeleton/SkeletonConstructManager.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace game {

class PanelSkeletonConstructor;

class UIUpgradeBoneButton : public engine::Component {
 public:
  static constexpr float kUpdateAllDelay = 0.15f;

  BoneUpgradeType upgradeType = BoneUpgradeType::Tool;
  engine::Button* mainBtn = nullptr;
  engine::Button* watchAdsBtn = nullptr;
  int level = 0;
  engine::Text* levelTxt = nullptr;
  BigNumber price;
  engine::Text* priceTxt = nullptr;
  engine::Image* iconImg = nullptr;
  engine::Image* iconFrameImg = nullptr;
  engine::Image* priceBarImg = nullptr;
  engine::Image* bgImg = nullptr;
  engine::Image* nameTagImg = nullptr;
  engine::Image* levelTagImg = nullptr;
  engine::Image* curencyImg = nullptr;
  engine::SpritePtr activeSpr, deactiveSpr;
  engine::SpritePtr activepriceBarSpr, deactivepriceBarSpr;
  engine::SpritePtr activepriceBGSpr, deactivepriceBGSpr;
  engine::SpritePtr activepriceNameTagSpr, deactivepriceMameTagSpr;
  engine::SpritePtr activepriceLevelTagSpr, deactivepriceLevelTagSpr;
  engine::SpritePtr activepriceCurencyTagSpr, deactivepriceCurencyTagSpr;
  PanelSkeletonConstructor* panel = nullptr;

  void UpdateUI();
  void ButtonOnClick();
  void OnWatchAdsClick();
  void OnGetUpgrade();
  void UpdateAllBtn();
  void OnClick();

  // The rewarded-video placement of an upgrade type.
  static const char* PlacementOf(BoneUpgradeType type);

 protected:
  void Start() override;
  void OnEnable() override { refreshPending_ = false; }

 private:
  SkeletonConstructManager* Manager() const;
  bool wired_ = false;
  bool refreshPending_ = false;
};

}  // namespace game
