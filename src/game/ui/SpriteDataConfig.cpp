#include "game/ui/SpriteDataConfig.h"

#include <cstdio>

#include "game/foundation/ConfigReader.h"

namespace game {

std::string SpriteDataConfig::SpriteNameOf(BodyPathType bodyPathType) {
  switch (bodyPathType) {
    case BodyPathType::Heart: return "Heart";
    case BodyPathType::Kidney1:
    case BodyPathType::Kidney2: return "Kidney";
    case BodyPathType::Stomach: return "Stomach";
    case BodyPathType::Lungs1:
    case BodyPathType::Lungs2: return "Lungs";
    case BodyPathType::Liver: return "Liver";
    default: return {};
  }
}

const Sprite* SpriteDataConfig::GetSpriteByName(const std::vector<Sprite>* list, const std::string& name) {
  if (list == nullptr) return nullptr;
  for (const Sprite& sprite : *list)
    if (sprite.name == name) return &sprite;
  return nullptr;
}

const Sprite* SpriteDataConfig::GetBodyPartSprite(BodyPathType bodyPathType) const {
  return GetSpriteByName(&bodyPartSprite, SpriteNameOf(bodyPathType));
}

namespace {

engine::Color ReadColor(const ConfigNode& node) {
  const std::string text = node.String();
  unsigned rgb = 0;
  int used = 0;
  if (text.size() != 7 || text[0] != '#' || std::sscanf(text.c_str() + 1, "%6x%n", &rgb, &used) != 1 || used != 6)
    node.Fail(QuoteText(text) + " is not a colour of the form #RRGGBB");
  return engine::Color::FromRGB(rgb);
}

}  // namespace

SpriteDataConfig SpriteDataConfig::Load(const std::string& path) { return FromConfig(ConfigReader::Load(path).Root()); }

SpriteDataConfig SpriteDataConfig::FromConfig(const ConfigNode& root) {
  root.ExpectOnly({"bodyPartSprite"});
  SpriteDataConfig config;
  const ConfigNode sprites = root["bodyPartSprite"];
  for (const ConfigNode& node : sprites.SizeBetween(1, 64).Items()) {
    node.ExpectOnly({"name", "color", "accent"});
    Sprite sprite;
    sprite.name = node["name"].Name();
    if (GetSpriteByName(&config.bodyPartSprite, sprite.name) != nullptr)
      node["name"].Fail("the sprite " + QuoteText(sprite.name) + " is listed twice");
    sprite.color = ReadColor(node["color"]);
    sprite.accent = ReadColor(node["accent"]);
    config.bodyPartSprite.push_back(std::move(sprite));
  }
  // Every organ shown with an icon needs its sprite.
  for (BodyPathType type : kOrganPaths) {
    const std::string name = SpriteNameOf(type);
    if (!name.empty() && GetSpriteByName(&config.bodyPartSprite, name) == nullptr)
      sprites.Fail("has no sprite " + QuoteText(name) + ", the icon of " + std::string(EnumName(type)));
  }
  if (GetSpriteByName(&config.bodyPartSprite, SpriteNameOf(BodyPathType::Heart)) == nullptr)
    sprites.Fail("has no sprite \"Heart\", the icon of the heart");
  return config;
}

}  // namespace game
