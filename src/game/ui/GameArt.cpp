#include "game/ui/GameArt.h"

#include "game/ui/BoostPanels.h"

namespace game {

const std::vector<std::string>& GamePictures() {
  static const std::vector<std::string> pictures = {
      "art/body/heart.svg",
      // The boosts' pictures.
      kArtAutoClick, kArtDoubleIncome, kArtExtraIncome, kArtCapsuleIncome, kArtDoping, kArtNoVirus,
  };
  return pictures;
}

}  // namespace game
