#pragma once
// The organ icons, found by name. Each icon is drawn in code (OrganIconArt) from its name and
// the two colours authored here, so no picture files are needed.
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "game/circulation/BodyPathType.h"

namespace game {

class ConfigNode;

struct Sprite {
  std::string name;
  engine::Color color;   // the organ's body
  engine::Color accent;  // highlights and details
};

struct SpriteDataConfig {
  std::vector<Sprite> bodyPartSprite;

  // Reads and validates the asset; a fault throws AssetError naming the file and field.
  static SpriteDataConfig Load(const std::string& path);
  static SpriteDataConfig FromConfig(const ConfigNode& root);

  // The organ's icon; nothing for the brain, None and unknown values, which never need one.
  const Sprite* GetBodyPartSprite(BodyPathType bodyPathType) const;
  // The first sprite of the list with that name; nothing when there is none or no list.
  static const Sprite* GetSpriteByName(const std::vector<Sprite>* list, const std::string& name);
  // The icon name of an organ path ("Kidney" for both kidneys); empty when it has none.
  static std::string SpriteNameOf(BodyPathType bodyPathType);
};

}  // namespace game
