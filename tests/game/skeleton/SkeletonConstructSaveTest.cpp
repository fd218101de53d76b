// The skeleton record and its authored configuration on their own: loading, the restart sort,
// the build amounts, merges, prices during the lesson and the quest thresholds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "game/foundation/ConfigReader.h"
#include "game/foundation/EventManager.h"
#include "game/foundation/UpgradeDataConfig.h"
#include "game/skeleton/SkeletonConstructDataConfig.h"
#include "game/skeleton/SkeletonConstructSave.h"

namespace game {
namespace {

bool lesson = false;
bool InLesson() { return lesson; }

UpgradeDataConfig SmallUpgrades() {
  UpgradeDataConfig u;
  u.baseBonePrinter = 100;
  u.bonePrinter = {10, 10, 10};
  u.baseSpeedBone = 150;
  u.speedBone = {20, 20};
  u.baseProfit = 1;
  u.profit = {30, 30, 30};
  u.income = {10, 10, 10};
  u.merge = {10, 10};
  u.baseMergeBone = 250;
  u.baseProfitBone = 120;
  return u;
}

class SkeletonConstructSaveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    lesson = false;
    Prepare(save);
    save.LoadData();
  }
  void Prepare(SkeletonConstructSave& record) {
    record.SetConfig(&upgrades);
    record.SetTutorialQuery(&InLesson);
  }
  // A second record reading what the first one stored, as after a restart.
  SkeletonConstructSave Reload() {
    SkeletonConstructSave again;
    Prepare(again);
    again.LoadData();
    return again;
  }
  engine::World world;
  EventManager bus;
  EventManager::Binding binding{bus};
  UpgradeDataConfig upgrades = SmallUpgrades();
  SkeletonConstructSave save;
};

TEST_F(SkeletonConstructSaveTest, AFreshRecordHoldsTheStartingCurrencyAndNoVideoUpgradesAndIsStoredAtOnce) {
  EXPECT_EQ(save.currency.ToDouble(), 150.0);
  EXPECT_EQ(save.freeUpgradeAds, 0);
  EXPECT_TRUE(world.services().Store().HasKey(SkeletonConstructSave::kKey));
  EXPECT_FALSE(save.completed);
}

TEST_F(SkeletonConstructSaveTest, ARestartSortsTheRemainingAmountsSoTheFirstSlotResumesWithTheSmallest) {
  save.boneBuildingTime = {300, 120, 450};
  save.ManualSave();
  EXPECT_EQ(Reload().boneBuildingTime, (std::vector<float>{120, 300, 450}));
}

TEST_F(SkeletonConstructSaveTest, ARemainingAmountForASlotNotYetListedAppendsAWholeBone) {
  save.InitBoneWorkingTime(5, 80);
  EXPECT_EQ(save.boneBuildingTime, std::vector<float>{450});
  save.InitBoneWorkingTime(0, 80);
  EXPECT_EQ(save.boneBuildingTime, std::vector<float>{80});
  EXPECT_EQ(save.GetBoneWorkingTime(0), 80.0f);
  EXPECT_EQ(save.GetBoneWorkingTime(3), 450.0f);
  EXPECT_EQ(Reload().boneBuildingTime, std::vector<float>{80});
}

TEST_F(SkeletonConstructSaveTest, AMergeTurnsThreeToolsOfALevelIntoOneOfTheNext) {
  struct Case {
    int level;
    int lv1, lv2, lv3;  // after the merge, from 3, 3, 0
  };
  const Case cases[] = {{1, 0, 4, 0}, {2, 3, 0, 1}, {3, 3, 3, 0}};
  int changes = 0;
  EventManager::AddListener(EventName::SkeletonCurrentcyChange, EventListener(this, "count", [&changes] { ++changes; }));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    save.lv1Tool = 3;
    save.lv2Tool = 3;
    save.lv3Tool = 0;
    save.mergeLevel = 0;
    changes = 0;
    save.MergeTool(c.level);
    EXPECT_EQ(save.lv1Tool, c.lv1);
    EXPECT_EQ(save.lv2Tool, c.lv2);
    EXPECT_EQ(save.lv3Tool, c.lv3);
    EXPECT_EQ(save.mergeLevel, 1);
    EXPECT_EQ(changes, 1);
  }
}

TEST_F(SkeletonConstructSaveTest, TheToolIsFreeWhileTheLessonRunsWhateverToolsWereBought) {
  save.toolLevel = 2;
  lesson = true;
  EXPECT_EQ(save.GetBonePrinterPriceByLevel().ToDouble(), 0.0);
  lesson = false;
  // Level 3 of the table: the base grown twice by 10 %.
  EXPECT_NEAR(save.GetBonePrinterPriceByLevel().ToDouble(), 121.0, 0.01);
}

TEST_F(SkeletonConstructSaveTest, TheCurrencyCoversAPriceThatEqualsItExactly) {
  EXPECT_TRUE(save.IsEnoughCurrency(BigNumber(150)));
  EXPECT_FALSE(save.IsEnoughCurrency(BigNumber(150.5f)));
  save.ConsumeCurrency(BigNumber(150));
  EXPECT_TRUE(save.IsEnoughCurrency(BigNumber(0)));
}

TEST_F(SkeletonConstructSaveTest, EachUpgradeStopsAtTheLengthOfItsTable) {
  save.toolLevel = 3;
  save.speedLevel = 2;
  save.profitLevel = 2;
  save.mergeLevel = 2;
  EXPECT_TRUE(save.IsMaxToolLevel());
  EXPECT_TRUE(save.IsMaxSpeedBoneLevel());
  EXPECT_FALSE(save.IsMaxProfitBoneLevel());
  EXPECT_TRUE(save.IsMaxMergeBoneLevel());
}

TEST_F(SkeletonConstructSaveTest, ANewPlaythroughStartsOverButKeepsTheVideoUpgradesLeft) {
  save.ResetFreeUpgradeAds();
  save.ConsumeFreeUpgradeAds();
  save.ActiveNewTool();
  save.FinishOneBone();
  save.FinishGame();
  save.InitBoneWorkingTime(0, 0);
  save.SetNewData();
  const SkeletonConstructSave again = Reload();
  EXPECT_EQ(again.freeUpgradeAds, 2);
  EXPECT_EQ(again.currency.ToDouble(), 150.0);
  EXPECT_FALSE(again.completed);
  EXPECT_EQ(again.toolLevel + again.lv1Tool + again.buildedBoneCount, 0);
  EXPECT_TRUE(again.boneBuildingTime.empty());
}

// ---------------------------------------------------------------- the configuration

SkeletonConstructDataConfig Quests(std::vector<int> needs) {
  SkeletonConstructDataConfig c;
  for (int r : needs) c.skeletonQuests.push_back({r, BigNumber(r * 10)});
  return c;
}

TEST(SkeletonConstructDataConfigTest, QuestThresholdsAreRunningSumsThatStopOneQuestShort) {
  const SkeletonConstructDataConfig c = Quests({10, 20, 30});
  const int build[] = {0, 10, 30, 1000, 1000};
  const int last[] = {0, 0, 10, 1000, 1000};
  for (int q = 0; q < 5; ++q) {
    SCOPED_TRACE(q);
    EXPECT_EQ(c.GetBuildRequire(q), build[q]);
    EXPECT_EQ(c.GetLastBuildRequire(q), last[q]);
  }
  EXPECT_TRUE(c.GetSkeletonQuest(2).has_value());
  EXPECT_FALSE(c.GetSkeletonQuest(3).has_value());
}

TEST(SkeletonConstructDataConfigTest, AToolLevelMissingFromTheTableBuildsNothingAndEarnsNothing) {
  SkeletonConstructDataConfig c;
  c.boneConstructTools.push_back({1, 0.5f, BigNumber(2)});
  EXPECT_EQ(c.GetConstructionSpeed(1), 0.5f);
  EXPECT_EQ(c.GetConstructionSpeed(2), 0.0f);
  EXPECT_EQ(c.GetConstructionProfit(2).ToDouble(), 0.0);
}

TEST(SkeletonConstructDataConfigTest, ABrokenAssetIsRefusedWithTheFieldNamed) {
  struct Case {
    std::string text;
    const char* field;
  };
  const char* tools =
      R"("boneConstructTools":[{"level":1,"constructSpeed":1,"profit":1},{"level":2,"constructSpeed":1,"profit":1},)"
      R"({"level":3,"constructSpeed":1,"profit":1}])";
  const std::string good = std::string(R"({"baseBoneConstructTime":120,)") + tools + R"(,"skeletonQuests":[{"buildRequire":1,"bonesReward":5}]})";
  EXPECT_NO_THROW(SkeletonConstructDataConfig::FromConfig(ConfigReader::Parse("s.json", good).Root()));
  const Case cases[] = {
      {R"({"baseBoneConstructTime":120,"boneConstructTools":[{"level":1,"constructSpeed":1,"profit":1}],"skeletonQuests":[{"buildRequire":1,"bonesReward":5}]})",
       "boneConstructTools"},
      {std::string(R"({"baseBoneConstructTime":120,)") + tools + R"(,"skeletonQuests":[{"buildRequire":0,"bonesReward":5}]})",
       "buildRequire"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    try {
      SkeletonConstructDataConfig::FromConfig(ConfigReader::Parse("s.json", c.text).Root());
      ADD_FAILURE() << "accepted";
    } catch (const std::exception& e) {
      EXPECT_NE(std::string(e.what()).find(c.field), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace game
