// The heart as a player meets it: the beat and its costs, empty beats and the heart attack, the
// refill, taps and the tap delay, drops and what they pay.
#include <gtest/gtest.h>

#include <cmath>

#include "CirculationFixture.h"
#include "engine/core/Prefabs.h"
#include "engine/spatial/SplineAnimate.h"
#include "game/boosts/WatchADSManager.h"
#include "game/circulation/Blood.h"
#include "game/circulation/DrawLineManager.h"
#include "game/flow/GameManager.h"
#include "game/foundation/EventManager.h"
#include "game/heartattack/HeartAttackManager.h"
#include "support/TestNames.h"

namespace game {
namespace {

using HeartBeat = CirculationTest;

TEST_F(HeartBeat, WithoutVeinsTheHeartDoesNotBeat) {
  harness->Advance(3.0f);
  EXPECT_FALSE(Heart().IsBeating());
  EXPECT_EQ(Save().currentExp, 0);
}

TEST_F(HeartBeat, DrawingABoughtVeinFromHeartToBrainStartsTheHeart) {
  // What the HUD's vein purchase leaves: holes shown, heart stopped, drawing enabled.
  Save().LevelUpVeinLevel();
  Save().OnAddVeinMode();
  Body().ShowVeinHoleAble();
  Heart().StopHeart();
  harness->Game().drawLineManager->AbleDrawLine();
  ASSERT_TRUE(Path(BodyPathType::Brain).ableVeinHole);

  ASSERT_TRUE(harness->Drag("Heart", "Brain", 12));
  harness->Frames(2);

  EXPECT_EQ(ActiveVeins(BodyPathType::Brain), 1);
  ASSERT_NE(Save().GetListLevelOfBodyPath(BodyPathType::Brain), nullptr);
  EXPECT_EQ(Save().GetListLevelOfBodyPath(BodyPathType::Brain)->size(), 1u);
  EXPECT_FALSE(Save().onAddVein);
  EXPECT_FALSE(harness->Game().drawLineManager->ableDrawLine);
  EXPECT_FALSE(Heart().onStopBlood);
  EXPECT_TRUE(Heart().IsBeating());
  EXPECT_GT(Save().currentExp, 0);  // it beat at once
}

TEST_F(HeartBeat, ReleasingAnywhereButAnOrganWithAHoleAddsNothingAndKeepsDrawing) {
  Save().LevelUpVeinLevel();
  Save().OnAddVeinMode();
  Body().ShowVeinHoleAble();
  Heart().StopHeart();
  auto& draw = *harness->Game().drawLineManager;
  draw.AbleDrawLine();

  harness->Drag("Heart", "Heart", 8);  // back onto the heart
  harness->Drag("Heart", "Liver", 8);  // locked organ: no path, no hole
  harness->Drag("Brain", "Brain", 8);  // a drag must start on the heart
  harness->Frames(2);

  EXPECT_EQ(ActiveVeins(BodyPathType::Brain), 0);
  EXPECT_TRUE(draw.ableDrawLine);
  EXPECT_TRUE(Save().onAddVein);
  EXPECT_TRUE(Heart().onStopBlood);
}

struct CostCase {
  int level;
  int cost;
};

class BeatCost : public CirculationTest, public testing::WithParamInterface<CostCase> {};

TEST_P(BeatCost, EachBeatTakesTheVeinsCostFromTheStock) {
  AddVein(BodyPathType::Brain, GetParam().level);
  Heart().StopHeart();
  Heart().bloodCount = 20;
  Heart().CallBloodByVeins();
  EXPECT_FLOAT_EQ(Heart().bloodCount, 20.0f - static_cast<float>(GetParam().cost));
}

INSTANTIATE_TEST_SUITE_P(Levels, BeatCost, testing::Values(CostCase{1, 1}, CostCase{2, 3}, CostCase{3, 5}),
                         [](const auto& info) { return "Level" + std::to_string(info.param.level); });

TEST_F(HeartBeat, ALevelThreeVeinWithFourUnitsLeftFailsEmptiesTheStockAndWarns) {
  AddVein(BodyPathType::Brain, 3);
  Heart().StopHeart();
  Heart().bloodCount = 4;
  const int before = DropsInFlight();
  Heart().CallBloodByVeins();
  EXPECT_EQ(Heart().bloodCount, 0.0f);
  EXPECT_EQ(Heart().timeComeZero, 1.0f);
  EXPECT_EQ(DropsInFlight(), before);
}

TEST_F(HeartBeat, EmptyBeatsCountOncePerPathPerBeat) {
  AddVein(BodyPathType::Brain);
  AddVein(BodyPathType::Brain);
  AddVein(BodyPathType::Lungs1);
  AddVein(BodyPathType::Lungs1);
  Heart().StopHeart();
  Heart().onStopBlood = false;
  Heart().bloodCount = 0;
  Heart().CallBloodByVeins();  // two paths fail, two veins each
  EXPECT_EQ(Heart().timeComeZero, 2.0f);
  EXPECT_EQ(Heart().lastBodyCall, BodyPathType::None);
  Heart().CallBloodByVeins();
  EXPECT_EQ(Heart().timeComeZero, 4.0f);
}

TEST_F(HeartBeat, TheEmptyCountAtItsLimitStartsTheHeartAttackInTheMainMode) {
  AddVein(BodyPathType::Brain);
  Heart().timeComeZeroSetting = 3;
  Heart().bloodCount = 0;
  Heart().bloodCountSetting = 1000;  // no refill comes in time to undo it
  for (int i = 0; i < 3; ++i) Heart().CallBloodByVeins();
  EXPECT_EQ(harness->Game().GetPlayMode(), PlayMode::HeartAttack);
  EXPECT_TRUE(Heart().onStopBlood);
  EXPECT_EQ(Heart().timeComeZero, 0.0f);
  EXPECT_FALSE(Heart().IsBeating());
}

TEST_F(HeartBeat, ARefillAtHalfStockTakesOneStepOffTheEmptyCount) {
  AddVein(BodyPathType::Brain);
  Heart().StopHeart();
  Heart().onStopBlood = false;  // running, but no automatic beats to disturb the count
  Heart().bloodCountSetting = 12;
  Heart().timeComeZero = 2;

  Heart().bloodCount = 1;  // 1 + 4 = 5, below half: the count stays
  Heart().timeFillBlood = 0.01f;
  harness->Frames(2);
  EXPECT_FLOAT_EQ(Heart().bloodCount, 5.0f);
  EXPECT_EQ(Heart().timeComeZero, 2.0f);

  Heart().bloodCount = 3;  // 3 + 4 = 7, at least half: one step off
  Heart().timeFillBlood = 0.01f;
  harness->Frames(2);
  EXPECT_FLOAT_EQ(Heart().bloodCount, 7.0f);
  EXPECT_EQ(Heart().timeComeZero, 1.0f);

  Heart().bloodCount = 11;  // capped at the capacity, and the count is counted before the cap
  Heart().timeFillBlood = 0.01f;
  harness->Frames(2);
  EXPECT_FLOAT_EQ(Heart().bloodCount, 12.0f);
  EXPECT_EQ(Heart().timeComeZero, 0.0f);
}

TEST_F(HeartBeat, ATapBeatsAtOnceAndATapDuringTheDelaySendsNothing) {
  AddVein(BodyPathType::Brain);
  Heart().StartHeart();
  harness->Advance(0.5f);
  const int expBefore = Save().currentExp;
  ASSERT_TRUE(harness->Tap("Heart"));
  const int afterTap = Save().currentExp;
  EXPECT_EQ(afterTap, expBefore + 1);
  EXPECT_GT(Heart().timeReTouch, 0.0f);
  ASSERT_TRUE(harness->Tap("Heart"));  // within the delay
  EXPECT_EQ(Save().currentExp, afterTap);
}

TEST_F(HeartBeat, AfterTheTapDelayTheAutomaticBeatRestartsOneIntervalLater) {
  AddVein(BodyPathType::Brain);
  Heart().StartHeart();
  harness->Advance(0.3f);
  ASSERT_TRUE(harness->Tap("Heart"));
  const int afterTap = Save().currentExp;
  harness->Advance(Heart().timeRetouchSetting + 0.05f);
  EXPECT_TRUE(Heart().IsBeating());
  EXPECT_NEAR(Heart().TimeToNextBeat(), Heart().timeCallBloodNormal - 0.05f, 0.05f);
  EXPECT_EQ(Save().currentExp, afterTap);
}

TEST_F(HeartBeat, ATapOnAStoppedHeartSendsNothing) {
  AddVein(BodyPathType::Brain);
  Heart().StopHeart();
  const int exp = Save().currentExp;
  ASSERT_TRUE(harness->Tap("Heart"));
  EXPECT_EQ(Save().currentExp, exp);
  EXPECT_FALSE(Heart().IsBeating());
}

TEST(HeartTutorialGate, TapsDoNothingUntilTheVeinTutorialIsDone) {
  GameHarness game;
  BodyDataSave& save = game.Data().bodyDataSave;
  HeartPath& heart = *game.Body()->heartPath;
  save.LevelUpVeinLevel();
  save.AddVens(BodyPathType::Brain);
  heart.AddVeins(BodyPathType::Brain, 1);
  heart.StartHeart();
  game.Advance(0.5f);
  ASSERT_TRUE(game.Tap("Heart"));
  EXPECT_EQ(heart.timeReTouch, 0.0f);  // ignored: no beat, no delay
  game.Data().tutorialSave.FinishTutorial(TutorialType::PurchaseVein);
  ASSERT_TRUE(game.Tap("Heart"));
  EXPECT_GT(heart.timeReTouch, 0.0f);
}

struct PayCase {
  int level;
  bool x2, x4;
  float factor;
};

class DropPay : public CirculationTest, public testing::WithParamInterface<PayCase> {};

TEST_P(DropPay, ArrivalPaysProfitTimesLevelAndIncomeFactors) {
  const PayCase c = GetParam();
  AddVein(BodyPathType::Brain, c.level);
  Heart().StopHeart();
  harness->Advance(3.0f);  // every drop in flight has arrived
  Save().profitAmount = 2.5f;
  Save().inComex2 = c.x2;
  Save().inComex4 = c.x4;
  const double coinBefore = Save().bloodCoin.ToDouble();
  const float bloodBefore = Save().GetBloodCountOfPath(BodyPathType::Brain);
  Heart().bloodCount = 50;
  Heart().CallBloodByVeins();
  harness->Advance(3.0f);
  const float expected = 2.5f * c.factor;
  EXPECT_NEAR(Save().bloodCoin.ToDouble() - coinBefore, expected, 1e-3 * expected);
  EXPECT_NEAR(Save().GetBloodCountOfPath(BodyPathType::Brain) - bloodBefore, expected, 1e-3f * expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, DropPay,
                         testing::Values(PayCase{1, false, false, 1}, PayCase{2, false, false, 5},
                                         PayCase{3, false, false, 20}, PayCase{1, true, false, 2},
                                         PayCase{1, false, true, 4}, PayCase{3, true, true, 160}),
                         [](const auto& info) {
                           const PayCase& c = info.param;
                           return "Level" + std::to_string(c.level) + (c.x2 ? "_x2" : "") + (c.x4 ? "_x4" : "");
                         });

TEST_F(HeartBeat, InASideModeDropsFillTheOrganButPayNoCoin) {
  AddVein(BodyPathType::Brain);
  Heart().StopHeart();
  harness->Advance(3.0f);
  harness->Game().playMode = PlayMode::OrganDryer;
  const double coinBefore = Save().bloodCoin.ToDouble();
  const float bloodBefore = Save().GetBloodCountOfPath(BodyPathType::Brain);
  Heart().bloodCount = 10;
  Heart().CallBloodByVeins();
  harness->Advance(3.0f);
  EXPECT_EQ(Save().bloodCoin.ToDouble(), coinBefore);
  EXPECT_GT(Save().GetBloodCountOfPath(BodyPathType::Brain), bloodBefore);
}

TEST_F(HeartBeat, BrainDropsTravelOneAndAHalfTimesFaster) {
  AddVein(BodyPathType::Brain);
  AddVein(BodyPathType::Lungs1);
  Heart().StopHeart();
  Heart().bloodCount = 10;
  Heart().CallBloodByVeins();
  float brainSpeed = 0, lungSpeed = 0;
  for (const auto& b : Heart().bloods) {
    if (!b.blood->IsTravelling()) continue;
    (b.blood->bodyPathTarget == BodyPathType::Brain ? brainSpeed : lungSpeed) = b.blood->splineAnimate->maxSpeed;
  }
  ASSERT_GT(lungSpeed, 0.0f);
  EXPECT_FLOAT_EQ(brainSpeed, lungSpeed * 1.5f);
}

TEST_F(HeartBeat, ANewDropPaysFromTheStockLikeAReusedOne) {
  AddVein(BodyPathType::Brain);
  Heart().StopHeart();
  Heart().bloodCount = 10;
  Heart().CallBloodByVeins();
  harness->Advance(3.0f);  // one drop made, arrived and idle
  ASSERT_EQ(Heart().bloods.size(), 1u);
  const size_t pool = Heart().bloods.size();
  int consumed = 0;
  EventManager::AddListener(EventName::ConsumeBloodOnAdding, EventArgListener(this, "count", [&](const std::any&) { ++consumed; }));
  Heart().bloodCount = 10;
  Heart().CallBloodByVeins();  // reuses the idle drop
  Heart().CallBloodByVeins();  // the first is still travelling: a new drop is made
  EXPECT_EQ(Heart().bloods.size(), pool + 1);
  EXPECT_FLOAT_EQ(Heart().bloodCount, 8.0f);
  EXPECT_EQ(consumed, 2);
}

TEST_F(HeartBeat, StoppingADropBeforeItArrivesPaysNothing) {
  AddVein(BodyPathType::Brain);
  Heart().StopHeart();
  harness->Advance(3.0f);
  const double coinBefore = Save().bloodCoin.ToDouble();
  Heart().bloodCount = 10;
  Heart().CallBloodByVeins();
  harness->Frames(3);
  Heart().StopAllBlood();
  harness->Advance(3.0f);
  EXPECT_EQ(Save().bloodCoin.ToDouble(), coinBefore);
  EXPECT_EQ(DropsInFlight(), 0);
}

TEST_F(HeartBeat, AutoClickHalvesTheRefillIntervalAndDopingDividesItByTenUntilTheyEnd) {
  AddVein(BodyPathType::Brain);
  const float base = Heart().timeFillBloodSetting;
  Heart().OnAutoClick();
  EXPECT_FLOAT_EQ(Heart().timeFillBloodSetting, base * 0.5f);
  EXPECT_FLOAT_EQ(Heart().timeCallBlood, Heart().timeRetouchSetting);
  Heart().StopAutoClick();
  EXPECT_FLOAT_EQ(Heart().timeFillBloodSetting, base);
  EXPECT_FLOAT_EQ(Heart().timeCallBlood, Heart().timeCallBloodNormal);

  // The boost manager's count keeps the doping running.
  WatchADSManager::Find()->timeBuffs[3] = 30.0f;
  Heart().OnStartAnimationDoping();
  EXPECT_TRUE(Heart().deActiveClick);
  harness->Advance(HeartPath::kDopingAnimationSeconds + 0.2f);
  EXPECT_TRUE(Heart().onDoping);
  EXPECT_FALSE(Heart().deActiveClick);
  EXPECT_FLOAT_EQ(Heart().timeFillBloodSetting, base * 0.1f);
  Heart().OffDoping();
  EXPECT_NEAR(Heart().timeFillBloodSetting, base, 1e-5f);
  EXPECT_FALSE(Heart().onDoping);
}

TEST_F(HeartBeat, ArrivalsWithinHalfASecondShakeTheOrganAndPlayItsSoundOnce) {
  AddVein(BodyPathType::Brain);
  Body().ActionCallBackOnHeart(BodyPathType::Brain);
  Body().ActionCallBackOnHeart(BodyPathType::Brain);
  EXPECT_EQ(Body().bodyTypeOnSounds.size(), 1u);
  EXPECT_TRUE(Body().GetBodyPath(BodyPathType::Brain)->IsShaking());
  harness->Advance(0.6f);
  EXPECT_TRUE(Body().bodyTypeOnSounds.empty());
  EXPECT_FALSE(Body().GetBodyPath(BodyPathType::Brain)->IsShaking());
}

}  // namespace
}  // namespace game
