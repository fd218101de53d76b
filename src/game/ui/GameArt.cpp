#include "game/ui/GameArt.h"

namespace game {

const std::vector<std::string>& GamePictures() {
  using namespace art;
  static const std::vector<std::string> pictures = {
      kBodySilhouette, kHeart,   kSyringe,    kVirus,        kBrain,       kLung,        kLiver,
      kStomach,        kKidney,  kIce,        kIceCracked,   kIceShards,   kIconCoin,    kIconPadlock,
      kIconHeart,      kIconLungs, kIconLiver, kIconStomach, kIconKidney, kIconMerge,  kIconVein,
      kIconBlood,      kIconProfit, kIconDryer, kIconBones,  kIconSettings,
  };
  return pictures;
}

}  // namespace game
