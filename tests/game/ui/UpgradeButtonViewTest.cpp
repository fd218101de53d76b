#include <gtest/gtest.h>

#include "game/ui/UIUpgradeButton.h"

namespace game {
namespace {

using T = BodyUpgradeType;

struct ViewCase {
  const char* name;
  UpgradeButtonInputs in;
  bool interactable;
  bool showAds;
  bool showMax;
  const char* levelAdd;
  const char* priceText;
};

UpgradeButtonInputs In(T type, int level, float price, bool enough, bool ads) {
  UpgradeButtonInputs in;
  in.type = type;
  in.level = level;
  in.levelMax = 50;
  in.price = price;
  in.enoughCoin = enough;
  in.ableAds = ads;
  in.canAddVein = true;
  in.canMerge = true;
  return in;
}

UpgradeButtonInputs With(UpgradeButtonInputs in, bool canAddVein, bool canMerge, bool fix) {
  in.canAddVein = canAddVein;
  in.canMerge = canMerge;
  in.veinNeedFix = fix;
  return in;
}

class UpgradeButtonViewTest : public ::testing::TestWithParam<ViewCase> {};

TEST_P(UpgradeButtonViewTest, ShowsTheStateTheSaveCallsFor) {
  const ViewCase& c = GetParam();
  const UpgradeButtonView v = ComputeUpgradeButtonView(c.in);
  EXPECT_EQ(v.interactable, c.interactable);
  EXPECT_EQ(v.showAds, c.showAds);
  EXPECT_EQ(v.showMax, c.showMax);
  EXPECT_EQ(v.levelAddText, c.levelAdd);
  EXPECT_EQ(v.priceText, c.priceText);
  EXPECT_FALSE(v.maxMode);
  EXPECT_EQ(v.levelText, "LEVEL " + std::to_string(c.in.level));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UpgradeButtonViewTest,
    ::testing::Values(
        ViewCase{"FreeFirstBlood", In(T::Blood, 0, 0.0f, true, false), true, false, false, "", "Free"},
        ViewCase{"AffordableBlood", In(T::Blood, 3, 250.0f, true, true), true, false, false, "", "250"},
        ViewCase{"BloodVideoTwoLevels", In(T::Blood, 48, 9000.0f, false, true), false, true, false, "+2", "9a"},
        ViewCase{"BloodVideoOneLevelBelowTop", In(T::Blood, 49, 9000.0f, false, true), false, true, false, "+1", "9a"},
        ViewCase{"ProfitVideoTwoLevels", In(T::Profit, 10, 1500.0f, false, true), false, true, false, "+2", "1.5a"},
        ViewCase{"ProfitVideoOneLevelBelowTop", In(T::Profit, 49, 1500.0f, false, true), false, true, false, "+1", "1.5a"},
        ViewCase{"NoVideoOutsideTheWindow", In(T::Profit, 10, 1500.0f, false, false), false, false, false, "", "1.5a"},
        ViewCase{"VeinFullSlot", With(In(T::Vein, 5, 700.0f, true, true), false, true, false), false, false, false, "", "Full Slot"},
        ViewCase{"VeinFreeEvenWhenFull", With(In(T::Vein, 0, 0.0f, true, true), false, true, false), false, false, false, "", "Free"},
        ViewCase{"VeinVideoPlusOne", In(T::Vein, 5, 700.0f, false, true), false, true, false, "+1", "700"},
        ViewCase{"MergeNothingToMergeShowsMax", With(In(T::Merge, 2, 100.0f, true, true), true, false, false), false, false, true, "", "100"},
        ViewCase{"MergeBrokenVeinShowsMax", With(In(T::Merge, 2, 100.0f, true, true), true, true, true), false, false, true, "", "100"},
        ViewCase{"MergePossibleHidesMax", In(T::Merge, 2, 100.0f, true, true), true, false, false, "", "100"},
        ViewCase{"MergeTooPoorOffersVideo", In(T::Merge, 2, 100.0f, false, true), false, true, false, "+1", "100"},
        ViewCase{"MergeBrokenVeinNoVideo", With(In(T::Merge, 2, 100.0f, false, true), true, true, true), false, false, false, "", "100"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(UpgradeButtonView, AtTheTopLevelOnlyTheMaxBadgeShows) {
  for (T type : {T::Vein, T::Blood, T::Profit, T::Merge}) {
    UpgradeButtonInputs in = In(type, 50, 10.0f, true, true);
    const UpgradeButtonView v = ComputeUpgradeButtonView(in);
    EXPECT_TRUE(v.maxMode) << EnumName(type);
    EXPECT_TRUE(v.showMax);
    EXPECT_FALSE(v.interactable);
    EXPECT_FALSE(v.showAds);
    EXPECT_EQ(v.levelText, "LEVEL 50");
  }
}

TEST(UpgradeButtonView, PlacementsAreTheVideoRewardNames) {
  EXPECT_EQ(VideoPlacementOf(T::Vein), "UpdateVein");
  EXPECT_EQ(VideoPlacementOf(T::Blood), "UpdateBlood");
  EXPECT_EQ(VideoPlacementOf(T::Profit), "UpdateInCome");
  EXPECT_EQ(VideoPlacementOf(T::Merge), "UpdateMerge");
}

}  // namespace
}  // namespace game
