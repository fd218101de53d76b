// A new player's first minute in the main mode, pressed through the HUD as a player would.
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/circulation/BodyDataSave.h"
#include "game/save/PlayerData.h"
#include "game/ui/UIManager.h"
#include "support/GameHarness.h"
#include "UiTestSupport.h"

namespace game {
namespace {

std::string TextAt(GameHarness& game, const std::string& name) {
  engine::Node* n = game.Find(name, true);
  auto* t = n != nullptr ? n->GetComponent<engine::Text>() : nullptr;
  return t != nullptr ? t->text : "<none>";
}

bool Pressable(GameHarness& game, const std::string& name) {
  engine::Node* n = game.Find(name);
  auto* b = n != nullptr ? n->GetComponent<engine::Button>() : nullptr;
  return b != nullptr && b->IsInteractable();
}

TEST(MainModeSession, FirstPurchasesVeinTapsAndCoinPayTheNextUpgrade) {
  GameHarness game;
  PlayPastOpening(game);
  BodyDataSave& save = game.Data().bodyDataSave;
  EXPECT_EQ(TextAt(game, "btnBlood/money/price"), "Free");
  EXPECT_EQ(TextAt(game, "btnAddVein/money/price"), "Free");
  EXPECT_FALSE(Pressable(game, "btnMerge"));  // nothing to merge yet

  ASSERT_TRUE(game.Tap("btnBlood"));
  EXPECT_EQ(save.levelBloodSave, 1);
  ASSERT_TRUE(game.Tap("btnAddVein"));
  EXPECT_TRUE(save.onAddVein);
  EXPECT_TRUE(game.Find("objBlock") != nullptr);
  game.Tap("btnBlood");  // the blocker covers the buttons while drawing
  EXPECT_EQ(save.levelBloodSave, 1);

  ASSERT_TRUE(game.Drag("Heart", "Brain"));
  game.Advance(0.2f);
  EXPECT_FALSE(save.onAddVein);
  EXPECT_EQ(game.Find("objBlock"), nullptr);
  const double coinAfterVein = save.bloodCoin.ToDouble();

  for (int i = 0; i < 6; ++i) {
    game.Tap("Heart");
    game.Advance(0.4f);
  }
  game.Advance(2.0f);
  EXPECT_GT(save.bloodCoin.ToDouble(), coinAfterVein);
  EXPECT_EQ(TextAt(game, "txtBloodCoin"), save.bloodCoin.ToString());

  // Earn until the second blood upgrade is affordable, then buy it with coin.
  for (int i = 0; i < 120 && !Pressable(game, "btnBlood"); ++i) {
    game.Tap("Heart");
    game.Advance(0.5f);
  }
  ASSERT_TRUE(Pressable(game, "btnBlood"));
  const double before = save.bloodCoin.ToDouble();
  ASSERT_TRUE(game.Tap("btnBlood"));
  EXPECT_EQ(save.levelBloodSave, 2);
  EXPECT_LT(save.bloodCoin.ToDouble(), before);
}

}  // namespace
}  // namespace game
