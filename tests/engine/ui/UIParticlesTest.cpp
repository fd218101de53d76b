#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIParticles.h"

namespace engine {
namespace {

class Effects : public ::testing::Test {
 protected:
  Effects() {
    Node& canvas = world.CreateNode("Canvas");
    canvas.AddComponent<Canvas>();
    Node& counter = canvas.CreateChild("coinCounter");
    target = &counter.AddComponent<RectTransform>();
    target->anchorMin = target->anchorMax = target->pivot = {0, 1};
    target->sizeDelta = {100, 100};  // centre at (50, 50)
    fx = &canvas.CreateChild("effectCoin").AddComponent<UIParticles>();
    fx->count = 8;
    fx->onFirstArrival = [this] { ++first; };
    fx->onLastArrival = [this] { ++last; };
    world.Frame(0.016f);
  }
  void Run(float seconds) {
    for (float t = 0; t < seconds; t += 0.02f) world.Frame(0.02f);
  }
  World world;
  RectTransform* target;
  UIParticles* fx;
  int first = 0, last = 0;
};

TEST_F(Effects, ParticlesFlyToTheTargetReportingFirstAndLastArrival) {
  fx->SetTarget(target);
  fx->Play({540, 1500});
  EXPECT_EQ(fx->AliveCount(), 8);
  Run(fx->burstTime + 0.05f);
  EXPECT_EQ(first, 0);
  Run(fx->flyTime);  // the first flyer (smallest delay) has landed, some are still on the way
  EXPECT_EQ(first, 1);
  Run(fx->stagger + 0.2f);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(last, 1);
  EXPECT_EQ(fx->ArrivedCount(), 8);
  EXPECT_FALSE(fx->IsPlaying());
}

TEST_F(Effects, AMovingTargetIsFollowed) {
  fx->SetTarget(target);
  fx->Play({540, 1500});
  Run(fx->burstTime + fx->stagger + fx->flyTime * 0.8f);
  target->anchoredPosition = {500, -500};  // the counter moved; centre now (550, 550)
  Run(0.02f);
  for (glm::vec2 p : fx->Positions()) EXPECT_LT(glm::distance(p, glm::vec2(550, 550)), glm::distance(p, glm::vec2(50, 50)));
}

TEST_F(Effects, StopDropsParticlesWithoutArrivals) {
  fx->SetTarget(glm::vec2{100, 100});
  fx->Play({540, 960});
  fx->Stop();
  Run(2.0f);
  EXPECT_EQ(first + last, 0);
  // Replaying after an interrupted run reports again.
  fx->Play({540, 960});
  Run(2.0f);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(last, 1);
}

}  // namespace
}  // namespace engine
