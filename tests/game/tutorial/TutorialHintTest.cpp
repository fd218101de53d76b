// The hint of a tutorial step on the real HUD: the hand points at the target from beside it and
// never covers it (its price stays readable), the dim is one piece lit only in the hole, and the
// caption keeps clear of both.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/flow/GameManager.h"
#include "game/tutorial/TutorialHint.h"
#include "game/ui/UIManager.h"
#include "support/GameHarness.h"

namespace game {
namespace {

engine::Rect RectOf(engine::Node* node) { return node->GetComponent<engine::RectTransform>()->ScreenRect(); }
bool Meet(const engine::Rect& a, const engine::Rect& b) { return a.Intersect(b).width > 0 && a.Intersect(b).height > 0; }

class TutorialHintTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (float t = 0; t < 60 && game.Find("tutorialPurchaseBlood/parts") == nullptr; t += 0.25f) game.Advance(0.25f);
    engine::Node* root = game.Find("tutorialPurchaseBlood");
    ASSERT_NE(root, nullptr) << "the blood hint shows once the opening is over";
    hint = root->GetComponent<TutorialHint>();
    ASSERT_NE(hint, nullptr);
  }
  GameHarness game;
  TutorialHint* hint = nullptr;
};

TEST_F(TutorialHintTest, TheHandPointsDownAtTheCardFromAboveAndNeverCoversIt) {
  const engine::Rect target = RectOf(game.Find("btnBlood"));
  // The bob moves the hand; it never reaches the card.
  for (int frame = 0; frame < 90; ++frame) {
    const engine::Rect hand = RectOf(hint->hand);
    ASSERT_FALSE(Meet(hand, target)) << "frame " << frame;
    ASSERT_LE(hand.y + hand.height, target.y);
    game.Frames(1);
  }
  EXPECT_EQ(hint->handGlyph->text, "\u261F") << "pointing down";
  const engine::Rect hand = RectOf(hint->hand);
  EXPECT_NEAR(hand.x + hand.width / 2, target.x + target.width / 2, 40.0f) << "above the card's middle";
  EXPECT_FALSE(Meet(RectOf(&hint->caption->node()), hand));
  EXPECT_FALSE(Meet(RectOf(&hint->caption->node()), target));
}

TEST_F(TutorialHintTest, TheDimIsOnePieceReachingPastTheCanvasAroundTheHole) {
  const engine::Rect dim = RectOf(hint->dim);
  // The stroke runs round the dim's edge, half its reach on each side, so its inner edge is
  // the hole and its outer edge is beyond the canvas wherever the hole is.
  const float reach = hint->holeX - dim.x;
  EXPECT_NEAR(hint->holeY - dim.y, reach, 0.5f);
  EXPECT_NEAR(dim.x + dim.width - (hint->holeX + hint->holeW), reach, 0.5f);
  EXPECT_NEAR(dim.y + dim.height - (hint->holeY + hint->holeH), reach, 0.5f);
  EXPECT_GE(reach, std::max({hint->holeX + hint->holeW, hint->holeY + hint->holeH, 1080 - hint->holeX, 1920 - hint->holeY}));
  const engine::Rect target = RectOf(game.Find("btnBlood"));
  EXPECT_LE(hint->holeX, target.x);
  EXPECT_LE(hint->holeY, target.y);
  EXPECT_GE(hint->holeX + hint->holeW, target.x + target.width);
}

TEST_F(TutorialHintTest, StepsAsideWhileAPopUpCoversItsTarget) {
  // Past the cover the opening leaves for a moment.
  game.Advance(3.0f);
  hint->Follow();
  ASSERT_TRUE(hint->parts->ActiveSelf());
  // A pop-up over the card: the hint would point at something that cannot be pressed.
  game.UI().ShowPanelSetting();
  game.Frames(2);
  hint->Follow();
  EXPECT_FALSE(hint->parts->ActiveSelf()) << "hidden under the settings";
  game.UI().ClosePanelSetting();
  game.Frames(2);
  hint->Follow();
  EXPECT_TRUE(hint->parts->ActiveSelf()) << "back once the card can be pressed";
}

}  // namespace
}  // namespace game
