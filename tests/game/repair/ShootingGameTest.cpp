// The virus shooting game as the player plays it: aiming by drag, firing by holding, the gauge,
// the viruses' stun and death, and the win that repairs the path and offers the no-virus boost.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "RepairGameFixture.h"
#include "engine/core/Input.h"
#include "engine/core/Node.h"
#include "engine/ui/Text.h"
#include "game/foundation/EventManager.h"
#include "game/repair/PanelMiniGameShooting.h"
#include "game/repair/ShootMiniGame.h"
#include "game/repair/Viruss.h"

namespace game {
namespace {

class ShootingGame : public RepairGameTest {
 protected:
  void SetUp() override {
    RepairGameTest::SetUp();
    BreakBrain();
    EnterAndClear(kShooting);
    gun = Shooting().objGun->GetComponent<ShootMiniGame>();
    panel = harness->UI().GetPanelComponent<PanelMiniGameShooting>(UIPanelType::PanelMiniGameShooting);
  }

  std::vector<Viruss*> Alive() {
    std::vector<Viruss*> alive;
    for (auto* pool : {&Shooting().listEnemies, &Shooting().listEnemies2})
      for (Viruss* v : *pool)
        if (v->node().ActiveSelf() && !v->IsDead()) alive.push_back(v);
    return alive;
  }

  std::string Count() { return panel->txtEnemyCount->text; }

  // Puts a virus on the gun's aim, held there (it cannot move at top speed 0).
  Viruss& Pin(Viruss& v, float hp = 100.0f) {
    v.speed = 0.0f;
    v.HP = hp;
    v.HPSetting = hp;
    const glm::vec3 aim = gun->gunTrasform->Position() + gun->gunTrasform->Forward() * 10.0f;
    v.node().SetPosition(aim);
    v.target = v.node().localPosition;
    return v;
  }

  void Press(glm::vec2 at = {540, 900}) {
    harness->World().input().InjectPointerDown(at);
    harness->Frames(1);
  }
  void MoveTo(glm::vec2 at) {
    harness->World().input().InjectPointerMove(at);
    harness->Frames(1);
  }
  void Release(glm::vec2 at = {540, 900}) {
    harness->World().input().InjectPointerUp(at);
    harness->Frames(1);
  }
  void Hold(float seconds) { harness->Advance(seconds); }

  ShootMiniGame* gun = nullptr;
  PanelMiniGameShooting* panel = nullptr;
};

TEST_F(ShootingGame, EveryMatchSpawnsTwoOfTheFirstKindAndThreeOrFourOfTheSecond) {
  std::set<int> totals;
  for (int match = 0; match < 12; ++match) {
    SCOPED_TRACE(match);
    if (match > 0) Shooting().InitViruss(BodyPathType::Brain);
    int first = 0, second = 0;
    for (Viruss* v : Alive()) (v->virussType == VirussType::Viruss1 ? first : second) += 1;
    EXPECT_EQ(first, 2);
    EXPECT_TRUE(second == 3 || second == 4) << second;
    EXPECT_EQ(Shooting().currentTotalEnemiesCount, first + second);
    EXPECT_EQ(Count(), std::to_string(first + second) + "/" + std::to_string(first + second));
    totals.insert(first + second);
    // Put this match's viruses away, as deaths would, so the next reuses the pool.
    for (Viruss* v : Alive()) v->node().SetActive(false);
  }
  EXPECT_EQ(totals, (std::set<int>{5, 6}));
}

TEST_F(ShootingGame, TheCountGoesDownAsVirusesDieAndEachDeathCountsOnce) {
  const int total = Shooting().currentTotalEnemiesCount;
  Viruss* v = Alive().front();
  v->OnDamage(v->HP);
  v->OnDamage(1.0f);  // a dead virus ignores further hits
  harness->Advance(0.5f);
  EXPECT_FALSE(v->node().ActiveSelf());
  EXPECT_EQ(Count(), std::to_string(total - 1) + "/" + std::to_string(total));
  Shooting().OnVirussDeath(*v);
  EXPECT_EQ(Shooting().listEnemiesDeath.size(), 1u);
}

TEST_F(ShootingGame, HoldingTheBeamOnAVirusDamagesItOncePerReDamageTimeNotEveryFrame) {
  Viruss& v = Pin(*Alive().front());
  v.timeStunSetting = 100.0f;  // stays stunned, so the hits are all that changes
  Press();
  Hold(1.0f);
  Release();
  const float hits = (v.HPSetting - v.HP) / gun->gunDamage;
  const float expected = 1.0f / gun->timeReDamageSetting;
  EXPECT_GE(hits, expected - 1.0f);
  EXPECT_LE(hits, expected + 1.0f);
}

TEST_F(ShootingGame, AHitWhileStunnedLeavesTheStunRunningAndThenTheVirusMovesOn) {
  Viruss& v = *Alive().front();
  v.OnDamage(0.1f);
  ASSERT_EQ(v.GetStateMachine().GetCurrentState(), VirussHurt::Instance());
  const float stun = v.timeStunSetting;
  harness->Advance(stun * 0.6f);
  const float before = v.currentTimeStun;
  v.OnDamage(0.1f);
  EXPECT_EQ(v.GetStateMachine().GetCurrentState(), VirussHurt::Instance());
  EXPECT_GE(v.currentTimeStun, before);  // not started again
  harness->Advance(stun * 0.5f);
  EXPECT_EQ(v.GetStateMachine().GetCurrentState(), VirussMove::Instance());
}

TEST_F(ShootingGame, AStunnedVirusStandsStill) {
  Viruss& v = *Alive().front();
  v.OnDamage(0.1f);
  const glm::vec3 at = v.node().localPosition;
  harness->Advance(v.timeStunSetting * 0.8f);
  EXPECT_EQ(v.node().localPosition, at);
}

TEST_F(ShootingGame, ReleasingAndPressingAgainBeforeTheWaitRefillsNothing) {
  Press();
  Hold(0.5f);
  Release();
  const float left = Shooting().laserEnergy;
  ASSERT_LT(left, Shooting().laserEnergySetting);
  harness->Advance(Shooting().timeRefillEnergy * 0.5f);
  EXPECT_FLOAT_EQ(Shooting().laserEnergy, left);
  Press();
  EXPECT_NEAR(gun->energyAmount, left - gun->consumEnergySpeed * harness->FrameTime(), 0.01f);
  Release();
  // Let go long enough and the gauge fills up again.
  harness->Advance(Shooting().timeRefillEnergy + Shooting().laserEnergySetting / Shooting().laserEnergyAddSpeed + 0.2f);
  EXPECT_FLOAT_EQ(Shooting().laserEnergy, Shooting().laserEnergySetting);
  EXPECT_FALSE(Shooting().onFillTime);
  EXPECT_FLOAT_EQ(panel->lastFraction, 1.0f);
}

TEST_F(ShootingGame, AnEmptyGaugeStopsTheBeamAndWarnsUntilEnergyComesBack) {
  Press();
  Hold(Shooting().laserEnergySetting / gun->consumEnergySpeed + 0.2f);
  EXPECT_FLOAT_EQ(Shooting().laserEnergy, 0.0f);
  EXPECT_FALSE(gun->beam->ActiveSelf());
  EXPECT_TRUE(panel->objWarning->ActiveSelf());
  // Still holding: the beam stays off, and the refill starts after its wait.
  Hold(Shooting().timeRefillEnergy + 0.2f);
  EXPECT_FALSE(gun->beam->ActiveSelf());
  EXPECT_GT(Shooting().laserEnergy, 0.0f);
  EXPECT_FALSE(panel->objWarning->ActiveSelf());
  Release();
}

TEST_F(ShootingGame, AGaugeChangeAfterThePanelIsGoneReachesNoPanel) {
  harness->World().Destroy(panel->node());
  harness->Frames(1);
  // The bus must not call the destroyed panel (a use after free, caught under the sanitizers).
  EventManager::TriggerEvent(EventName::LaserEnergyChange, std::any(0.5f));
}

TEST_F(ShootingGame, OnlyAMoveOfMoreThanATenthOfAPixelFromTheLastTurnTurnsTheGun) {
  struct Case {
    glm::vec2 step;
    int steps;
    bool turns;
  };
  // Moves are measured from where the gun last turned, so a slow creep turns it once it adds up.
  for (const Case c : {Case{{0.05f, 0.0f}, 1, false}, Case{{0.0f, -0.08f}, 1, false}, Case{{0.05f, 0.0f}, 3, true},
                       Case{{40.0f, 0.0f}, 1, true}, Case{{0.0f, -40.0f}, 1, true}}) {
    SCOPED_TRACE(std::to_string(c.step.x + c.step.y) + " x" + std::to_string(c.steps));
    gun->angleX = gun->angleY = 0.0f;
    glm::vec2 at{540, 900};
    Press(at);
    for (int i = 0; i < c.steps; ++i) MoveTo(at += c.step);
    Release(at);
    EXPECT_EQ(gun->angleX != 0.0f || gun->angleY != 0.0f, c.turns);
  }
  // A long drag right stops at the yaw limit; one up stops at the pitch limit and aims up.
  gun->angleX = gun->angleY = 0.0f;
  glm::vec2 at{100, 1700};
  Press(at);
  for (int i = 0; i < 40; ++i) MoveTo(at += glm::vec2{25.0f, -40.0f});
  EXPECT_FLOAT_EQ(gun->angleY, gun->limitYMax);
  EXPECT_FLOAT_EQ(gun->angleX, gun->limitXMin);
  EXPECT_GT(gun->gunTrasform->Forward().y, 0.0f);
  EXPECT_GT(gun->gunTrasform->Forward().x, 0.0f);
  Release(at);
}

TEST_F(ShootingGame, TheHintComesBackWhenTheScreenIsLeftAlone) {
  Press();
  EXPECT_FALSE(panel->objTutorial->ActiveSelf());
  Hold(panel->timeRecallTutorialSetting + 1.0f);  // held: the hint stays away
  EXPECT_FALSE(panel->objTutorial->ActiveSelf());
  Release();
  harness->Advance(panel->timeRecallTutorialSetting + 0.1f);
  EXPECT_TRUE(panel->objTutorial->ActiveSelf());
}

TEST_F(ShootingGame, TheLastDeathRepairsThePathBackInTheMainModeAndOffersTheNoVirusBoost) {
  for (Viruss* v : Alive()) v->OnDamage(v->HP);
  harness->Advance(0.5f);
  EXPECT_TRUE(panel->objWin->ActiveSelf());  // the win card pops up as the fade begins
  EXPECT_TRUE(Shown(UIPanelType::PanelSwitchMode));
  EXPECT_TRUE(Save().CheckOnCurrentVeinNeedFixID(BodyPathType::Brain));  // until the screen is covered
  harness->Advance(PanelSwitchMode::kCoverSeconds + 0.1f);
  EXPECT_FALSE(Save().IsOnVeinNeedFix());
  EXPECT_TRUE(Heart().veinNeedFixs.empty());
  EXPECT_EQ(harness->Game().GetPlayMode(), PlayMode::VeinConnector);
  EXPECT_FALSE(Shown(UIPanelType::PanelMiniGameShooting));
  EXPECT_FALSE(Shooting().objGun->ActiveSelf());
  EXPECT_TRUE(NoVirusOffered());
  harness->Advance(PanelSwitchMode::kClearSeconds + 0.1f);
  EXPECT_FALSE(Shown(UIPanelType::PanelSwitchMode));
  // The next match starts without the card.
  Shooting().InitViruss(BodyPathType::Brain);
  EXPECT_FALSE(panel->objWin->ActiveSelf());
}

}  // namespace
}  // namespace game
