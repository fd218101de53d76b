#include "game/ui/GameArt.h"

#include "game/repair/RepairArt.h"
#include "game/ui/BoostPanels.h"

namespace game {

const std::vector<std::string>& GamePictures() {
  using namespace art;
  static const std::vector<std::string> pictures = {
      kBodySilhouette, kHeart,   kSyringe,    kVirus,        kBrain,       kLung,        kLiver,
      kStomach,        kKidney,  kIce,        kIceCracked,   kIceShards,   kIconCoin,    kIconPadlock,
      kIconHeart,      kIconLungs, kIconLiver, kIconStomach, kIconKidney, kIconMerge,  kIconVein,
      kIconBlood,      kIconProfit, kIconDryer, kIconBones,  kIconSettings,
      // The skeleton lab: the bones, the tools by level, the currency and the upgrade icons.
      "art/skeleton/skull.svg", "art/skeleton/jaw.svg", "art/skeleton/vertebra.svg", "art/skeleton/rib.svg",
      "art/skeleton/sternum.svg", "art/skeleton/long_bone.svg", "art/skeleton/pelvis.svg", "art/skeleton/hand.svg",
      "art/skeleton/foot.svg", "art/skeleton/tool_lv1.svg", "art/skeleton/tool_lv2.svg", "art/skeleton/tool_lv3.svg",
      "art/skeleton/bone_coin.svg", "art/skeleton/icon_tool.svg", "art/skeleton/icon_speed.svg",
      "art/skeleton/icon_bone_profit.svg", "art/skeleton/icon_tool_merge.svg",
      // The organ dryer's scene and the pieces its cuts leave.
      "art/dryer/heater.svg",
      "art/dryer/heater_locked.svg",
      "art/dryer/heater_hot_grill.svg",
      "art/dryer/heat_glow.svg",
      "art/dryer/plate.svg",
      "art/dryer/pieces/kidneyHilum.svg",
      "art/dryer/pieces/kidneyLowerPole.svg",
      "art/dryer/pieces/kidneyUpperPole.svg",
      "art/dryer/pieces/liverLeftLobe.svg",
      "art/dryer/pieces/liverRightLobe.svg",
      "art/dryer/pieces/liverWedge.svg",
      "art/dryer/pieces/lungLowerLobe.svg",
      "art/dryer/pieces/lungMiddleLobe.svg",
      "art/dryer/pieces/lungUpperLobe.svg",
      "art/dryer/pieces/stomachBody.svg",
      "art/dryer/pieces/stomachCurve.svg",
      "art/dryer/pieces/stomachFundus.svg",
      // The boosts' pictures.
      kArtAutoClick, kArtDoubleIncome, kArtExtraIncome, kArtCapsuleIncome, kArtDoping, kArtNoVirus,
      // Vein repair and its two mini-games.
      kArtRepairIcon, kArtViruss1, kArtViruss2, kArtSplashGreen, kArtSplashPurple, kArtLaserGun, kArtVesselBack,
      kArtNest, kArtNestFront, kArtTissueBack, kArtGoodCell,
  };
  return pictures;
}

}  // namespace game
