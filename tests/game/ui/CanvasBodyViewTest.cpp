#include <gtest/gtest.h>

#include "game/ui/CanvasBodyView.h"

namespace game {
namespace {

struct OverlayCase {
  const char* name;
  CanvasBodyInputs in;
  bool bar, lock, unlock, addToDry, progress;
};

CanvasBodyInputs Organ(bool next, int level, bool owned, bool dried, bool drying, float fill = 0.0f) {
  CanvasBodyInputs in;
  in.levelRequire = 9;
  in.isNextPath = next;
  in.playerLevel = level;
  in.owned = owned;
  in.dried = dried;
  in.drying = drying;
  in.currentFill = fill;
  return in;
}

class CanvasBodyViewTest : public ::testing::TestWithParam<OverlayCase> {};

TEST_P(CanvasBodyViewTest, ShowsOneStepOfTheUnlockFlow) {
  const OverlayCase& c = GetParam();
  const CanvasBodyView v = ComputeCanvasBodyView(c.in);
  EXPECT_EQ(v.showProgressBar, c.bar);
  EXPECT_EQ(v.showLock, c.lock);
  EXPECT_EQ(v.showUnlock, c.unlock);
  EXPECT_EQ(v.showAddToDry, c.addToDry);
  EXPECT_EQ(v.showProgress, c.progress);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CanvasBodyViewTest,
    ::testing::Values(
        OverlayCase{"NotNextShowsNothingEvenWhenDried", Organ(false, 50, false, true, false), false, false, false, false, false},
        OverlayCase{"NotNextShowsNothingWhileDrying", Organ(false, 50, false, false, true), false, false, false, false, false},
        OverlayCase{"BelowTheLevelShowsTheLock", Organ(true, 8, false, false, false), false, true, false, false, false},
        OverlayCase{"AtTheLevelOffersTheDryer", Organ(true, 9, false, false, false), false, false, false, true, false},
        OverlayCase{"DryingShowsProgress", Organ(true, 12, false, false, true), false, false, false, false, true},
        OverlayCase{"DriedOffersUnlock", Organ(true, 12, false, true, false), false, false, true, false, false},
        OverlayCase{"OwnedShowsOnlyTheFillingBar", Organ(true, 12, true, true, false, 0.4f), true, false, false, false, false},
        OverlayCase{"OwnedAndFullShowsNothing", Organ(true, 12, true, true, false, 1.0f), false, false, false, false, false},
        OverlayCase{"OwnedEarlierPathStillFills", Organ(false, 12, true, false, false, 0.99f), true, false, false, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CanvasBodyView, PathWithoutUnlockLevelOnlyEverShowsItsBar) {
  CanvasBodyInputs brain;
  brain.levelRequire = 0;
  brain.isNextPath = true;
  brain.owned = true;
  brain.currentFill = 0.5f;
  const CanvasBodyView v = ComputeCanvasBodyView(brain);
  EXPECT_TRUE(v.showProgressBar);
  EXPECT_FALSE(v.showLock || v.showUnlock || v.showAddToDry || v.showProgress);
}

}  // namespace
}  // namespace game
