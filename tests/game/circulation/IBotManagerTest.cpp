// The auto-play bot: what it buys and when, and how it unlocks the organs.
#include <gtest/gtest.h>

#include "game/circulation/BodyDataSave.h"
#include "game/circulation/IBotManager.h"
#include "game/dryer/OrganDryerSave.h"
#include "game/flow/GameManager.h"
#include "game/save/ProfileManager.h"
#include "support/GameHarness.h"

namespace game {
namespace {

class Bot : public ::testing::Test {
 protected:
  void SetUp() override {
    // Past the opening, as the bot waits for it.
    for (int i = 0; i < 60 * 30 && !game.Game().inited; ++i) game.Frames(1);
    ASSERT_TRUE(game.Game().inited);
    bot = &AddAutoPlayBot(game.World());
    game.Frames(2);
  }
  BodyDataSave& Body() { return game.Data().bodyDataSave; }
  int Levels() { return Body().levelBloodSave + Body().levelVeinSave + Body().levelProfitSave + Body().levelMergeSave; }

  GameHarness game;
  IBotManager* bot = nullptr;
};

TEST_F(Bot, WithTooLittleCoinForEveryUpgradeItOnlyTaps) {
  Body().bloodCoin = BigNumber(0);
  const int before = Levels();
  const int tapsBefore = bot->taps;
  // Short enough that the taps' coin buys nothing yet.
  game.Frames(20);
  EXPECT_GT(bot->taps, tapsBefore);
  EXPECT_EQ(Levels(), before);
}

TEST_F(Bot, BuysNoVeinWhenEveryPathIsFullAndNothingAtItsLevelMax) {
  // Every unlocked path full of veins, every other upgrade at its maximum, and coin to spare.
  game.Frames(60);
  for (auto& v : Body().vensSaves) v.level.assign(5, 1);
  const int levelMax = game.Profile().dataConfig.upgradeDataConfig.levelMax;
  Body().levelBloodSave = Body().levelProfitSave = Body().levelMergeSave = levelMax;
  Body().bloodCoin = BigNumber::FromParts(1.0, 30);
  const int veins = Body().levelVeinSave;
  game.Frames(60);
  EXPECT_EQ(Body().levelVeinSave, veins) << "no path has room";
  EXPECT_EQ(Body().levelBloodSave, levelMax);
  EXPECT_EQ(Body().levelProfitSave, levelMax);
  // A merge at its maximum is not bought either, though the full paths could merge.
  EXPECT_EQ(Body().levelMergeSave, levelMax);
}

TEST_F(Bot, TheLungUnlocksOnTheLevelUpThatReachesItWithoutDrying) {
  ASSERT_EQ(Body().GetNextBodyPathType(), BodyPathType::Lungs1);
  ASSERT_FALSE(Body().IsHaveBodyPath(BodyPathType::Lungs1));
  Body().SetCurrentLevel(game.Profile().dataConfig.bodyDataConfig.GetLevelUnlock(BodyPathType::Lungs1));
  EXPECT_TRUE(Body().IsHaveBodyPath(BodyPathType::Lungs1));
  EXPECT_FALSE(game.Data().organDryerSave.CheckIsDrying(BodyPathType::Lungs1));
  EXPECT_FALSE(game.Data().organDryerSave.CheckIsDryed(BodyPathType::Lungs1));
}

TEST_F(Bot, AnOrganPastTheLungIsDriedPieceByPieceThenUnlocked) {
  // The bot plays on its own until the second lung has gone through the dryer.
  for (int i = 0; i < 60 * 60 * 20 && !Body().IsHaveBodyPath(BodyPathType::Lungs2); ++i) game.Frames(1);
  ASSERT_TRUE(Body().IsHaveBodyPath(BodyPathType::Lungs2));
  const OrganDryerSave& dryer = game.Data().organDryerSave;
  EXPECT_TRUE(dryer.CheckIsDryed(BodyPathType::Lungs2));
  EXPECT_EQ(dryer.pieceDrying, 0);
  EXPECT_EQ(dryer.pieceDried, 0);
  EXPECT_EQ(dryer.pieceRemain, 0);
}

}  // namespace
}  // namespace game
