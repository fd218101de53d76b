// Veins in the scene: slots and holes, growing in, merging, viruses, and the rebuild after a
// restart.
#include <gtest/gtest.h>

#include "CirculationFixture.h"
#include "engine/render/ShapeRenderers.h"
#include "engine/spatial/SplineInstantiate.h"
#include "game/circulation/BodyDataConfig.h"
#include "game/circulation/CirculationContext.h"
#include "game/circulation/DrawLineManager.h"
#include "game/circulation/Veins.h"
#include "game/repair/VeinNeedFix.h"
#include "game/flow/GameManager.h"

namespace game {
namespace {

using VeinNetwork = CirculationTest;

// Reads the levels from the scene's own slots in slot order, skipping inactive ones, so the result
// can be compared directly with the saved level list. A slot's vein may be kept while the slot is
// inactive, which is why the flag is tested rather than the pointer.
std::vector<int> SceneLevels(ListVeinsByPath& path) {
  std::vector<int> levels;
  for (auto& slot : path.veins)
    if (slot.active) levels.push_back(slot.vein->venLevel);
  return levels;
}

// Five veins take all the slots of a path. AbleVeinHole is called on the path itself, so it has to
// find for itself that no slot is free and leave its flag false.
TEST_F(VeinNetwork, AFullPathShowsNoHole) {
  for (int i = 0; i < 5; ++i) AddVein(BodyPathType::Brain);
  Path(BodyPathType::Brain).AbleVeinHole();
  EXPECT_FALSE(Path(BodyPathType::Brain).ableVeinHole);
  for (auto& slot : Path(BodyPathType::Brain).veins) EXPECT_FALSE(slot.veinHole->ActiveSelf());
}

// Slot 0 is taken, so the hole belongs to slot 1, and slot 2 stays dark although it is free too.
// The liver was never added as a path, so it offers nothing. Closing has to take down both the
// hole and the organ's outline.
TEST_F(VeinNetwork, HolesShowOnlyOnAddedPathsAtTheFirstFreeSlot) {
  AddVein(BodyPathType::Brain);
  Body().ShowVeinHoleAble();
  auto& brain = Path(BodyPathType::Brain);
  EXPECT_TRUE(brain.ableVeinHole);
  EXPECT_FALSE(brain.veins[0].veinHole->ActiveSelf());
  EXPECT_TRUE(brain.veins[1].veinHole->ActiveSelf());
  EXPECT_FALSE(brain.veins[2].veinHole->ActiveSelf());
  EXPECT_FALSE(Path(BodyPathType::Liver).ableVeinHole);
  EXPECT_TRUE(Body().GetBodyPath(BodyPathType::Brain)->objOutline->ActiveSelf());
  Body().CloseVeinHole();
  EXPECT_FALSE(brain.veins[1].veinHole->ActiveSelf());
  EXPECT_FALSE(Body().GetBodyPath(BodyPathType::Brain)->objOutline->ActiveSelf());
}

// The vein is added by hand here instead of through AddVein, because the test needs the moment
// before the first physics step, when the vein is active but still has level 0 and no pieces.
TEST_F(VeinNetwork, ANewVeinGrowsInAfterOnePhysicsStepAndItsEarlyDropPaysLikeLevelOne) {
  Save().LevelUpVeinLevel();
  Save().AddVens(BodyPathType::Brain);
  Heart().AddVeins(BodyPathType::Brain, 1);
  Veins& vein = *Path(BodyPathType::Brain).veins[0].vein;
  EXPECT_EQ(vein.venLevel, 0);
  EXPECT_EQ(vein.PieceCount(), 0);
  // With the heart stopped, the explicit CallBloodByVeins below is the one beat that spends blood:
  // one vein takes one unit, from 10 to 9.
  Heart().StopHeart();
  Heart().bloodCount = 10;
  const double coinBefore = Save().bloodCoin.ToDouble();
  Heart().CallBloodByVeins();  // before the step: the drop carries level 0
  EXPECT_FLOAT_EQ(Heart().bloodCount, 9.0f);
  harness->Frames(3);
  EXPECT_EQ(vein.venLevel, 1);
  EXPECT_GT(vein.PieceCount(), 0);
  // Three seconds give the drop time to arrive. It left with level 0, yet the coin must rise by
  // one full profitAmount, not by zero.
  harness->Advance(3.0f);
  EXPECT_NEAR(Save().bloodCoin.ToDouble() - coinBefore, Save().profitAmount, 1e-4);
}

// The vessel is read after BringPresentationUpToDate each time, since its points have to match the
// pieces laid by then, one point per piece.
TEST_F(VeinNetwork, TheVesselIsDrawnThroughTheLaidPiecesInTheLevelsLook) {
  AddVein(BodyPathType::Brain);
  Veins& vein = *Path(BodyPathType::Brain).veins[0].vein;
  ASSERT_NE(vein.vessel, nullptr);
  harness->World().BringPresentationUpToDate();
  ASSERT_GT(vein.PieceCount(), 1);
  EXPECT_EQ(vein.vessel->positions.size(), static_cast<size_t>(vein.PieceCount()));
  const VeinPieceLook& look = circulation::BodyConfig().GetVenObj(1);
  EXPECT_EQ(vein.vessel->color, look.color);
  EXPECT_GT(vein.vessel->width, 2.0f * look.radius);  // wider than a piece, to read as a tube
  EXPECT_LT(vein.vessel->endWidth, 1.0f);              // narrower at the organ
  // The pieces themselves draw nothing: the vessel is the vein's one visual.
  for (engine::Node* piece : vein.splineInstatiate->Instances())
    EXPECT_EQ(piece->GetComponent<engine::Renderer>(), nullptr);

  // A level up lays the next look; a reset leaves no vessel behind.
  vein.LevelUp();
  // The new level's pieces are laid during these frames, so colour and point count are compared
  // after them.
  harness->Frames(3);
  harness->World().BringPresentationUpToDate();
  EXPECT_EQ(vein.vessel->color, circulation::BodyConfig().GetVenObj(2).color);
  EXPECT_EQ(vein.vessel->positions.size(), static_cast<size_t>(vein.PieceCount()));
  vein.ReSetVen();
  harness->Frames(1);
  harness->World().BringPresentationUpToDate();
  EXPECT_TRUE(vein.vessel->positions.empty());
}

// Three equal veins make one of the next level: levels 1, 1, 1, 1 become 2, 1, and four used slots
// become two. The save and the scene are compared separately because the merge has to change both
// in the same way.
TEST_F(VeinNetwork, MergingThroughTheGameManagerRaisesOneVeinAndFreesTwoSlots) {
  for (int i = 0; i < 4; ++i) AddVein(BodyPathType::Brain);
  harness->Game().OnMerge();
  harness->Frames(3);
  EXPECT_EQ(*Save().GetListLevelOfBodyPath(BodyPathType::Brain), (std::vector<int>{2, 1}));
  EXPECT_EQ(SceneLevels(Path(BodyPathType::Brain)), (std::vector<int>{2, 1}));
  EXPECT_EQ(ActiveVeins(BodyPathType::Brain), 2);
}

// Two veins of one level are one short of the three that a merge takes, so both must stay as they
// are.
TEST_F(VeinNetwork, AMergeWithNothingToMergeChangesNothing) {
  AddVein(BodyPathType::Brain);
  AddVein(BodyPathType::Brain);
  harness->Game().OnMerge();
  harness->Frames(2);
  EXPECT_EQ(SceneLevels(Path(BodyPathType::Brain)), (std::vector<int>{1, 1}));
}

// Three veins and two veins on two paths make the five that set canAddVeinFix. Neither path is
// full, so the count runs over the whole body and not over one path.
TEST_F(VeinNetwork, FromTheFifthVeinAVirusBreaksOnePathAtATime) {
  Save().AddBodyPath(BodyPathType::Lungs1);
  for (int i = 0; i < 3; ++i) AddVein(BodyPathType::Brain);
  for (int i = 0; i < 2; ++i) AddVein(BodyPathType::Lungs1);
  ASSERT_TRUE(Save().canAddVeinFix);
  Heart().StartHeart();
  Heart().bloodCountSetting = Heart().bloodCount = 1e6f;  // no heart attack on the way
  harness->Advance(Heart().timeAddVeinNeedFix + 0.5f);
  ASSERT_EQ(Save().currentVeinNeedFixIDs.size(), 1u);
  // Which of the two paths breaks is not fixed, so the later expectations are worked out from this
  // value.
  const BodyPathType broken = Save().currentVeinNeedFixIDs[0];
  EXPECT_EQ(Heart().veinNeedFixs.size(), static_cast<size_t>(ActiveVeins(broken)));
  // The markers are numbered from 0 in list order, one for each active vein of the broken path.
  for (size_t i = 0; i < Heart().veinNeedFixs.size(); ++i) EXPECT_EQ(Heart().veinNeedFixs[i].index, static_cast<int>(i));

  harness->Advance(Heart().timeAddVeinNeedFix + 0.5f);  // a second attack waits for the repair
  EXPECT_EQ(Save().currentVeinNeedFixIDs.size(), 1u);

  // The broken path sends nothing and earns nothing.
  Heart().StopHeart();
  Heart().bloodCount = 50;
  // A beat earns one experience point per vein that sends a drop. If the brain broke, the gain is
  // the lung's 2; if the lung broke, it is the brain's 3.
  const int exp = Save().currentExp;
  Heart().CallBloodByVeins();
  const BodyPathType intact = broken == BodyPathType::Brain ? BodyPathType::Lungs1 : BodyPathType::Brain;
  EXPECT_EQ(Save().currentExp - exp, ActiveVeins(intact));

  // The repair is made in the save alone; the scene's markers have to follow within the next
  // frames.
  Save().RemoveVeinFix(broken);
  harness->Frames(2);
  EXPECT_TRUE(Heart().veinNeedFixs.empty());
}

// The body's one path is broken, so a beat has nowhere to send blood: the count stays at 10. The
// total play count is compared, so a sound of whatever name would fail the test.
TEST_F(VeinNetwork, WithEveryPathBrokenTheHeartIsSilent) {
  AddVein(BodyPathType::Brain);
  Save().AddVeinFix(BodyPathType::Brain);
  Heart().StopHeart();
  Heart().bloodCount = 10;
  const uint64_t soundsBefore = harness->AudioOutput().PlayCount();
  Heart().CallBloodByVeins();
  EXPECT_FLOAT_EQ(Heart().bloodCount, 10.0f);
  EXPECT_EQ(harness->AudioOutput().PlayCount(), soundsBefore);
}

TEST_F(VeinNetwork, ARestartRebuildsTheSameVeinsAndBrokenMarkers) {
  Save().AddBodyPath(BodyPathType::Lungs1);
  AddVein(BodyPathType::Brain, 3);
  AddVein(BodyPathType::Brain, 1);
  AddVein(BodyPathType::Lungs1, 2);
  AddVein(BodyPathType::Lungs1, 1);
  AddVein(BodyPathType::Lungs1, 1);
  Save().AddVeinFix(BodyPathType::Lungs1);
  // The lung was marked as broken in the save, so the heart sets up its veins again before the
  // markers are counted. Three lung veins give three markers.
  Heart().InitVeins();
  harness->Frames(3);
  const auto brainBefore = SceneLevels(Path(BodyPathType::Brain));
  const auto lungBefore = SceneLevels(Path(BodyPathType::Lungs1));
  ASSERT_EQ(Heart().veinNeedFixs.size(), 3u);

  Restart();
  harness->Frames(3);
  EXPECT_EQ(SceneLevels(Path(BodyPathType::Brain)), brainBefore);
  EXPECT_EQ(SceneLevels(Path(BodyPathType::Lungs1)), lungBefore);
  ASSERT_EQ(Heart().veinNeedFixs.size(), 3u);  // one per vein, laid once
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(Heart().veinNeedFixs[i].bodyType, BodyPathType::Lungs1);
    EXPECT_EQ(Heart().veinNeedFixs[i].index, static_cast<int>(i));
  }
  EXPECT_TRUE(Heart().IsBeating());
}

// A vein that is paid for but not yet drawn exists just as the raised vein level and the onAddVein
// flag. Both must survive the restart, and the start-up must reopen drawing and the holes and hold
// back the blood.
TEST_F(VeinNetwork, AVeinWaitingToBeDrawnResumesAfterARestartWithoutAFurtherCharge) {
  Save().LevelUpVeinLevel();
  Save().OnAddVeinMode();
  // The coin is compared as text, so even a small charge on loading that shows in the printed
  // value is caught.
  const std::string coinBefore = Save().bloodCoin.ToString();
  Restart();
  EXPECT_EQ(Save().bloodCoin.ToString(), coinBefore);
  EXPECT_EQ(Save().levelVeinSave, 1);
  EXPECT_TRUE(Save().onAddVein);
  EXPECT_TRUE(harness->Game().drawLineManager->ableDrawLine);
  EXPECT_TRUE(Path(BodyPathType::Brain).ableVeinHole);
  EXPECT_TRUE(Heart().onStopBlood);

  // Drawing from the heart to the organ uses up the waiting vein. The vein level stays at 1, as it
  // was raised at the purchase and must not rise a second time.
  ASSERT_TRUE(harness->Drag("Heart", "Brain", 12));
  harness->Frames(2);
  EXPECT_EQ(ActiveVeins(BodyPathType::Brain), 1);
  EXPECT_FALSE(Save().onAddVein);
  EXPECT_EQ(Save().levelVeinSave, 1);
}

}  // namespace
}  // namespace game
