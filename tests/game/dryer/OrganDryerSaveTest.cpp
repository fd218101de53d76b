#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "game/dryer/OrganDryerSave.h"
#include "game/foundation/EventManager.h"

namespace game {
namespace {

// Brain 3 pieces with two cut shapes, Liver 2 with one, Stomach configured without pieces.
OrganDataConfig SmallConfig() {
  OrganDataConfig c;
  c.organInfos.push_back({BodyPathType::Brain, 0, 3, {{"a", {{0, 0}}}, {"b", {{1, 1}}}}});
  c.organInfos.push_back({BodyPathType::Liver, 15, 2, {{"liver", {{2, 2}}}}});
  c.organInfos.push_back({BodyPathType::Stomach, 22, 0, {}});
  c.dryTimeByLevel = {30, 20, 10};
  c.dryerInfos.push_back({0, {BigNumber(0), BigNumber(100), BigNumber(400)}});
  c.dryerInfos.push_back({1, {BigNumber(1000), BigNumber(2000), BigNumber(5000)}});
  return c;
}

class OrganDryerSaveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    save.SetConfig(&config);
    save.LoadData();
  }
  // A second record reading what the first one stored, as after a restart.
  OrganDryerSave Reload() {
    OrganDryerSave again;
    again.SetConfig(&config);
    again.LoadData();
    return again;
  }
  int piecesDone = 0;
  engine::World world;
  EventManager bus;
  EventManager::Binding binding{bus};
  OrganDataConfig config = SmallConfig();
  OrganDryerSave save;
};

TEST_F(OrganDryerSaveTest, FirstRunWritesAnEmptyRecord) {
  const std::string stored = world.services().Store().GetString("OrganDryerSave");
  EXPECT_EQ(stored,
            "{\"IsChangeData\":false,\"unlockedDryers\":[],\"organToDries\":[],\"dryedOrgan\":[],"
            "\"pieceRemain\":0,\"pieceDrying\":0,\"pieceDried\":0,\"newOrgan\":-1,"
            "\"hasNewOrgan\":false}");
  EXPECT_EQ(save.GetState(), 0);
}

TEST_F(OrganDryerSaveTest, WalksThePieceSequenceOrganByOrgan) {
  save.AddOrganToDry(BodyPathType::Brain);
  save.AddOrganToDry(BodyPathType::Liver);
  EXPECT_EQ(save.GetPieceRemaining(), 5);
  EXPECT_EQ(save.OnDryPiece(), BodyPathType::Brain);
  EXPECT_EQ(save.GetDryPieceType(), BodyPathType::Brain);
  EXPECT_EQ(save.GetPiecesRemain(), 4);
  EXPECT_EQ(save.GetToDryOrganType(2), BodyPathType::Liver);  // position 3: Liver, offset 0
  EXPECT_EQ(save.GetToDryOrganType(4), BodyPathType::None);   // beyond the sequence
  EXPECT_EQ(save.GetToDryOrganMesh(4), nullptr);
  EXPECT_EQ(save.GetFirstToDryOrganType(0), BodyPathType::Brain);
  // Brain pieces cycle through its cuts by pieceRemain - offset: 5 - 0 -> cut 1, 5 - 1 -> cut 0.
  EXPECT_EQ(save.GetFirstToDryOrganMesh(0)->name, "b");
  EXPECT_EQ(save.GetFirstToDryOrganMesh(1)->name, "a");
  save.AddPieceDried();
  save.OnCollectDryedPiece(BodyPathType::Brain);
  EXPECT_EQ(save.GetOrganPieceRemain(BodyPathType::Brain), 1);
  EXPECT_EQ(save.GetPieceRemaining(), 4);
  EXPECT_EQ(save.pieceDrying, 0);
  EXPECT_EQ(save.pieceDried, 0);
}

TEST_F(OrganDryerSaveTest, OrganWithoutPiecesIsDriedAtOnce) {
  save.AddOrganToDry(BodyPathType::Stomach);
  EXPECT_TRUE(save.CheckIsDryed(BodyPathType::Stomach));
  EXPECT_FALSE(save.CheckIsDrying(BodyPathType::Stomach));
  EXPECT_EQ(save.GetPieceRemaining(), 0);
  EXPECT_EQ(save.newOrgan, BodyPathType::Stomach);
}

TEST_F(OrganDryerSaveTest, UnconfiguredOrganIsAnnouncedButNotQueued) {
  save.AddOrganToDry(BodyPathType::Kidney1);
  EXPECT_FALSE(save.CheckIsDrying(BodyPathType::Kidney1));
  EXPECT_FALSE(save.CheckIsDryed(BodyPathType::Kidney1));
  EXPECT_EQ(save.newOrgan, BodyPathType::Kidney1);
  EXPECT_TRUE(save.hasNewOrgan);
}

TEST_F(OrganDryerSaveTest, CollectingEveryPieceDriesTheOrganAndRaisesEachTime) {
  EventManager::AddListener(EventName::PieceDryDone, EventListener(this, "count", [this] { ++piecesDone; }));
  save.AddOrganToDry(BodyPathType::Liver);
  for (int i = 0; i < 2; ++i) {
    save.OnDryPiece();
    save.AddPieceDried();
    save.OnCollectDryedPiece(BodyPathType::Liver);
    EXPECT_EQ(piecesDone, i + 1);
  }
  EXPECT_TRUE(save.CheckIsDryed(BodyPathType::Liver));
  EXPECT_FALSE(save.CheckIsDrying(BodyPathType::Liver));
  EXPECT_TRUE(save.organToDries.empty());
  EXPECT_EQ(save.GetOrganPieceRemain(BodyPathType::Liver), 0);
}

TEST_F(OrganDryerSaveTest, CollectingAPieceOfAnOrganNotQueuedChangesNothing) {
  save.AddOrganToDry(BodyPathType::Liver);
  save.OnDryPiece();
  save.AddPieceDried();
  save.OnCollectDryedPiece(BodyPathType::Brain);
  EXPECT_EQ(save.GetPieceRemaining(), 2);
  EXPECT_EQ(save.pieceDrying, 1);
  EXPECT_EQ(save.pieceDried, 1);
}

TEST_F(OrganDryerSaveTest, RestartRecountsTheQueueAndForgetsTheArrival) {
  save.AddOrganToDry(BodyPathType::Brain);
  save.AddOrganToDry(BodyPathType::Liver);
  save.OnDryPiece();
  save.AddPieceDried();
  save.PurchaseDryer(0);
  // A stored count that disagrees with the queue is not believed.
  save.pieceRemain = 42;
  save.IsMarkChangeData();
  save.SaveData();
  OrganDryerSave again = Reload();
  EXPECT_EQ(again.GetPieceRemaining(), 5);
  EXPECT_EQ(again.pieceDrying, 1);
  EXPECT_EQ(again.pieceDried, 1);
  EXPECT_FALSE(again.hasNewOrgan);
  EXPECT_EQ(again.newOrgan, BodyPathType::None);
  EXPECT_EQ(again.GetDryerLevel(0), 1);
}

TEST_F(OrganDryerSaveTest, DryersAreBoughtThenUpgradedOneLevelAtATime) {
  EXPECT_EQ(save.GetDryerLevel(3), 0);
  save.PurchaseDryer(3);
  EXPECT_TRUE(save.IsDryerUnlocked(3));
  EXPECT_EQ(save.GetDryerLevel(3), 1);
  save.PurchaseDryer(3);
  EXPECT_EQ(save.GetDryerLevel(3), 2);
  EXPECT_EQ(save.GetUnlockedCount(), 1);
}

TEST_F(OrganDryerSaveTest, LayoutStateFollowsTheDryersBought) {
  const int expected[] = {0, 0, 1, 1, 2, 2};
  for (int bought = 0; bought < 6; ++bought) {
    EXPECT_EQ(save.GetState(), expected[bought]) << bought << " dryers";
    save.PurchaseDryer(bought);
  }
}

TEST_F(OrganDryerSaveTest, NewPlaythroughLosesDryersAndQueue) {
  save.PurchaseDryer(0);
  save.AddOrganToDry(BodyPathType::Liver);
  save.SetNewData();
  OrganDryerSave again = Reload();
  EXPECT_EQ(again.GetUnlockedCount(), 0);
  EXPECT_TRUE(again.organToDries.empty());
  EXPECT_EQ(again.GetPieceRemaining(), 0);
}

TEST_F(OrganDryerSaveTest, DoneOrganLeavesOnePiecePerOrgan) {
  save.AddOrganToDry(BodyPathType::Brain);
  save.DoneOrgan();
  save.OnDryPiece();
  save.AddPieceDried();
  save.OnCollectDryedPiece(BodyPathType::Brain);
  EXPECT_TRUE(save.CheckIsDryed(BodyPathType::Brain));
}

TEST(OrganDataConfigTest, LookupsBeyondTheTables) {
  const OrganDataConfig c = SmallConfig();
  EXPECT_FLOAT_EQ(c.GetDryTimeByLevel(1), 30.0f);
  EXPECT_FLOAT_EQ(c.GetDryTimeByLevel(3), 10.0f);
  EXPECT_FLOAT_EQ(c.GetDryTimeByLevel(4), 15.0f);
  EXPECT_FALSE(c.IsMaxLevel(2));
  EXPECT_TRUE(c.IsMaxLevel(3));
  EXPECT_DOUBLE_EQ(c.GetUpgradePrice(1, 2).ToDouble(), 2000.0);
  EXPECT_DOUBLE_EQ(c.GetUpgradePrice(1, 4).ToDouble(), BigNumber(1e12f).ToDouble());
  EXPECT_DOUBLE_EQ(c.GetUpgradePrice(2, 1).ToDouble(), BigNumber(1e12f).ToDouble());
  EXPECT_EQ(c.GetOrganMesh(BodyPathType::Brain, 5)->name, "b");
  EXPECT_EQ(c.GetOrganMesh(BodyPathType::Kidney2, 0), nullptr);
  EXPECT_EQ(c.GetOrganInfo(BodyPathType::Liver)->pieceAmount, 2);
}

}  // namespace
}  // namespace game
