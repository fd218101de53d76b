// The heart attack mode: the gauge's grading at its zone borders, the progress text, and the
// shocks played through the whole game until the heart restarts.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/Node.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/circulation/BodyManager.h"
#include "game/circulation/HeartPath.h"
#include "game/flow/GameManager.h"
#include "game/heartattack/HeartAttackManager.h"
#include "game/heartattack/PanelHeartAttack.h"
#include "game/heartattack/ShockStick.h"
#include "game/save/PlayerData.h"
#include "game/ui/UIManager.h"
#include "support/GameHarness.h"

namespace game {
namespace {

TEST(ShockGrade, ZoneBordersBelongToTheBetterZone) {
  const float P = 100, G = 300, B = 600;
  struct Case {
    float x;
    ShockStatus grade;
  };
  const Case cases[] = {
      {0.0f, ShockStatus::Perfect},    {50.0f, ShockStatus::Perfect}, {-50.0f, ShockStatus::Perfect},
      {50.01f, ShockStatus::Good},     {-50.01f, ShockStatus::Good},  {150.0f, ShockStatus::Good},
      {-150.0f, ShockStatus::Good},    {150.01f, ShockStatus::Bad},   {300.0f, ShockStatus::Bad},
      {-300.0f, ShockStatus::Bad},     {300.01f, ShockStatus::Worst}, {-450.0f, ShockStatus::Worst},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    EXPECT_EQ(GradeShock(c.x, P, G, B), c.grade);
  }
}

TEST(ShockProgress, ReadsTenPerPointOutOfAHundred) {
  const std::pair<float, const char*> cases[] = {
      {0, "0/100"}, {2, "20/100"}, {3, "30/100"}, {5, "50/100"}, {10, "100/100"}, {15, "100/100"}, {0.25f, "2.5/100"}};
  for (const auto& [points, text] : cases) EXPECT_EQ(ProgressText(ProgressPercent(points)), text) << points;
}

// A game in the heart attack mode, the gauge armed.
class HeartAttackMode : public ::testing::Test {
 protected:
  void SetUp() override {
    game.Data().resourseSave.PlayFirstGame();
    game.Game().inited = true;
    game.Game().SwitchMode(PlayMode::HeartAttack);
    game.Frames(2);
    panel = game.UI().GetPanelComponent<PanelHeartAttack>(UIPanelType::PanelHeartAttack);
    manager = game.Game().heartAttackManager;
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(manager, nullptr);
  }

  void Arm() { game.Advance(PanelHeartAttack::kArmDelay + 0.05f); }

  // A press with the displayed marker at x: the marker is put there and pressed in one go, as a
  // press in the frame it reaches x would.
  void ShockAt(float x) {
    panel->showPointer->GetComponent<engine::RectTransform>()->anchoredPosition.x = x;
    panel->OnShockClick();
  }

  std::string Text() const { return panel->processText->text; }
  bool Shown(UIPanelType type) {
    auto it = game.UI().listPanel.find(type);
    return it != game.UI().listPanel.end() && it->second->ActiveInHierarchy();
  }

  GameHarness game;
  PanelHeartAttack* panel = nullptr;
  HeartAttackManager* manager = nullptr;
};

TEST_F(HeartAttackMode, OpensOverEverythingWithPaddlesAndAnEmptyGauge) {
  EXPECT_EQ(game.Game().GetPlayMode(), PlayMode::HeartAttack);
  EXPECT_TRUE(Shown(UIPanelType::PanelHeartAttack));
  EXPECT_FALSE(Shown(UIPanelType::PanelVeinConnector));
  EXPECT_TRUE(manager->shockStictObj->ActiveInHierarchy());
  EXPECT_EQ(Text(), "0/100");
  EXPECT_FALSE(manager->needHeartAttack);
  // The zones were measured from the layout, narrowest first.
  EXPECT_GT(panel->perfectRange, 0.0f);
  EXPECT_LT(panel->perfectRange, panel->goodRange);
  EXPECT_LT(panel->goodRange, panel->badRange);
}

TEST_F(HeartAttackMode, PressesInTheFirstSecondDoNothing) {
  game.Advance(0.5f);
  ASSERT_TRUE(game.Tap("shockBtn"));
  EXPECT_TRUE(panel->movePointer->ActiveSelf());
  EXPECT_EQ(manager->currentShockPoint, 0);
  EXPECT_FALSE(panel->stoped);
}

TEST_F(HeartAttackMode, TheMarkerSweepsAcrossTheGauge) {
  Arm();
  float lowest = 0, highest = 0;
  for (int i = 0; i < 120; ++i) {
    game.Frames(1);
    lowest = std::min(lowest, panel->PointerX());
    highest = std::max(highest, panel->PointerX());
  }
  // Both ends are reached, beyond the bad zone, so every grade can be had.
  EXPECT_LT(lowest, -panel->badRange / 2);
  EXPECT_GT(highest, panel->badRange / 2);
}

TEST(HeartAttackFirstShock, ShowsItsGradeAsProgressAndRearmsTheMarker) {
  struct Case {
    float xOfRange;  // fraction of the zone widths: 0 = centre
    int zone;        // 0 perfect, 1 good, 2 bad, 3 beyond
    const char* text;
  };
  const Case cases[] = {{1.0f, 1, "50/100"}, {1.0f, 2, "30/100"}, {1.2f, 2, "20/100"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    GameHarness fresh;
    fresh.Data().resourseSave.PlayFirstGame();
    fresh.Game().SwitchMode(PlayMode::HeartAttack);
    fresh.Advance(PanelHeartAttack::kArmDelay + 0.1f);
    auto* p = fresh.UI().GetPanelComponent<PanelHeartAttack>(UIPanelType::PanelHeartAttack);
    const float border = (c.zone == 1 ? p->goodRange : p->badRange) / 2.0f;
    p->showPointer->GetComponent<engine::RectTransform>()->anchoredPosition.x = border * c.xOfRange;
    p->OnShockClick();
    EXPECT_TRUE(p->stoped);
    EXPECT_FALSE(p->movePointer->ActiveSelf());
    fresh.Advance(HeartAttackManager::kRechargeSeconds + 0.05f);
    EXPECT_EQ(p->processText->text, c.text);
    EXPECT_FALSE(p->stoped);
    EXPECT_EQ(fresh.Game().GetPlayMode(), PlayMode::HeartAttack);
    EXPECT_TRUE(p->IsBeating());
  }
}

TEST_F(HeartAttackMode, APressDuringAShockOnlyHidesTheSweepingMarker) {
  Arm();
  ShockAt(panel->goodRange / 2);
  game.Advance(0.3f);
  ShockAt(0.0f);  // would be Perfect, but the shock is still playing out
  EXPECT_EQ(manager->currentShockPoint, 5);
  game.Advance(HeartAttackManager::kRechargeSeconds);
  EXPECT_EQ(Text(), "50/100");
}

TEST_F(HeartAttackMode, APerfectShockRestartsTheHeartAndReturnsToTheMainMode) {
  HeartPath* heart = game.Game().bodyManager->heartPath;
  heart->bloodCount = 0;
  Arm();
  ShockStick* stick = manager->shockStick;
  ShockAt(0.0f);
  game.Advance(0.5f);
  EXPECT_EQ(stick->SparkCount(), 1);  // the paddles touched the heart
  game.Advance(HeartAttackManager::kRechargeSeconds - 0.4f);
  EXPECT_EQ(Text(), "100/100");
  EXPECT_FALSE(heart->onStopBlood);
  EXPECT_EQ(game.Game().GetPlayMode(), PlayMode::HeartAttack);  // one more second of the mode
  game.Advance(HeartAttackManager::kEndSeconds + 0.1f);
  EXPECT_EQ(game.Game().GetPlayMode(), PlayMode::VeinConnector);
  EXPECT_TRUE(Shown(UIPanelType::PanelVeinConnector));
  EXPECT_FALSE(Shown(UIPanelType::PanelHeartAttack));
  EXPECT_FALSE(manager->shockStictObj->ActiveInHierarchy());
  EXPECT_FLOAT_EQ(heart->bloodCount, heart->bloodCountSetting);
  EXPECT_EQ(panel->heartRate, 0.0f);
}

TEST_F(HeartAttackMode, GoodShocksAddUpAndPointsBeyondTheRequirementShowFull) {
  Arm();
  const char* expected[] = {"50/100", "100/100"};
  for (const char* text : expected) {
    ShockAt(panel->goodRange / 2);
    game.Advance(HeartAttackManager::kRechargeSeconds + 0.05f);
    EXPECT_EQ(Text(), text);
  }
  EXPECT_EQ(manager->currentShockPoint, 10);
  game.Advance(HeartAttackManager::kEndSeconds + 0.1f);
  EXPECT_EQ(game.Game().GetPlayMode(), PlayMode::VeinConnector);

  // The next heart attack starts from nothing; three Bad and a Good overshoot to 14 points.
  game.Game().SwitchMode(PlayMode::HeartAttack);
  game.Advance(PanelHeartAttack::kArmDelay + 0.1f);
  EXPECT_EQ(Text(), "0/100");
  for (int i = 0; i < 3; ++i) {
    ShockAt(panel->badRange / 2);
    game.Advance(HeartAttackManager::kRechargeSeconds + 0.05f);
  }
  EXPECT_EQ(Text(), "90/100");
  ShockAt(panel->goodRange / 2);
  game.Advance(HeartAttackManager::kRechargeSeconds + 0.05f);
  EXPECT_EQ(manager->currentShockPoint, 14);
  EXPECT_EQ(Text(), "100/100");
}

TEST_F(HeartAttackMode, AShockGradedNoneStartsTheCountAgainButStillPlaysOut) {
  Arm();
  ShockAt(panel->goodRange / 2);
  game.Advance(HeartAttackManager::kRechargeSeconds + 0.05f);
  ASSERT_EQ(Text(), "50/100");
  const int sparks = manager->shockStick->SparkCount();
  panel->stoped = true;
  manager->OnShock(ShockStatus::None);
  EXPECT_EQ(manager->currentShockPoint, 0);
  game.Advance(HeartAttackManager::kRechargeSeconds + 0.05f);
  EXPECT_EQ(Text(), "0/100");
  EXPECT_FALSE(panel->stoped);
  EXPECT_EQ(manager->shockStick->SparkCount(), sparks + 1);
}

TEST_F(HeartAttackMode, PendingDuringASideModeStartsOnTheReturn) {
  game.Game().SwitchMode(PlayMode::VeinConnector);
  game.Game().SwitchMode(PlayMode::OrganDryer);
  manager->SetHeartAttack();
  EXPECT_TRUE(manager->CheckNeedHeartAttack());
  game.Frames(2);
  EXPECT_EQ(game.Game().GetPlayMode(), PlayMode::OrganDryer);
  game.Game().SwitchMode(PlayMode::VeinConnector);
  EXPECT_EQ(game.Game().GetPlayMode(), PlayMode::HeartAttack);
  EXPECT_FALSE(manager->needHeartAttack);
}

}  // namespace
}  // namespace game
