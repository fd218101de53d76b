#include "game/ui/OrganIconArt.h"

#include "game/ui/GameArt.h"
#include "game/ui/SpriteDataConfig.h"

namespace game {

std::string OrganIconPicture(const Sprite* sprite) {
  if (sprite == nullptr) return {};
  const std::string& n = sprite->name;
  if (n == "Heart") return art::kIconHeart;
  if (n == "Lungs") return art::kIconLungs;
  if (n == "Liver") return art::kIconLiver;
  if (n == "Stomach") return art::kIconStomach;
  if (n == "Kidney") return art::kIconKidney;
  return {};
}

}  // namespace game
