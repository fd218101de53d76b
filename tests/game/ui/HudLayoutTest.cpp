// Where the HUD puts things when several want the same place: messages taking turns on one line,
// floating blood texts that would pile up, organ overlays by the side buttons, the top bar on a
// tall phone, and the cover over the start-up frames.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/BloodEffect.h"
#include "game/ui/Widgets.h"
#include "game/ui/CanvasBody.h"
#include "game/ui/MessageTurns.h"
#include "game/ui/PanelVeinConnector.h"
#include "game/ui/PoolingEffect.h"
#include "game/ui/UIManager.h"
#include "support/GameHarness.h"
#include "UiTestSupport.h"

namespace game {
namespace {

// ---- messages take turns ----

TEST(MessageTurns, OneShowsAtATimeAndTheNextWaitsForItsTurn) {
  MessageTurns turns;
  EXPECT_EQ(turns.Showing(), MessageTurns::kNone);
  turns.Post(0, 2.0f);
  turns.Post(1, 2.5f);
  EXPECT_EQ(turns.Showing(), 0);
  turns.Advance(1.9f);
  EXPECT_EQ(turns.Showing(), 0);
  turns.Advance(0.2f);
  EXPECT_EQ(turns.Showing(), 1);  // the waiting one gets its whole time
  turns.Advance(2.4f);
  EXPECT_EQ(turns.Showing(), 1);
  turns.Advance(0.2f);
  EXPECT_EQ(turns.Showing(), MessageTurns::kNone);
}

TEST(MessageTurns, AskingAgainKeepsTheMessageUpAndNeverQueuesItTwice) {
  MessageTurns turns;
  turns.Post(0, 2.0f);
  turns.Advance(1.5f);
  turns.Post(0, 2.0f);  // the heart ran dry again
  turns.Post(1, 1.0f);
  turns.Post(1, 1.0f);
  turns.Advance(1.9f);
  EXPECT_EQ(turns.Showing(), 0);
  turns.Advance(0.2f);
  EXPECT_EQ(turns.Showing(), 1);
  turns.Advance(1.1f);
  EXPECT_EQ(turns.Showing(), MessageTurns::kNone) << "the notice was queued once";
}

TEST(MessageTurns, RemovingTheShowingOneGivesTheNextItsTurn) {
  MessageTurns turns;
  turns.Post(0, 2.0f);
  turns.Post(1, 2.0f);
  turns.Remove(0);
  EXPECT_EQ(turns.Showing(), 1);
  turns.Remove(7);  // not there: nothing changes
  EXPECT_EQ(turns.Showing(), 1);
}

// ---- overlays by the side buttons ----

TEST(KeepOverlayClear, OnlyOverlaysBesideTheSideColumnMoveLeft) {
  const engine::Rect column{900, 260, 160, 520};
  struct Case {
    glm::vec2 centre;
    glm::vec2 expected;
  };
  const Case cases[] = {
      {{800, 500}, {733, 500}},    // beside the buttons: just clear of them
      {{800, 900}, {800, 900}},    // below the column: stays
      {{800, 180}, {800, 180}},    // above it, clear by more than its half height
      {{540, 500}, {540, 500}},    // already clear
      {{40, 1200}, {167, 1200}},   // off the left edge: back on the canvas
      {{1070, 1500}, {913, 1500}}, // off the right edge, below the column
  };
  for (const Case& c : cases)
    EXPECT_EQ(CanvasBody::KeepOverlayClear(c.centre, column), c.expected) << c.centre.x << "," << c.centre.y;
  EXPECT_EQ(CanvasBody::KeepOverlayClear({800, 500}, std::nullopt), glm::vec2(800, 500));
}

// ---- the HUD in a running game ----

class HudPlacesTest : public ::testing::Test {
 protected:
  void SetUp() override { PlayPastOpening(game); }
  PanelVeinConnector& Hud() { return *game.UI().panelVeinConnector; }
  bool Visible(const std::string& name) { return game.Find(name) != nullptr; }
  std::vector<BloodEffect*> ShownBloodTexts() {
    std::vector<BloodEffect*> shown;
    for (engine::Node* n : Hud().poolingEffect->bloodEffects.instances)
      if (n->ActiveSelf()) shown.push_back(n->GetComponent<BloodEffect>());
    return shown;
  }
  GameHarness game;
};

TEST_F(HudPlacesTest, TheOpensSoonNoticeWaitsWhileTheHeartRunsDry) {
  Hud().ShowPanelWarning();
  // Every side mode now opens; the notice is what a build without one of them shows.
  Hud().ShowModeNotice("The skeleton lab opens soon");
  EXPECT_TRUE(Visible("warningEffect/text"));
  EXPECT_FALSE(Visible("txtDryerNotice"));
  game.Advance(2.1f);
  EXPECT_FALSE(Visible("warningEffect"));
  EXPECT_TRUE(Visible("txtDryerNotice"));
  // A warning while the notice shows waits in turn: the frame shows at once, its line later.
  Hud().ShowPanelWarning();
  EXPECT_TRUE(Visible("warningEffect"));
  EXPECT_FALSE(Visible("warningEffect/text"));
  EXPECT_TRUE(Visible("txtDryerNotice"));
}

TEST_F(HudPlacesTest, BloodArrivingWhereATextHasJustAppearedJoinsIt) {
  Hud().AddBloodEffect(2.5f, {0, 0, 0});
  game.Frames(3);
  Hud().AddBloodEffect(5.0f, {0, 0, 0});
  ASSERT_EQ(ShownBloodTexts().size(), 1u);
  EXPECT_EQ(ShownBloodTexts()[0]->txtBloodAdded->text, "+7.50");
  // Far away, or once the text is on its way, blood gets a text of its own.
  Hud().AddBloodEffect(1.0f, {50, 0, 0});
  EXPECT_EQ(ShownBloodTexts().size(), 2u);
  game.Advance(BloodEffect::kMergeSeconds + 0.05f);
  Hud().AddBloodEffect(1.0f, {0, 0, 0});
  EXPECT_EQ(ShownBloodTexts().size(), 3u);
}

TEST_F(HudPlacesTest, ABloodTextRisesUpTheScreen) {
  Hud().AddBloodEffect(2.0f, {0, 0, 0});
  ASSERT_EQ(ShownBloodTexts().size(), 1u);
  const glm::vec2 start = ui::CanvasPointOf(ShownBloodTexts()[0]->node());
  game.Advance(0.3f);
  const glm::vec2 later = ui::CanvasPointOf(ShownBloodTexts()[0]->node());
  EXPECT_LT(later.y, start.y - 60.0f) << "canvas y grows down the screen";
  EXPECT_NEAR(later.x, start.x, 1.0f);
}

struct TallCase {
  const char* name;
  glm::vec2 screen;
  float topBarShift;  // canvas pixels the top bar moves down
};

class TallScreenTest : public ::testing::TestWithParam<TallCase> {};

TEST_P(TallScreenTest, TheTopBarMovesDownOnlyWhenTheScreenIsTallerThan2To1) {
  GameHarness game({.screenSize = GetParam().screen});
  PlayPastOpening(game);
  engine::Node* bar = game.Find("SafeArea/TopBar");
  engine::Node* reservoir = game.Find("SafeArea/Reservoir");
  ASSERT_NE(bar, nullptr);
  ASSERT_NE(reservoir, nullptr);
  const engine::Rect r = bar->GetComponent<engine::RectTransform>()->ScreenRect();
  EXPECT_NEAR(r.y, GetParam().topBarShift, 0.5f);
  // The reservoir moves with it, so they never meet.
  EXPECT_GE(reservoir->GetComponent<engine::RectTransform>()->ScreenRect().y, r.y + r.height - 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Screens, TallScreenTest,
                         ::testing::Values(TallCase{"Phone9x16", {1080, 1920}, 0}, TallCase{"Exactly2_1", {1080, 2268}, 0},
                                           TallCase{"Phone9x20", {1080, 2400}, 100},
                                           TallCase{"SmallTallWindow", {450, 1000}, 100}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StartCover, CoversTheStartUpFramesThenGetsOutOfTheWay) {
  GameHarness game({.runStartUp = false});
  engine::Node* cover = game.Find("StartCover");
  ASSERT_NE(cover, nullptr) << "the first frame is covered";
  for (int i = 0; i < 100 && !game.Game().StartUpDone(); ++i) game.Frames(1);
  ASSERT_TRUE(game.Game().StartUpDone());
  game.Frames(2);
  EXPECT_EQ(game.Find("StartCover"), nullptr);
}

}  // namespace
}  // namespace game
