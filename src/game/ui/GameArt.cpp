#include "game/ui/GameArt.h"

namespace game {

const std::vector<std::string>& GamePictures() {
  static const std::vector<std::string> pictures = {
      "art/body/heart.svg",
  };
  return pictures;
}

}  // namespace game
