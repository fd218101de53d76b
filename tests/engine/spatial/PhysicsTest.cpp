#include <stdexcept>

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/spatial/Collider.h"
#include "engine/spatial/Layers.h"
#include "engine/spatial/Physics.h"

namespace engine {
namespace {

class PhysicsScene : public ::testing::Test {
 protected:
  template <class C, class... A>
  C& Add(const char* name, glm::vec3 at, int layer, A... args) {
    Node& n = world.CreateNode(name);
    n.localPosition = at;
    n.layer = layer;
    return n.AddComponent<C>(args...);
  }
  Ray Down(glm::vec2 xy) const { return Ray{{xy.x, xy.y, -10.0f}, {0, 0, 1}}; }
  World world;
};

TEST_F(PhysicsScene, NearestHitComesFirst) {
  auto& far = Add<CircleCollider>("Far", {0, 0, 5}, 0, 1.0f);
  auto& nearer = Add<SphereCollider>("Near", {0, 0, 0}, 0, 1.0f);
  auto hit = Physics::Raycast(world, Down({0, 0}));
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, &nearer);
  EXPECT_EQ(hit->node, &nearer.node());
  EXPECT_NEAR(hit->distance, 9.0f, 1e-4f);
  EXPECT_NEAR(hit->point.z, -1.0f, 1e-4f);
  auto all = Physics::RaycastAll(world, Down({0, 0}));
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].collider, &nearer);
  EXPECT_EQ(all[1].collider, &far);
  EXPECT_NEAR(all[1].distance, 15.0f, 1e-4f);
}

TEST_F(PhysicsScene, LayerMaskAndMaximumDistanceFilter) {
  Layers::Reset();
  Layers::Define(10, "Body");
  auto& organ = Add<CircleCollider>("Organ", {0, 0, 0}, 10, 1.0f);
  auto& front = Add<CircleCollider>("Front", {0, 0, -2}, 0, 1.0f);
  uint32_t body = LayerMask::GetMask({"Body"});
  EXPECT_EQ(body, 1u << 10);
  auto hit = Physics::Raycast(world, Down({0, 0}), 100.0f, body);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, &organ);  // the nearer one is on another layer
  EXPECT_EQ(Physics::Raycast(world, Down({0, 0}))->collider, &front);
  EXPECT_FALSE(Physics::Raycast(world, Down({0, 0}), 9.5f, body));  // organ is 10 away
  EXPECT_TRUE(Physics::Raycast(world, Down({0, 0}), 10.0f, body));
  EXPECT_FALSE(Physics::Raycast(world, Down({0, 0}), -1.0f));
  Layers::Reset();
}

TEST_F(PhysicsScene, IgnoreRaycastLayerIsSkippedByDefault) {
  auto& c = Add<CircleCollider>("Hidden", {0, 0, 0}, 2, 1.0f);
  EXPECT_FALSE(Physics::Raycast(world, Down({0, 0})));
  EXPECT_EQ(Physics::Raycast(world, Down({0, 0}), Physics::kInfinity, LayerMask::kEverything)->collider, &c);
}

TEST_F(PhysicsScene, DisabledCollidersAndInactiveNodesAreNotHit) {
  auto& a = Add<CircleCollider>("A", {0, 0, 0}, 0, 1.0f);
  a.SetEnabled(false);
  EXPECT_FALSE(Physics::Raycast(world, Down({0, 0})));
  a.SetEnabled(true);
  a.node().SetActive(false);
  EXPECT_FALSE(Physics::Raycast(world, Down({0, 0})));
  EXPECT_EQ(Physics::OverlapPoint(world, {0, 0}), nullptr);
}

TEST_F(PhysicsScene, ShapesFollowTheirNodeTransform) {
  auto& box = Add<BoxCollider>("Box", {5, 0, 0}, 0, glm::vec3(4, 1, 1));
  box.node().localEulerAngles = {0, 0, 90};  // now tall, not wide
  EXPECT_TRUE(Physics::Raycast(world, Down({5, 1.8f})));
  EXPECT_FALSE(Physics::Raycast(world, Down({6.8f, 0})));
  auto& ball = Add<SphereCollider>("Ball", {-5, 0, 0}, 0, 1.0f);
  ball.node().localScale = {3, 1, 1};  // the largest axis sets the radius
  EXPECT_NEAR(ball.WorldRadius(), 3.0f, 1e-5f);
  EXPECT_TRUE(Physics::Raycast(world, Down({-5, 2.5f})));
  auto& disc = Add<CircleCollider>("Disc", {0, 5, 0}, 0, 1.0f);
  disc.center = {0.5f, 0, 0};
  disc.node().localScale = {2, 2, 1};
  EXPECT_TRUE(Physics::Raycast(world, Down({2.9f, 5})));
  EXPECT_FALSE(Physics::Raycast(world, Down({-1.2f, 5})));
}

TEST_F(PhysicsScene, RayStartingInsideASolidDoesNotHitIt) {
  Add<SphereCollider>("Around", {0, 0, -10}, 0, 3.0f);
  Add<BoxCollider>("Box", {0, 0, -10}, 0, glm::vec3(2));
  EXPECT_FALSE(Physics::Raycast(world, Down({0, 0})));
}

TEST_F(PhysicsScene, FlatShapesOnOnePlaneTieToTheLaterOne) {
  auto& body = Add<BoxCollider>("Body", {0, 0, 0}, 0, glm::vec3(10, 10, 0));
  auto& organ = Add<CircleCollider>("Organ", {0, 0, 0}, 0, 1.0f);
  EXPECT_EQ(Physics::Raycast(world, Down({0, 0}))->collider, &organ);
  EXPECT_EQ(Physics::Raycast(world, Down({3, 3}))->collider, &body);
  EXPECT_EQ(Physics::OverlapPoint(world, {0, 0}), &organ);
  EXPECT_EQ(Physics::OverlapPointAll(world, {0.5f, 0}).size(), 2u);
}

TEST(Layers, DefineRejectsBadInput) {
  Layers::Reset();
  EXPECT_THROW(Layers::Define(32, "X"), std::invalid_argument);
  EXPECT_THROW(Layers::Define(-1, "X"), std::invalid_argument);
  EXPECT_THROW(Layers::Define(8, ""), std::invalid_argument);
  EXPECT_THROW(Layers::Define(8, "Default"), std::invalid_argument);  // already layer 0
  EXPECT_NO_THROW(Layers::Define(0, "Default"));
  Layers::Define(9, "Heart");
  EXPECT_EQ(Layers::NameToLayer("Heart"), 9);
  EXPECT_EQ(Layers::LayerToName(9), "Heart");
  EXPECT_EQ(LayerMask::GetMask({"Heart", "Nope", "UI"}), (1u << 9) | (1u << 5));
  Layers::Reset();
  EXPECT_EQ(Layers::NameToLayer("Heart"), -1);
}

}  // namespace
}  // namespace engine
