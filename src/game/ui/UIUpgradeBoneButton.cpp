#include "game/ui/UIUpgradeBoneButton.h"

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/flow/GameManager.h"
#include "game/foundation/ConstantValue.h"
#include "game/presentation/AudioManager.h"
#include "game/save/ProfileManager.h"
#include "game/skeleton/SkeletonConstructSave.h"
#include "game/ui/PanelSkeletonConstructor.h"
#include "game/ui/UIManager.h"
#include "game/ui/Widgets.h"

namespace game {

namespace {

void Click() {
  GameManager* game = GameManager::Find();
  if (game != nullptr && game->audioManager != nullptr) game->audioManager->PlaySoundEffect(SoundId::SFX_UIClick, 1.0f);
}

void Look(engine::Image* image, bool active, const engine::SpritePtr& on, const engine::SpritePtr& off) {
  if (image == nullptr) return;
  const engine::SpritePtr& sprite = active ? on : off;
  if (sprite != nullptr) image->sprite = sprite;
}

}  // namespace

const char* UIUpgradeBoneButton::PlacementOf(BoneUpgradeType type) {
  switch (type) {
    case BoneUpgradeType::Tool: return "UpdateSkeletonPrinter";
    case BoneUpgradeType::Speed: return "UpdateSkeletonSpeed";
    case BoneUpgradeType::Profit: return "UpdateSkeletonProfit";
    case BoneUpgradeType::Merge: return "UpdateSkeletonMerge";
  }
  return "";
}

SkeletonConstructManager* UIUpgradeBoneButton::Manager() const {
  GameManager* game = GameManager::Find();
  return game != nullptr ? game->skeletonConstructManager : nullptr;
}

void UIUpgradeBoneButton::Start() {
  if (wired_) return;
  wired_ = true;
  ui::OnClick(mainBtn, [this] { ButtonOnClick(); });
  ui::OnClick(watchAdsBtn, [this] { OnWatchAdsClick(); });
}

void UIUpgradeBoneButton::UpdateUI() {
  SkeletonConstructManager* manager = Manager();
  if (manager == nullptr) return;
  SkeletonConstructSave& save = SkeletonConstructManager::Save();
  const bool claimed = save.completed;
  bool able = false;
  bool offer = false;
  switch (upgradeType) {
    case BoneUpgradeType::Tool:
      level = save.toolLevel;
      price = save.GetBonePrinterPriceByLevel();
      // During the lesson the panel looks again shortly (the lesson may end meanwhile); one
      // look is pending at a time, however often the panel refreshes.
      if (SkeletonConstructSave::InSkeletonTutorial() && !refreshPending_) {
        refreshPending_ = true;
        world().DelayedCall(kUpdateAllDelay, [this] {
          refreshPending_ = false;
          UpdateAllBtn();
        }).SetLink(node());
      }
      able = manager->IsAbleToActiveNewTool();
      offer = !able && !manager->IsMaxTools() && manager->HasFreeUpgradeAds() && !save.IsMaxToolLevel() && !claimed;
      break;
    case BoneUpgradeType::Speed:
      level = save.speedLevel;
      price = save.GetSpeedBonePriceByLevel();
      able = manager->IsAbleToUpgradeSpeed();
      offer = !able && manager->HasFreeUpgradeAds() && !save.IsMaxSpeedBoneLevel() && !claimed;
      break;
    case BoneUpgradeType::Profit:
      level = save.profitLevel;
      price = save.GetProfitBonePriceByLevel();
      able = manager->IsAbleToUpgradeProfit();
      offer = !able && manager->HasFreeUpgradeAds() && !save.IsMaxProfitBoneLevel() && !claimed;
      break;
    case BoneUpgradeType::Merge:
      level = save.mergeLevel;
      price = save.GetMergeBonePriceByLevel();
      able = manager->IsAbleToMerge();
      offer = !able && manager->IsHasMergeSlot() && manager->HasFreeUpgradeAds() && !save.IsMaxMergeBoneLevel() &&
              !claimed;
      break;
  }
  ui::SetInteractable(mainBtn, able);
  ui::SetActive(watchAdsBtn != nullptr ? &watchAdsBtn->node() : nullptr, offer);
  Look(iconImg, able, activeSpr, deactiveSpr);
  Look(iconFrameImg, able, activepriceBarSpr, deactivepriceBarSpr);
  Look(priceBarImg, able, activepriceBarSpr, deactivepriceBarSpr);
  Look(bgImg, able, activepriceBGSpr, deactivepriceBGSpr);
  Look(nameTagImg, able, activepriceNameTagSpr, deactivepriceMameTagSpr);
  Look(levelTagImg, able, activepriceLevelTagSpr, deactivepriceLevelTagSpr);
  Look(curencyImg, able, activepriceCurencyTagSpr, deactivepriceCurencyTagSpr);
  ui::SetText(levelTxt, ConstantValue::STR_LEVEL + std::to_string(level));
  BigNumber shown = price;
  ui::SetText(priceTxt, price.ToDouble() == 0.0 ? ConstantValue::STR_FREE : shown.ToString());
}

void UIUpgradeBoneButton::ButtonOnClick() {
  SkeletonConstructManager* manager = Manager();
  // The button may be pressed in the frame its price moved out of reach.
  if (manager == nullptr || !ui::IsInteractable(mainBtn)) return;
  Click();
  manager->ConsumeCurrency(price);
  OnGetUpgrade();
}

void UIUpgradeBoneButton::OnWatchAdsClick() {
  SkeletonConstructManager* manager = Manager();
  if (manager == nullptr) return;
  Click();
  manager->ConsumeFreeAds();
  if (ProfileManager::Instance().playerData.resourseSave.noAds) {
    OnGetUpgrade();
    return;
  }
  UIManager::Instance().Ads().ShowRewardVideo(PlacementOf(upgradeType), [this] { OnGetUpgrade(); }, nullptr);
  UpdateAllBtn();
}

void UIUpgradeBoneButton::OnGetUpgrade() {
  SkeletonConstructManager* manager = Manager();
  if (manager == nullptr) return;
  switch (upgradeType) {
    case BoneUpgradeType::Tool: manager->ActiveNewTool(); break;
    case BoneUpgradeType::Speed: manager->UpgadeSpeed(); break;
    case BoneUpgradeType::Profit: manager->UpgadeProfit(); break;
    case BoneUpgradeType::Merge:
      manager->IsHasMergeSlot();  // the flags of this very moment
      manager->MergeTool();
      break;
  }
  UpdateAllBtn();
}

void UIUpgradeBoneButton::UpdateAllBtn() {
  if (panel != nullptr) panel->UpdateUI();
}

void UIUpgradeBoneButton::OnClick() {
  auto& tw = world().tweens();
  engine::Sequence s = tw.NewSequence();
  s.Append(tw.Scale(node(), 0.9f, 0.05f));
  s.Append(tw.Scale(node(), 1.0f, 0.05f));
  s.SetLink(node());
}

}  // namespace game
