// The virus tapping game as the player plays it: waves out of the holes, taps while a virus is
// up or still rising, good cells that cost a point, the progress in per cent, and the win.
#include <gtest/gtest.h>

#include <set>

#include "RepairGameFixture.h"
#include "engine/core/Node.h"
#include "engine/spatial/Collider.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/repair/MouseVirus.h"
#include "game/repair/PanelGameMouseVirus.h"

namespace game {
namespace {

class TappingGame : public RepairGameTest {
 protected:
  void SetUp() override {
    RepairGameTest::SetUp();
    BreakBrain();
    Enter(kTapping);  // the match starts now, behind the fade
    panel = harness->UI().GetPanelComponent<PanelGameMouseVirus>(UIPanelType::PanelGameMouseVirus);
    Tapping().goodCellPercent = 0;
  }

  // Viruses out of the pool: rising, up or sinking.
  std::vector<MouseVirus*> Out() {
    std::vector<MouseVirus*> out;
    for (MouseVirus* v : Tapping().mouseVirus)
      if (!v->free) out.push_back(v);
    return out;
  }

  // Frees every hole, calls one virus into one and taps it (a player's press on it).
  MouseVirus& CallAndTap(VirusType kind = VirusType::Bad) {
    for (MouseVirus* v : Tapping().mouseVirus) v->DelayDead();
    Tapping().OnCallVirus();
    MouseVirus* v = Out().back();
    v->virusType = kind;
    v->OnPointerDown();
    return *v;
  }

  PanelGameMouseVirus* panel = nullptr;
};

TEST_F(TappingGame, TheFirstWaveComesThreeSecondsInWithTwoVirusesOneOrTwoOnceAPointIsScored) {
  harness->Advance(2.9f);
  EXPECT_TRUE(Out().empty());
  harness->Advance(0.15f);
  EXPECT_EQ(Out().size(), 2u);

  Tapping().AddPoint();
  std::set<size_t> waveSizes;
  for (int wave = 0; wave < 30; ++wave) {
    for (MouseVirus* v : Tapping().mouseVirus) v->DelayDead();  // every hole free again
    const size_t before = Out().size();
    Tapping().OnCallViruss();
    waveSizes.insert(Out().size() - before);
  }
  EXPECT_EQ(waveSizes, (std::set<size_t>{1, 2}));
  // Each later wave comes 2 to 4 s after the one before.
  EXPECT_GE(Tapping().showCooldown, 2.0f);
  EXPECT_LE(Tapping().showCooldown, 4.0f);
}

TEST_F(TappingGame, EachTapShowsTwentyPerCentMore) {
  harness->Advance(1.5f);  // the fade has cleared
  EXPECT_EQ(panel->processTxt->text, "0%");
  for (int tap = 1; tap <= 4; ++tap) {
    SCOPED_TRACE(tap);
    CallAndTap();
    EXPECT_EQ(panel->processTxt->text, std::to_string(tap * 20) + "%");
    EXPECT_FLOAT_EQ(panel->process->fillAmount, 0.2f * static_cast<float>(tap));
    EXPECT_EQ(Tapping().GetVirussRemain(), 5 - tap);
    harness->Advance(0.6f);
  }
}

TEST_F(TappingGame, AVirusLeftAloneSinksAfterItsTimeUpAndItsHoleFreesHalfASecondLater) {
  Tapping().OnCallVirus();
  MouseVirus& v = *Out().front();
  VirusNest& nest = *v.virusNest;
  EXPECT_FALSE(nest.empty);
  EXPECT_TRUE(v.tutorial->ActiveSelf());  // no point yet: the hand points at it
  harness->Advance(MouseVirus::kMoveSeconds + 0.05f);
  EXPECT_TRUE(v.busy);
  harness->Advance(v.showTime);
  EXPECT_FALSE(v.busy);  // sinking
  EXPECT_FALSE(v.collider->enabled());
  EXPECT_FALSE(v.tutorial->ActiveSelf());
  EXPECT_FALSE(nest.empty);
  harness->Advance(MouseVirus::kMoveSeconds + 0.05f);
  EXPECT_TRUE(v.free);
  EXPECT_TRUE(nest.empty);
  EXPECT_EQ(Tapping().currentPoint, 0);
}

TEST_F(TappingGame, ATapWhileTheVirusIsStillRisingScoresAndHidesItAtOnce) {
  harness->Advance(1.5f);
  Tapping().OnCallVirus();
  MouseVirus& v = *Out().front();
  harness->Advance(MouseVirus::kMoveSeconds * 0.4f);
  ASSERT_FALSE(v.busy);
  // Through the camera, as a finger would.
  glm::vec2 at;
  ASSERT_TRUE(harness->ScreenPoint("virusBad", at));
  harness->Tap("virusBad");
  EXPECT_EQ(Tapping().currentPoint, 1);
  EXPECT_FALSE(v.virusModel[0]->ActiveSelf());
  harness->Advance(MouseVirus::kMoveSeconds + 0.05f);
  EXPECT_TRUE(v.free);
}

TEST_F(TappingGame, AGoodCellCostsAPointNeverBelowZeroWithABuzzAndTheAlert) {
  struct Case {
    int pointsBefore;
    int pointsAfter;
  };
  for (const Case c : {Case{0, 0}, Case{2, 1}}) {
    SCOPED_TRACE(c.pointsBefore);
    Tapping().currentPoint = c.pointsBefore;
    const size_t buzzes = harness->Haptics().patterns.size();
    CallAndTap(VirusType::Good);
    EXPECT_EQ(Tapping().currentPoint, c.pointsAfter);
    EXPECT_EQ(harness->Haptics().patterns.size(), buzzes + 1);
    EXPECT_TRUE(panel->alertTrs->ActiveSelf());
    harness->Advance(PanelGameMouseVirus::kAlertSeconds + 0.1f);
    EXPECT_FALSE(panel->alertTrs->ActiveSelf());
  }
}

TEST_F(TappingGame, GoodCellsComeUpAsOftenAsTheSceneSays) {
  struct Case {
    int percent;
    int least, most;  // good cells of 200 calls
  };
  for (const Case c : {Case{0, 0, 0}, Case{20, 20, 60}, Case{100, 200, 200}}) {
    SCOPED_TRACE(c.percent);
    Tapping().goodCellPercent = c.percent;
    int good = 0;
    for (int i = 0; i < 200; ++i) {
      for (MouseVirus* v : Tapping().mouseVirus) v->DelayDead();
      Tapping().OnCallVirus();
      good += Out().back()->virusType == VirusType::Good ? 1 : 0;
    }
    EXPECT_GE(good, c.least);
    EXPECT_LE(good, c.most);
  }
}

TEST_F(TappingGame, TheFifthPointRepairsThePathBackInTheMainModeWithoutTheNoVirusOffer) {
  harness->Advance(1.5f);
  for (int i = 0; i < 5; ++i) CallAndTap();
  EXPECT_TRUE(Tapping().complete);
  EXPECT_TRUE(panel->objWin->ActiveSelf());
  Tapping().AddPoint();  // ignored after the win
  EXPECT_EQ(Tapping().currentPoint, 5);
  EXPECT_TRUE(Shown(UIPanelType::PanelSwitchMode));
  harness->Advance(PanelSwitchMode::kCoverSeconds + 0.1f);
  EXPECT_FALSE(Save().IsOnVeinNeedFix());
  EXPECT_TRUE(Heart().veinNeedFixs.empty());
  EXPECT_EQ(harness->Game().GetPlayMode(), PlayMode::VeinConnector);
  EXPECT_FALSE(Shown(UIPanelType::PanelGameMouseVirus));
  EXPECT_FALSE(Tapping().content->ActiveSelf());
  EXPECT_FALSE(NoVirusOffered());
  // No more waves once won.
  const size_t out = Out().size();
  harness->Advance(5.0f);
  EXPECT_LE(Out().size(), out);
}

}  // namespace
}  // namespace game
