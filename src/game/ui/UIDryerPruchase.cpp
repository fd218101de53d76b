#include "game/ui/UIDryerPruchase.h"

#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/dryer/OrganDryManager.h"
#include "game/dryer/OrganDryer.h"
#include "game/flow/GameManager.h"
#include "game/foundation/ConstantValue.h"
#include "game/presentation/AudioManager.h"
#include "game/save/ProfileManager.h"
#include "game/ui/PanelOrganDryer.h"
#include "game/ui/UIManager.h"
#include "game/ui/Widgets.h"

namespace game {

void UIDryerPruchase::Setup(OrganDryer* dryer, int dryerId) {
  organDryer = dryer;
  id = dryerId;
  ReloadUI();
  if (dryer != nullptr) {
    const float scale = dryer->node().localScale.x;
    node().localScale = glm::vec3(scale);
    // Under the heater, whatever its size.
    offset = {0.0f, -1.55f * scale, 0.0f};
  }
}

void UIDryerPruchase::SetActiveUI(bool show) {
  node().SetActive(show && organDryer != nullptr && organDryer->node().ActiveInHierarchy());
  if (node().ActiveSelf()) FollowTarget();
}

void UIDryerPruchase::Start() {
  if (!wired_) ui::OnClick(purchaseBtn, [this] { Purchase(); });
  wired_ = true;
}

void UIDryerPruchase::Update() { FollowTarget(); }

void UIDryerPruchase::SetButtonLook(const engine::SpritePtr& look, const engine::SpritePtr& icon) {
  if (btnImg != nullptr) btnImg->sprite = look;
  if (iconImg != nullptr && icon != nullptr)
    if (auto* img = iconImg->GetComponent<engine::Image>()) img->sprite = icon;
}

void UIDryerPruchase::ReloadUI() {
  if (organDryer == nullptr) return;
  const OrganDryManager* manager = organDryer->manager;
  if (manager == nullptr) return;
  GameManager& game = GameManager::Instance();
  const int level = organDryer->level;
  // The video face covers the coin face; the coin face's words are not left under it.
  const auto videoFace = [this](bool on) {
    ui::SetActive(purchaseByAdsObj, on);
    ui::SetActive(prePriceTagObj, on);
    ui::SetActive(priceTxt != nullptr ? &priceTxt->node() : nullptr, !on);
    ui::SetActive(firstpriceTxt != nullptr ? &firstpriceTxt->node() : nullptr, !on);
    ui::SetActive(iconImg, !on);
  };
  videoFace(false);
  if (organDryer->unlock && level > 0) {
    ui::SetActive(blocker, false);
    ui::SetActive(lvObj, true);
    ui::SetText(lvTxt, std::string(LEVEL) + " " + std::to_string(level));
    if (manager->IsMaxLevel(level)) {
      ui::SetActive(purchaseBtn != nullptr ? &purchaseBtn->node() : nullptr, false);
      return;
    }
    ui::SetActive(purchaseBtn != nullptr ? &purchaseBtn->node() : nullptr, true);
    price = manager->GetUpgradePrice(id, level + 1);
    ui::SetText(priceTxt, UPGRADE2);
    ui::SetText(firstpriceTxt, price.ToString());
    if (!game.IsEnoughCoin(static_cast<float>(price.ToDouble()))) {
      SetButtonLook(inactiveSpr, nullptr);
      ui::SetInteractable(purchaseBtn, true);
      videoFace(true);
      ui::SetText(adsValueTxt, std::string(WATCH) + LEVEL + " " + std::to_string(level + 1));
      if (adsValueTxt != nullptr) adsValueTxt->fontSize = kWatchLevelFont;
      ui::SetText(prePriceTxt, price.ToString());
      purchaseAble = false;
      return;
    }
    SetButtonLook(upgradeSpr, upgradeIconSpr);
  } else {
    ui::SetActive(lvObj, false);
    ui::SetActive(purchaseBtn != nullptr ? &purchaseBtn->node() : nullptr, true);
    ui::SetActive(blocker, true);
    price = manager->GetUpgradePrice(id, 1);
    ui::SetText(priceTxt, PURCHASE);
    ui::SetText(firstpriceTxt, price.ToDouble() == 0.0 ? ConstantValue::STR_FREE : price.ToString());
    if (!game.IsEnoughCoin(static_cast<float>(price.ToDouble()))) {
      SetButtonLook(inactiveSpr, nullptr);
      ui::SetInteractable(purchaseBtn, true);
      videoFace(true);
      ui::SetText(adsValueTxt, PURCHASE);
      if (adsValueTxt != nullptr) adsValueTxt->fontSize = kWatchUnlockFont;
      ui::SetText(prePriceTxt, price.ToString());
      purchaseAble = false;
      return;
    }
    SetButtonLook(purchaseSpr, purchaseIconSpr);
  }
  ui::SetInteractable(purchaseBtn, true);
  purchaseAble = true;
}

void UIDryerPruchase::Purchase() {
  GameManager& game = GameManager::Instance();
  if (game.audioManager != nullptr) game.audioManager->PlaySoundEffect(SoundId::SFX_UIClick, 1.0f);
  if (purchaseAble) {
    game.ConsumeBloodCoin(static_cast<float>(price.ToDouble()));
    PurchaseSuccess();
    return;
  }
  if (ProfileManager::Instance().playerData.resourseSave.noAds) {
    PurchaseSuccess();
    return;
  }
  UIManager::Instance().Ads().ShowRewardVideo(kPlacement, [this] { PurchaseSuccess(); }, nullptr);
}

void UIDryerPruchase::PurchaseSuccess() {
  if (organDryer != nullptr) organDryer->OnPurchase();
  ReloadUI();
  if (panel != nullptr) panel->ReloadPurchase();
}

}  // namespace game
