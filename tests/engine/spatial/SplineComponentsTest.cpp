#include <cmath>
#include <limits>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "engine/core/Prefabs.h"
#include "engine/core/World.h"
#include "engine/spatial/SplineAnimate.h"
#include "engine/spatial/SplineContainer.h"
#include "engine/spatial/SplineFollower.h"
#include "engine/spatial/SplineInstantiate.h"

namespace engine {
namespace {

class SplineScene : public ::testing::Test {
 protected:
  SplineScene() {
    Node& curve = world.CreateNode("Vein");
    container = &curve.AddComponent<SplineContainer>(Spline({{0, 0, 0}, {10, 0, 0}}));
  }
  // Frames of 0.1 s.
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) world.Frame(0.1f);
  }
  World world;
  SplineContainer* container;
};

TEST_F(SplineScene, ContainerAnswersInWorldSpace) {
  container->node().localPosition = {0, 5, 0};
  container->node().localScale = {2, 2, 2};
  container->node().localEulerAngles = {0, 0, 90};
  EXPECT_NEAR(container->Length(), 20.0f, 1e-2f);
  glm::vec3 end = container->EvaluatePosition(1.0f);
  EXPECT_NEAR(end.x, 0.0f, 1e-3f);
  EXPECT_NEAR(end.y, 25.0f, 1e-3f);
  EXPECT_NEAR(container->EvaluateTangent(0.5f).y, 1.0f, 1e-4f);
  EXPECT_NEAR(container->LocalLength(), 10.0f, 1e-3f);
}

TEST_F(SplineScene, AnimateDurationIsLengthOverSpeed) {
  Node& drop = world.CreateNode("Drop");
  auto& anim = drop.AddComponent<SplineAnimate>();
  anim.container = container;
  anim.maxSpeed = 4.0f;
  EXPECT_FLOAT_EQ(anim.Duration(), 2.5f);
  anim.maxSpeed = 6.0f;  // the speed can change between passes (a faster drop to the brain)
  EXPECT_NEAR(anim.Duration(), 10.0f / 6.0f, 1e-5f);
  anim.maxSpeed = 0.0f;
  EXPECT_TRUE(std::isinf(anim.Duration()));
}

TEST_F(SplineScene, AnimateMovesAtSpeedAndCompletesOnce) {
  Node& drop = world.CreateNode("Drop");
  auto& anim = drop.AddComponent<SplineAnimate>();
  anim.container = container;
  anim.maxSpeed = 4.0f;
  int completed = 0;
  anim.onComplete = [&] { ++completed; };
  anim.Restart(true);
  Run(5);  // 0.5 s at 4 units/s
  EXPECT_NEAR(drop.Position().x, 2.0f, 1e-3f);
  EXPECT_NEAR(anim.NormalizedTime(), 0.2f, 1e-4f);
  Run(25);  // 3 s in: past the 2.5 s pass
  EXPECT_NEAR(drop.Position().x, 10.0f, 1e-4f);
  EXPECT_FALSE(anim.IsPlaying());
  EXPECT_EQ(completed, 1);
  Run(5);
  EXPECT_EQ(completed, 1);
  anim.Restart(true);
  EXPECT_NEAR(drop.Position().x, 0.0f, 1e-4f);
}

TEST_F(SplineScene, AnimatePauseAndTimeScale) {
  Node& drop = world.CreateNode("Drop");
  auto& anim = drop.AddComponent<SplineAnimate>();
  anim.container = container;
  anim.maxSpeed = 1.0f;
  anim.Restart(true);
  Run(10);
  EXPECT_NEAR(drop.Position().x, 1.0f, 1e-3f);
  anim.Pause();
  Run(10);
  EXPECT_NEAR(drop.Position().x, 1.0f, 1e-3f);
  anim.Play();
  world.time().timeScale = 0.0f;  // frozen game time holds the drop
  Run(10);
  EXPECT_NEAR(drop.Position().x, 1.0f, 1e-3f);
  world.time().timeScale = 2.0f;
  Run(10);
  EXPECT_NEAR(drop.Position().x, 3.0f, 1e-3f);
}

TEST_F(SplineScene, AnimateLoopKeepsTheRemainder) {
  Node& drop = world.CreateNode("Drop");
  auto& anim = drop.AddComponent<SplineAnimate>();
  anim.container = container;
  anim.maxSpeed = 10.0f;  // one pass per second
  anim.loopMode = SplineLoopMode::Loop;
  int passes = 0;
  anim.onComplete = [&] { ++passes; };
  anim.Restart(true);
  Run(13);
  EXPECT_EQ(passes, 1);
  EXPECT_TRUE(anim.IsPlaying());
  EXPECT_NEAR(drop.Position().x, 3.0f, 1e-2f);
}

TEST_F(SplineScene, AnimatePingPongComesBackFacingBack) {
  Node& marker = world.CreateNode("Marker");
  auto& anim = marker.AddComponent<SplineAnimate>();
  anim.container = container;
  anim.maxSpeed = 10.0f;
  anim.loopMode = SplineLoopMode::PingPong;
  anim.alignToTangent = true;
  anim.Restart(true);
  Run(13);  // one pass out, 0.3 s back
  EXPECT_NEAR(marker.Position().x, 7.0f, 1e-2f);
  EXPECT_NEAR(std::fabs(marker.localEulerAngles.z), 180.0f, 1e-3f);
  Run(10);  // back at the start and out again
  EXPECT_NEAR(marker.Position().x, 3.0f, 1e-2f);
  EXPECT_NEAR(marker.localEulerAngles.z, 0.0f, 1e-3f);
}

TEST_F(SplineScene, FollowerPlacesAndTurnsAlongTheCurve) {
  Node& bend = world.CreateNode("Bend");
  auto& c = bend.AddComponent<SplineContainer>(Spline({{0, 0, 0}, {0, 10, 0}}));
  Node& marker = world.CreateNode("Marker");
  auto& f = marker.AddComponent<SplineFollower>();
  f.alignToTangent = true;
  f.SetContainer(&c);
  f.SetTime(0.3f);
  EXPECT_NEAR(marker.Position().y, 3.0f, 1e-3f);
  EXPECT_NEAR(marker.localEulerAngles.z, 90.0f, 1e-3f);
  bend.localPosition.x = 5.0f;  // the curve moves; the marker follows at its next frame
  world.Frame(0.1f);
  EXPECT_NEAR(marker.Position().x, 5.0f, 1e-4f);
}

class InstantiateScene : public SplineScene {
 protected:
  InstantiateScene() {
    auto& n = world.CreateNode("Pieces");
    inst = &n.AddComponent<SplineInstantiate>();
    inst->container = container;
    InstantiableItem item;
    item.factory = [this](World& w, Node& parent) -> Node& { ++made; return w.CreateNode("Piece", &parent); };
    inst->itemsToInstantiate = {item};
  }
  SplineInstantiate* inst;
  int made = 0;
};

TEST_F(InstantiateScene, SpacingLaysEvenlyIncludingBothEnds) {
  inst->minSpacing = inst->maxSpacing = 2.5f;
  inst->minScaleOffset = glm::vec3(0.5f);
  inst->UpdateInstances();
  ASSERT_EQ(inst->Instances().size(), 5u);  // 0, 2.5, 5, 7.5, 10
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_NEAR(inst->Instances()[i]->Position().x, 2.5f * i, 1e-3f);
    EXPECT_EQ(inst->Instances()[i]->localScale, glm::vec3(0.5f));
    EXPECT_EQ(inst->Instances()[i]->parent(), &inst->node());
  }
}

TEST_F(InstantiateScene, CountModeAndRebuildReplaceTheCopies) {
  inst->method = InstantiateMethod::Count;
  inst->count = 3;
  inst->UpdateInstances();
  std::vector<Node*> first = inst->Instances();
  ASSERT_EQ(first.size(), 3u);
  EXPECT_NEAR(first[1]->Position().x, 5.0f, 1e-3f);
  inst->UpdateInstances();
  EXPECT_EQ(inst->Instances().size(), 3u);
  for (Node* old : first) EXPECT_TRUE(old->IsDestroying());
  world.Frame(0.1f);  // the old copies are freed, the new ones stay
  EXPECT_EQ(inst->node().ChildCount(), 3u);
  inst->Clear();
  world.Frame(0.1f);
  EXPECT_EQ(inst->node().ChildCount(), 0u);
  EXPECT_EQ(made, 6);
}

TEST_F(InstantiateScene, ProgressiveLayingFollowsTheFront) {
  inst->minSpacing = inst->maxSpacing = 1.0f;  // 11 copies
  inst->layDuration = 1.0f;
  inst->UpdateInstances();
  EXPECT_EQ(inst->Instances().size(), 1u);  // the start at once
  Run(5);
  EXPECT_EQ(inst->Instances().size(), 6u);  // up to t = 0.5
  EXPECT_TRUE(inst->IsLaying());
  Run(6);
  EXPECT_EQ(inst->Instances().size(), 11u);
  EXPECT_FALSE(inst->IsLaying());
}

TEST_F(InstantiateScene, DirtyRebuildsAtNextUpdateAndZeroSpacingIsBounded) {
  inst->minSpacing = inst->maxSpacing = 0.0f;  // would never end without a floor
  inst->SetDirty();
  world.Frame(0.1f);
  EXPECT_GT(inst->Instances().size(), 1u);
  EXPECT_LE(inst->Instances().size(), 4096u);
}

TEST_F(InstantiateScene, UnknownPrefabIsReportedAndSkipped) {
  InstantiableItem missing;
  missing.prefab = "Prefabs/NoSuchPiece";
  inst->itemsToInstantiate = {missing};
  inst->method = InstantiateMethod::Count;
  inst->count = 2;
  EXPECT_NO_THROW(inst->UpdateInstances());
  EXPECT_TRUE(inst->Instances().empty());
}

TEST_F(InstantiateScene, RandomChoicesRepeatForTheSameSeed) {
  InstantiableItem a, b;
  a.factory = [](World& w, Node& p) -> Node& { return w.CreateNode("A", &p); };
  b.factory = [](World& w, Node& p) -> Node& { return w.CreateNode("B", &p); };
  inst->itemsToInstantiate = {a, b};
  inst->minSpacing = 0.5f;
  inst->maxSpacing = 1.5f;
  inst->seed = 7;
  auto names = [&] {
    inst->UpdateInstances();
    std::string s;
    for (Node* n : inst->Instances()) s += n->name;
    return s;
  };
  std::string first = names();
  EXPECT_EQ(first, names());
  EXPECT_NE(first.find('A'), std::string::npos);
  EXPECT_NE(first.find('B'), std::string::npos);
}

}  // namespace
}  // namespace engine
