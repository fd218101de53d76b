#include <gtest/gtest.h>

#include "game/ui/SpriteDataConfig.h"

namespace game {
namespace {

TEST(SpriteDataConfig, OrgansFindTheirIconByName) {
  const SpriteDataConfig c =
      SpriteDataConfig::Load(std::string(HF_SOURCE_DIR) + "/assets/config/SpriteDataConfig.json");
  const struct {
    BodyPathType type;
    const char* name;  // nullptr: no icon
  } cases[] = {
      {BodyPathType::Heart, "Heart"},     {BodyPathType::Kidney1, "Kidney"},
      {BodyPathType::Kidney2, "Kidney"},  {BodyPathType::Stomach, "Stomach"},
      {BodyPathType::Lungs1, "Lungs"},    {BodyPathType::Lungs2, "Lungs"},
      {BodyPathType::Liver, "Liver"},     {BodyPathType::Brain, nullptr},
      {BodyPathType::None, nullptr},      {static_cast<BodyPathType>(42), nullptr},
  };
  for (const auto& c2 : cases) {
    const Sprite* sprite = c.GetBodyPartSprite(c2.type);
    if (c2.name == nullptr) {
      EXPECT_EQ(sprite, nullptr) << static_cast<int>(c2.type);
    } else {
      ASSERT_NE(sprite, nullptr) << c2.name;
      EXPECT_EQ(sprite->name, c2.name);
    }
  }
}

TEST(SpriteDataConfig, LookupByNameTakesTheFirstAndToleratesNoList) {
  std::vector<Sprite> list = {{"Liver", engine::Color::White(), engine::Color::Black()},
                              {"Liver", engine::Color::Black(), engine::Color::White()}};
  EXPECT_EQ(SpriteDataConfig::GetSpriteByName(&list, "Liver"), &list[0]);
  EXPECT_EQ(SpriteDataConfig::GetSpriteByName(&list, "Lungs"), nullptr);
  EXPECT_EQ(SpriteDataConfig::GetSpriteByName(nullptr, "Liver"), nullptr);
}

}  // namespace
}  // namespace game
