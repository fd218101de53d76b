#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/circulation/BodyDataSave.h"
#include "game/flow/GameManager.h"
#include "game/save/PlayerData.h"
#include "game/ui/PanelVeinConnector.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIUpgradeButton.h"
#include "support/GameHarness.h"
#include "UiTestSupport.h"

namespace game {
namespace {

class HudTest : public ::testing::Test {
 protected:
  void SetUp() override { PlayPastOpening(game); }
  PanelVeinConnector& Hud() {
    PanelVeinConnector* hud = game.UI().panelVeinConnector;
    EXPECT_NE(hud, nullptr);
    return *hud;
  }
  std::string TextOf(const std::string& name) {
    engine::Node* n = game.Find(name, true);
    if (n == nullptr) return "<missing " + name + ">";
    auto* t = n->GetComponent<engine::Text>();
    return t != nullptr ? t->text : "<no text>";
  }
  GameHarness game;
};

TEST_F(HudTest, ShowsAfterStartUp) {
  ASSERT_NE(game.Find("PanelVeinConnector"), nullptr);
  EXPECT_NE(game.Find("btnBlood"), nullptr);
  EXPECT_EQ(TextOf("txtLevel"), "LV.1");
}

TEST_F(HudTest, SpeedBarTruncatesTheReservoir) {
  PanelVeinConnector& hud = Hud();
  hud.bloodCountMax = 15.0f;
  hud.ChangeSpeedBar(0.5f);
  EXPECT_EQ(TextOf("txtBloodCountOnAdding"), "7/15");
  EXPECT_FLOAT_EQ(hud.bloodOnAdding, 7.0f);
}

TEST_F(HudTest, SecondWarningWithinTwoSecondsKeepsItUpTwoSecondsMore) {
  PanelVeinConnector& hud = Hud();
  hud.ShowPanelWarning();
  game.Advance(1.5f);
  hud.ShowPanelWarning();
  game.Advance(1.5f);
  EXPECT_TRUE(hud.warningEffect->ActiveSelf());
  game.Advance(0.6f);
  EXPECT_FALSE(hud.warningEffect->ActiveSelf());
}

}  // namespace
}  // namespace game
