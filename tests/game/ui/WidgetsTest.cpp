// The small widgets and effects, each in a bare world with only what it needs.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/BloodEffect.h"
#include "game/ui/PoolingEffect.h"
#include "game/ui/ProgressBar.h"
#include "game/ui/UIFloating.h"
#include "game/ui/UIPanelAnimOpenAndClose.h"
#include "game/ui/Widgets.h"

namespace game {
namespace {

class WidgetWorld : public ::testing::Test {
 protected:
  void Run(float seconds) {
    for (float t = 0; t < seconds; t += 1.0f / 60.0f) world.Frame(1.0f / 60.0f);
  }
  engine::World world;
  engine::Node& canvas = ui::FindOrCreateMainCanvas(world);
};

TEST(FloatingClamp, BeyondTheRightAndTopEdgeEndsAtTheCornerReportingUp) {
  const FloatingClamp c = ClampToScreen({900, 1500}, {1080, 1920}, {200, 200});
  EXPECT_EQ(c.position, glm::vec2(440, 860));
  EXPECT_EQ(c.camControl, glm::vec2(0, 1));
  EXPECT_EQ(EdgeOf(c.position, {1080, 1920}, {200, 200}), glm::vec2(0, 1));
}

TEST(FloatingClamp, InsideTheScreenStaysAndReportsNoEdge) {
  const FloatingClamp c = ClampToScreen({-100, 300}, {1080, 1920}, {200, 200});
  EXPECT_EQ(c.position, glm::vec2(-100, 300));
  EXPECT_EQ(c.camControl, glm::vec2(0, 0));
  EXPECT_EQ(EdgeOf({-440, 0}, {1080, 1920}, {200, 200}), glm::vec2(-1, 0));  // at the limit counts
}

TEST_F(WidgetWorld, PoolHandsOutAHiddenInstanceOrMakesOneMore) {
  engine::Node& host = ui::Place(canvas, "pools", {0, 0, 100, 100});
  PoolingEffect& pools = host.AddComponent<PoolingEffect>();
  int made = 0;
  pools.particleClicks.templateFactory = [&made](engine::Node& parent) -> engine::Node& {
    ++made;
    return ui::Place(parent, "spark", {0, 0, 10, 10});
  };
  // Callers show what they take, so three takes make three instances.
  std::vector<engine::Node*> taken;
  for (int i = 0; i < 3; ++i) {
    taken.push_back(pools.GetClickEffect());
    EXPECT_FALSE(taken.back()->ActiveSelf());
    taken.back()->SetActive(true);
  }
  EXPECT_EQ(made, 3);
  engine::Node* b = taken[1];
  b->SetActive(false);
  EXPECT_EQ(pools.GetClickEffect(), b);
  b->SetActive(true);
  engine::Node* d = pools.GetClickEffect();
  EXPECT_EQ(made, 4);
  EXPECT_FALSE(d->ActiveSelf());
  // Flying effects are handed out visible.
  pools.effectCoins.templateFactory = [](engine::Node& parent) -> engine::Node& {
    return ui::Place(parent, "coin", {0, 0, 10, 10});
  };
  EXPECT_TRUE(pools.GetEffectCoin()->ActiveSelf());
}

TEST_F(WidgetWorld, BloodTextShowsWholeAmountsPlainAndOthersWithTwoDecimals) {
  engine::Node& n = ui::Place(canvas, "blood", {0, 0, 200, 80});
  BloodEffect& effect = n.AddComponent<BloodEffect>();
  effect.txtBloodAdded = &ui::Label(n, "text", {0, 0, 200, 80}, "", 40.0f);
  effect.AddBlood(5.0f, {540, 900});
  EXPECT_EQ(effect.txtBloodAdded->text, "+5");
  EXPECT_TRUE(n.ActiveSelf());
  Run(0.7f);
  EXPECT_FALSE(n.ActiveSelf());  // swelled, shrank away and hid itself: free for its pool
  effect.AddBlood(2.5f, {540, 900});
  EXPECT_EQ(effect.txtBloodAdded->text, "+2.50");
}

TEST_F(WidgetWorld, ProgressBarIgnoresNotANumberAndAnimatesWidth) {
  ProgressBar& bar = ui::MakeProgressBar(canvas, "bar", {0, 0, 400, 30}, ui::color::Blood);
  bar.isFillImage = false;  // the size form
  bar.rectFill->sizeDelta = {0, 30};
  bar.ChangeFill(std::nanf(""));
  Run(0.5f);
  EXPECT_EQ(bar.rectFill->sizeDelta, glm::vec2(0, 30));
  bar.ChangeFill(0.5f);
  Run(0.5f);
  EXPECT_FLOAT_EQ(bar.rectFill->sizeDelta.x, 200.0f);
  EXPECT_FLOAT_EQ(bar.rectFill->sizeDelta.y, 30.0f);
}

TEST_F(WidgetWorld, FillImageBarAnimatesItsAmountAndTakesTheGradientColour) {
  ProgressBar& bar = ui::MakeProgressBar(canvas, "bar", {0, 0, 400, 30}, ui::color::Blood);
  bar.changeColor = true;
  bar.gradient.keys = {{0.0f, engine::Color::Black()}, {1.0f, engine::Color::White()}};
  bar.ChangeFill(0.5f);
  EXPECT_FLOAT_EQ(bar.imgFill->color.r, 0.5f);  // the colour changes at once
  Run(0.5f);
  EXPECT_FLOAT_EQ(bar.imgFill->fillAmount, 0.5f);
}

TEST_F(WidgetWorld, PanelShownAgainSlidesToTheSameRestPosition) {
  engine::Node& panel = ui::Place(canvas, "panel", {0, 0, 1080, 1920});
  panel.SetActive(false);
  engine::Node& body = ui::Place(panel, "body", {0, -200, 600, 400});
  UIPanelAnimOpenAndClose& anim = panel.AddComponent<UIPanelAnimOpenAndClose>();
  anim.canvasGroup = &ui::Group(body);
  anim.trsWrapPanel = &body;
  body.GetComponent<engine::RectTransform>()->UpdateLayout();
  const glm::vec3 rest = body.Position();
  panel.SetActive(true);
  EXPECT_EQ(anim.moveTarget, rest);
  EXPECT_FLOAT_EQ(anim.canvasGroup->GetOpacity(), 0.0f);
  Run(1.0f);
  EXPECT_NEAR(body.Position().y, rest.y, 0.01f);
  EXPECT_FLOAT_EQ(anim.canvasGroup->GetOpacity(), 1.0f);
  panel.SetActive(false);
  // The layout moves the body; the second opening still ends where the first did.
  body.GetComponent<engine::RectTransform>()->anchoredPosition += glm::vec2(0, 300);
  panel.SetActive(true);
  Run(1.0f);
  EXPECT_NEAR(body.Position().y, rest.y, 0.01f);
}

TEST_F(WidgetWorld, CloseAnimationRunsItsActionAfterAQuarterSecond) {
  engine::Node& panel = ui::Place(canvas, "panel", {0, 0, 1080, 1920});
  UIPanelAnimOpenAndClose& anim = panel.AddComponent<UIPanelAnimOpenAndClose>();
  anim.canvasGroup = &ui::Group(panel);
  int done = 0;
  anim.OnClose([&done] { ++done; });
  Run(0.2f);
  EXPECT_EQ(done, 0);
  Run(0.1f);
  EXPECT_EQ(done, 1);
}

}  // namespace
}  // namespace game
