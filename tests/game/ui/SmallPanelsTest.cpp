#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "game/circulation/BodyDataSave.h"
#include "game/save/PlayerData.h"
#include "game/ui/DebugConsole.h"
#include "game/ui/PanelPreProcess.h"
#include "game/ui/PanelUnlockOrgan.h"
#include "game/ui/SpriteDataConfig.h"
#include "game/ui/UIManager.h"
#include "game/ui/UINavButton.h"
#include "game/save/ProfileManager.h"
#include "game/ui/Widgets.h"
#include "support/GameHarness.h"
#include "UiTestSupport.h"

namespace game {
namespace {

TEST(SmallPanels, PreProcessPlaysThenClosesItselfAfterTwoAndAHalfSeconds) {
  GameHarness game;
  game.UI().ShowPanelPreProcess();
  auto* panel = game.UI().GetPanelComponent<PanelPreProcess>(UIPanelType::PanelPreProcess);
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->playing);
  game.Advance(2.3f);
  EXPECT_TRUE(panel->node().ActiveSelf());
  game.Advance(0.3f);
  EXPECT_FALSE(panel->node().ActiveSelf());
  EXPECT_FALSE(panel->playing);
}

TEST(SmallPanels, UnlockedOrganShowsItsIconAndClosesOnItsButton) {
  GameHarness game;
  const Sprite* lungs = game.Profile().dataConfig.spriteDataConfig.GetBodyPartSprite(BodyPathType::Lungs1);
  PlayPastOpening(game);
  game.UI().ShowPanelUnlockOrgan(lungs);
  auto* panel = game.UI().GetPanelComponent<PanelUnlockOrgan>(UIPanelType::PanelUnlockOrgan);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->shownSprite, lungs);
  EXPECT_NE(panel->sprIcon->GetComponent<engine::Image>()->sprite, nullptr);
  EXPECT_TRUE(game.UI().IsHavePopUpOnScene());
  game.Advance(0.6f);
  ASSERT_TRUE(game.Tap("btnClose"));
  EXPECT_FALSE(panel->node().ActiveSelf());
  EXPECT_FALSE(game.UI().IsHavePopUpOnScene());
}

TEST(SmallPanels, SkeletonNavigationIconOpensAboveTheUnlockLevel) {
  GameHarness game;
  engine::Node& canvas = ui::FindOrCreateMainCanvas(game.World());
  engine::Image& icon = ui::Panel(canvas, "icon", {0, 0, 50, 50}, engine::Color::White());
  UINavButton& nav = icon.node().AddComponent<UINavButton>();
  nav.icomImg = &icon;
  const struct {
    PlayMode mode;
    int level;
    bool active;
  } cases[] = {{PlayMode::SkeletonConstructor, 5, false}, {PlayMode::SkeletonConstructor, 6, true},
               {PlayMode::MuscleConstructor, 10, false},  {PlayMode::MuscleConstructor, 11, true},
               {PlayMode::VeinConnector, 1, true}};
  for (const auto& c : cases) {
    nav.playMode = c.mode;
    game.Data().bodyDataSave.currentLevel = c.level;
    nav.CheckUI();
    EXPECT_EQ(icon.color, c.active ? nav.activeSpr : nav.inactiveSpr) << static_cast<int>(c.mode) << " at " << c.level;
  }
}

TEST(SmallPanels, DebugConsoleShowsTheLatestLinesWhenOpened) {
  GameHarness game({.versionStatus = VersionStatus::Cheat});
  std::vector<std::string> lines;
  for (int i = 0; i < 30; ++i) lines.push_back("line " + std::to_string(i));
  game.UI().SetDebugLogSource([&lines] { return lines; });
  PlayPastOpening(game);
  DebugConsole* console = game.UI().GetDebugConsole();
  ASSERT_NE(console, nullptr);
  EXPECT_FALSE(console->IsOpen());
  ASSERT_TRUE(game.Tap("btnDebugConsole"));
  EXPECT_TRUE(console->IsOpen());
  const std::string shown = console->ShownText();
  EXPECT_EQ(shown.find("line 7\n"), std::string::npos);
  EXPECT_EQ(shown.rfind("line 8\n", 0), 0u);
  EXPECT_NE(shown.find("line 29"), std::string::npos);
}

}  // namespace
}  // namespace game
