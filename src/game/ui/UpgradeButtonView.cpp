// The display rules of an upgrade button, apart from the scene so each case can be checked.
#include "game/foundation/BigNumber.h"
#include "game/foundation/ConstantValue.h"
#include "game/ui/UIUpgradeButton.h"

namespace game {

std::string_view EnumName(BodyUpgradeType type) {
  switch (type) {
    case BodyUpgradeType::Vein: return "Vein";
    case BodyUpgradeType::Blood: return "Blood";
    case BodyUpgradeType::Profit: return "Profit";
    case BodyUpgradeType::Merge: return "Merge";
  }
  return {};
}

std::string_view VideoPlacementOf(BodyUpgradeType type) {
  switch (type) {
    case BodyUpgradeType::Vein: return "UpdateVein";
    case BodyUpgradeType::Blood: return "UpdateBlood";
    case BodyUpgradeType::Profit: return "UpdateInCome";
    case BodyUpgradeType::Merge: return "UpdateMerge";
  }
  return {};
}

UpgradeButtonView ComputeUpgradeButtonView(const UpgradeButtonInputs& in) {
  UpgradeButtonView view;
  view.level = in.level;
  view.price = in.price;
  if (in.level == in.levelMax) {
    view.maxMode = true;
    view.showMax = true;
    view.levelText = ConstantValue::STR_LEVEL + std::to_string(in.levelMax);
    // The price line keeps the last price it showed; at the top there is nothing to pay.
    return view;
  }
  switch (in.type) {
    case BodyUpgradeType::Vein:
      view.interactable = in.canAddVein && in.enoughCoin;
      view.showAds = in.canAddVein && !view.interactable && in.ableAds;
      if (view.showAds) view.levelAddText = "+1";
      break;
    case BodyUpgradeType::Blood:
    case BodyUpgradeType::Profit:
      view.interactable = in.enoughCoin;
      view.showAds = !view.interactable && in.ableAds;
      // A video gives two levels, one when only one is left below the top.
      if (view.showAds) view.levelAddText = in.level <= in.levelMax - 2 ? "+2" : "+1";
      break;
    case BodyUpgradeType::Merge:
      view.interactable = in.canMerge && in.enoughCoin && !in.veinNeedFix;
      view.showAds = in.canMerge && !view.interactable && !in.veinNeedFix && in.ableAds;
      // Affordable but nothing to merge (or a broken vein): the badge says there is no more.
      view.showMax = in.enoughCoin && !view.interactable;
      if (view.showAds) view.levelAddText = "+1";
      break;
  }
  view.levelText = ConstantValue::STR_LEVEL + std::to_string(in.level);
  if (in.price == 0.0f) {
    view.priceText = ConstantValue::STR_FREE;
  } else if (in.type == BodyUpgradeType::Vein && !in.canAddVein) {
    view.priceText = "Full Slot";
  } else {
    BigNumber big(in.price);
    view.priceText = big.ToString();
  }
  return view;
}

}  // namespace game
