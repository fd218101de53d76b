// The organs: ice until added, the first lung's unlock on a level-up, fill shown as blood
// arrives, and the heart attack that waits for the return from a side mode.
#include <gtest/gtest.h>

#include <cmath>

#include "CirculationFixture.h"
#include "game/circulation/BodyDataConfig.h"
#include "game/circulation/BodyLook.h"
#include "game/circulation/DrawLineManager.h"
#include "game/flow/GameManager.h"
#include "game/heartattack/HeartAttackManager.h"
#include "game/save/ProfileManager.h"

namespace game {
namespace {

using BodyPaths = CirculationTest;

const BodyDataConfig& Config() { return ProfileManager::Instance().dataConfig.bodyDataConfig; }

TEST_F(BodyPaths, OnlyAddedOrgansAreFreeOfIce) {
  EXPECT_FALSE(Body().GetBodyPath(BodyPathType::Brain)->objIceLock->ActiveSelf());
  for (BodyPathType organ : kOrganPaths)
    if (organ != BodyPathType::Brain) {
      EXPECT_TRUE(Body().GetBodyPath(organ)->objIceLock->ActiveSelf()) << EnumName(organ);
    }
}

TEST_F(BodyPaths, TheLevelUpThatReachesTheFirstLungUnlocksItWithoutTheDryer) {
  ASSERT_EQ(Save().nextBodyPath, BodyPathType::Lungs1);
  const int need = Config().GetLevelUnlock(BodyPathType::Lungs1);
  Save().SetCurrentLevel(need - 1);
  EXPECT_FALSE(Save().IsHaveBodyPath(BodyPathType::Lungs1));
  Save().SetCurrentLevel(need);
  EXPECT_TRUE(Save().IsHaveBodyPath(BodyPathType::Lungs1));
  BodyPath& lung = *Body().GetBodyPath(BodyPathType::Lungs1);
  EXPECT_FALSE(lung.objIceLock->ActiveSelf());
  EXPECT_TRUE(lung.objCrackStay->ActiveSelf());
  harness->Advance(0.6f);
  EXPECT_FALSE(lung.objCrackStay->ActiveSelf());
  EXPECT_TRUE(lung.objIceUnlock->ActiveSelf());
  harness->Advance(3.2f);
  EXPECT_FALSE(lung.objIceUnlock->ActiveSelf());
  // Any other organ only refreshes on a level-up.
  Save().SetCurrentLevel(Config().GetLevelUnlock(BodyPathType::Lungs2));
  EXPECT_FALSE(Save().IsHaveBodyPath(BodyPathType::Lungs2));
}

TEST_F(BodyPaths, AnOrganShowsTheShareOfItsRequirementThatHasArrived) {
  AddVein(BodyPathType::Brain);
  const float need = static_cast<float>(Config().GetBloodRequire(BodyPathType::Brain));
  Save().AddBloodForBodyPath(BodyPathType::Brain, need / 4);  // first blood: the entry is made
  Save().AddBloodForBodyPath(BodyPathType::Brain, need / 4);
  BodyPath& brain = *Body().GetBodyPath(BodyPathType::Brain);
  EXPECT_FLOAT_EQ(brain.ShownFill(), 0.5f);
  EXPECT_FLOAT_EQ(BodyLook::GetFill(*brain.meshFill), 0.5f);
}

TEST_F(BodyPaths, AnOrganWithoutARequirementShowsNoProgress) {
  BodyPath& brain = *Body().GetBodyPath(BodyPathType::Brain);
  brain.bloodMax = 0;
  brain.ChangeMaterial(0.0f / 0.0f);
  EXPECT_FLOAT_EQ(brain.ShownFill(), 0.0f);
  EXPECT_FALSE(std::isnan(BodyLook::GetFill(*brain.meshFill)));
}

TEST_F(BodyPaths, TheHeartsFillFollowsItsStock) {
  AddVein(BodyPathType::Brain, 3);
  Heart().StopHeart();
  Heart().bloodCountSetting = 10;
  Heart().bloodCount = 10;
  Heart().CallBloodByVeins();  // 5 of 10 left
  harness->Advance(0.6f);
  EXPECT_NEAR(BodyLook::GetFill(*Heart().meshFill), 0.5f * Heart().fillMax, 1e-3f);
}

TEST_F(BodyPaths, AHeartAttackReachedInASideModeWaitsForTheReturnToTheMainMode) {
  HeartAttackManager* attack = harness->Game().heartAttackManager;
  ASSERT_NE(attack, nullptr);
  AddVein(BodyPathType::Brain);
  harness->Game().SwitchMode(PlayMode::OrganDryer);
  Heart().timeComeZeroSetting = 2;
  Heart().bloodCount = 0;
  Heart().bloodCountSetting = 1000;
  Heart().CallBloodByVeins();
  Heart().CallBloodByVeins();
  EXPECT_TRUE(attack->needHeartAttack);
  EXPECT_TRUE(Heart().onStopBlood);
  EXPECT_EQ(harness->Game().GetPlayMode(), PlayMode::OrganDryer);
  harness->Game().SwitchMode(PlayMode::VeinConnector);
  EXPECT_EQ(harness->Game().GetPlayMode(), PlayMode::HeartAttack);
}

class Drawing : public CirculationTest {
 protected:
  void SetUp() override {
    CirculationTest::SetUp();
    Save().LevelUpVeinLevel();
    Save().OnAddVeinMode();
    Body().ShowVeinHoleAble();
    Heart().StopHeart();
    draw().AbleDrawLine();
  }
  DrawLineManager& draw() { return *harness->Game().drawLineManager; }
};

TEST_F(Drawing, MovesShorterThanTheMinimumDistanceAddNoTrailPoint) {
  glm::vec2 heart;
  ASSERT_TRUE(harness->ScreenPoint("Heart", heart));
  harness->World().input().InjectPointerDown(heart);
  harness->Frames(1);
  ASSERT_TRUE(draw().startDrawLine);
  harness->Frames(1);
  const size_t points = draw().TrailPoints().size();
  // Far less than 0.2 world units: a pixel or two.
  harness->World().input().InjectPointerMove(heart + glm::vec2(1.0f, 1.0f));
  harness->Frames(1);
  EXPECT_EQ(draw().TrailPoints().size(), points);
  harness->World().input().InjectPointerMove(heart + glm::vec2(0.0f, -80.0f));
  harness->Frames(1);
  EXPECT_EQ(draw().TrailPoints().size(), points + 1);
  harness->World().input().InjectPointerUp(heart + glm::vec2(0.0f, -80.0f));
  harness->Frames(1);
  EXPECT_FALSE(draw().startDrawLine);
  EXPECT_TRUE(draw().TrailPoints().empty());
}

TEST_F(Drawing, AVeryLongDragEndsByItselfAndPlacesTheVeinOverAnOrganWithAHole) {
  glm::vec2 heart, brain;
  ASSERT_TRUE(harness->ScreenPoint("Heart", heart));
  ASSERT_TRUE(harness->ScreenPoint("Brain", brain));
  auto& input = harness->World().input();
  input.InjectPointerDown(heart);
  harness->Frames(1);
  // Wander back and forth over the brain, never releasing.
  bool ended = false;
  for (int i = 0; i < 400 && !ended; ++i) {
    input.InjectPointerMove(brain + glm::vec2((i % 2) ? 60.0f : -60.0f, 0.0f));
    harness->Frames(1);
    ended = !draw().startDrawLine;
  }
  EXPECT_TRUE(ended);
  EXPECT_EQ(ActiveVeins(BodyPathType::Brain), 1);
  EXPECT_FALSE(draw().ableDrawLine);
  EXPECT_FALSE(Heart().onStopBlood);
}

}  // namespace
}  // namespace game
