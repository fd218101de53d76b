#pragma once
// The purchase widget of one heater: it buys the heater ("UNLOCK", "Free" when the first price
// is 0) and upgrades it ("UPGRADE" and the price) with blood coin, or with a rewarded video when
// the coin does not cover the price. The level badge shows the bought level.
#include <memory>
#include <string>

#include "engine/render/Sprite.h"
#include "game/foundation/BigNumber.h"
#include "game/ui/UIFloating.h"

namespace engine {
class Button;
class Image;
class Node;
class Text;
}  // namespace engine

namespace game {

class OrganDryer;
class PanelOrganDryer;

class UIDryerPruchase : public UIFloating {
 public:
  static constexpr const char* UPGRADE = "UPGRADE\n";
  static constexpr const char* LEVEL = "Lv";
  static constexpr const char* UPGRADE2 = "UPGRADE";
  static constexpr const char* PURCHASE = "UNLOCK";
  static constexpr const char* WATCH = "WATCH\n";
  static constexpr const char* WATCH2 = "WATCH";
  static constexpr const char* kPlacement = "UpgradeHeater";
  static constexpr float kWatchLevelFont = 44.0f;
  static constexpr float kWatchUnlockFont = 45.0f;

  OrganDryer* organDryer = nullptr;
  PanelOrganDryer* panel = nullptr;
  int id = 0;

  // Editor references.
  engine::Button* purchaseBtn = nullptr;
  engine::Image* btnImg = nullptr;
  engine::Node* iconImg = nullptr;
  engine::Text* firstpriceTxt = nullptr;
  engine::Text* priceTxt = nullptr;
  engine::Node* purchaseByAdsObj = nullptr;
  engine::Text* adsValueTxt = nullptr;
  engine::Text* prePriceTxt = nullptr;
  engine::Node* lvObj = nullptr;
  engine::Text* lvTxt = nullptr;
  engine::Node* blocker = nullptr;
  engine::Node* prePriceTagObj = nullptr;
  engine::SpritePtr purchaseSpr, purchaseIconSpr, upgradeSpr, upgradeIconSpr, inactiveSpr;

  bool purchaseAble = false;
  BigNumber price;

  void Setup(OrganDryer* dryer, int dryerId);
  void SetActiveUI(bool show);
  void ReloadUI();
  void Purchase();
  void PurchaseSuccess();

 protected:
  void Start() override;
  void Update() override;

 private:
  void SetButtonLook(const engine::SpritePtr& look, const engine::SpritePtr& icon);
  bool wired_ = false;
};

}  // namespace game
