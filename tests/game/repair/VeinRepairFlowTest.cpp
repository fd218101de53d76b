// A broken path in play: its markers crawl, one repair button follows the first of them, the
// pointing hand comes once per player, and the button leads behind the fade into a mini-game.
#include <gtest/gtest.h>

#include <algorithm>

#include "RepairGameFixture.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "game/flow/GameManager.h"
#include "game/repair/PanelSwitchMode.h"
#include "game/repair/PanelVeinNeedFix.h"
#include "game/repair/VeinNeedFix.h"
#include "game/ui/UIManager.h"
#include "game/ui/Widgets.h"

namespace game {
namespace {

class VeinRepairFlow : public RepairGameTest {
 protected:
  PanelVeinNeedFix* Panel() {
    engine::Node* n = harness->UI().listPanel.count(UIPanelType::PanelVeinNeedFix) > 0
                          ? harness->UI().listPanel[UIPanelType::PanelVeinNeedFix]
                          : nullptr;
    return n != nullptr ? n->GetComponent<PanelVeinNeedFix>() : nullptr;
  }

  std::vector<ButtonVeinNeedFix*> ShownButtons() {
    std::vector<ButtonVeinNeedFix*> shown;
    if (PanelVeinNeedFix* p = Panel())
      for (ButtonVeinNeedFix* b : p->buttonVeinNeedFixes)
        if (b->node().ActiveInHierarchy()) shown.push_back(b);
    return shown;
  }

  VeinNeedFix* Marker(size_t i) { return Heart().veinNeedFixs.at(i).node->GetComponent<VeinNeedFix>(); }
};

TEST_F(VeinRepairFlow, APathWithThreeVeinsGetsThreeMarkersAndOneButtonBesideTheFirst) {
  BreakBrain(3);
  ASSERT_EQ(Heart().veinNeedFixs.size(), 3u);
  const auto buttons = ShownButtons();
  ASSERT_EQ(buttons.size(), 1u);
  EXPECT_EQ(buttons[0]->target, Marker(0));
  EXPECT_EQ(buttons[0]->bodyType, BodyPathType::Brain);
  // It stands on screen at its offset from the marker it follows, and goes along as it crawls.
  const glm::vec2 at =
      ui::WorldToCanvas(harness->World(), Marker(0)->node().Position() + buttons[0]->vectorOffSet);
  EXPECT_NEAR(buttons[0]->pointSpawn.x, at.x, 2.0f);
  EXPECT_NEAR(buttons[0]->pointSpawn.y, at.y, 2.0f);
  const glm::vec2 before = buttons[0]->pointSpawn;
  harness->Advance(1.0f);
  EXPECT_NE(buttons[0]->pointSpawn, before);
}

TEST_F(VeinRepairFlow, MarkersCrawlBetweenTheirTwoTimePositionsForEver) {
  BreakBrain(1);
  VeinNeedFix* m = Marker(0);
  m->minTime = 0.2f;
  m->maxTime = 0.8f;
  m->speed = 0.5f;
  m->timeOnSpline = 0.2f;
  float lo = 1.0f, hi = 0.0f;
  int turns = 0;
  bool wasMinus = m->onMinus;
  const float step = m->speed * harness->FrameTime();
  for (int f = 0; f < 60 * 12; ++f) {
    harness->Frames(1);
    lo = std::min(lo, m->timeOnSpline);
    hi = std::max(hi, m->timeOnSpline);
    if (m->onMinus != wasMinus) ++turns;
    wasMinus = m->onMinus;
  }
  EXPECT_NEAR(lo, 0.2f, step * 1.5f);
  EXPECT_NEAR(hi, 0.8f, step * 1.5f);
  EXPECT_GE(turns, 8);  // 12 s at 0.5 per second over a 0.6 stretch: about ten turns
}

TEST_F(VeinRepairFlow, TheHandShowsOnTheFirstButtonEverAndNeverAgainAlsoAfterARestart) {
  BreakBrain(2);
  ASSERT_EQ(ShownButtons().size(), 1u);
  EXPECT_TRUE(ShownButtons()[0]->objHandTutorial->ActiveSelf());
  EXPECT_TRUE(Save().showTutorialFixVein);

  Save().RemoveVeinFix(BodyPathType::Brain);
  harness->Frames(2);
  EXPECT_TRUE(ShownButtons().empty());  // its marker is gone, so it hides
  Save().AddVeinFix(BodyPathType::Brain);
  Heart().InitVeins();
  harness->Advance(0.3f);
  ASSERT_EQ(ShownButtons().size(), 1u);
  EXPECT_FALSE(ShownButtons()[0]->objHandTutorial->ActiveSelf());

  Restart();
  harness->Advance(0.5f);
  ASSERT_EQ(ShownButtons().size(), 1u);
  EXPECT_FALSE(ShownButtons()[0]->objHandTutorial->ActiveSelf());
}

TEST_F(VeinRepairFlow, OutsideTheMainModeNoButtonIsAddedUntilItComesBack) {
  for (int i = 0; i < 2; ++i) AddVein(BodyPathType::Brain);
  harness->Game().SwitchMode(PlayMode::OrganDryer);
  harness->Frames(2);
  Save().AddVeinFix(BodyPathType::Brain);
  Heart().InitVeins();
  harness->Advance(0.3f);
  EXPECT_TRUE(ShownButtons().empty());
  harness->Game().SwitchMode(PlayMode::VeinConnector);
  harness->Frames(2);
  EXPECT_TRUE(harness->UI().IsPanelShown(UIPanelType::PanelVeinNeedFix));
  ASSERT_EQ(ShownButtons().size(), 1u);
  EXPECT_EQ(ShownButtons()[0]->target, Marker(0));
  // Leaving and coming back again adds no second one.
  harness->Game().SwitchMode(PlayMode::OrganDryer);
  harness->Frames(2);
  harness->Game().SwitchMode(PlayMode::VeinConnector);
  harness->Frames(2);
  EXPECT_EQ(ShownButtons().size(), 1u);
}

TEST_F(VeinRepairFlow, PressingTheButtonChoosesThePathThenFadesIntoAMiniGame) {
  BreakBrain(2);
  ASSERT_EQ(ShownButtons().size(), 1u);
  ButtonVeinNeedFix* button = ShownButtons()[0];
  ASSERT_TRUE(harness->Tap("btnActiveVein"));
  EXPECT_EQ(harness->Game().currentBodyType, BodyPathType::Brain);
  EXPECT_EQ(harness->Game().GetPlayMode(), PlayMode::MiniGameShooting);
  EXPECT_FALSE(button->node().ActiveSelf());
  EXPECT_EQ(button->target, nullptr);
  EXPECT_FALSE(button->objHandTutorial->ActiveSelf());
  EXPECT_EQ(Heart().veinNeedFixs.size(), 2u);  // the markers stay until the repair
  // The fade covers the screen first; the game starts behind it.
  EXPECT_TRUE(harness->UI().IsPanelShown(UIPanelType::PanelSwitchMode));
  harness->Advance(PanelSwitchMode::kCoverSeconds + PanelSwitchMode::kClearSeconds + 0.2f);
  EXPECT_FALSE(harness->UI().IsPanelShown(UIPanelType::PanelSwitchMode));
}

}  // namespace
}  // namespace game
