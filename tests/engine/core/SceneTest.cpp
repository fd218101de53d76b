#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/World.h"

namespace engine {
namespace {

struct Marker : Component {
  int value = 0;
  explicit Marker(int v = 0) : value(v) {}
};
struct Other : Component {};

// Remembers how many children its node had when it awoke: a prefab must be complete by then.
struct ChildCounter : Component {
  size_t childrenAtAwake = 99;
  void Awake() override { childrenAtAwake = node().ChildCount(); }
};

class SceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Prefabs::Register("UI/PanelVeinConnector", [](World&, Node& root) {
      root.AddComponent<ChildCounter>();
      root.CreateChild("btnBlood").AddComponent<Marker>(1);
      root.CreateChild("btnAddVein").AddComponent<Marker>(2);
    });
    Prefabs::Register("Test/Broken", [](World&, Node& root) {
      root.CreateChild("half").AddComponent<Marker>(3);
      throw std::runtime_error("asset missing");
    });
  }
  void TearDown() override {
    Prefabs::Unregister("UI/PanelVeinConnector");
    Prefabs::Unregister("Test/Broken");
  }
  World world;
};

TEST_F(SceneTest, FindByPathMatchesFullPathsAndSegmentSuffixes) {
  Node& canvas = world.CreateNode("Canvas");
  Node& panel = world.Instantiate("UI/PanelVeinConnector", &canvas);
  Node* btn = panel.FindChild("btnBlood");
  ASSERT_NE(btn, nullptr);
  EXPECT_EQ(btn->Path(), "Canvas/PanelVeinConnector/btnBlood");

  struct Case {
    const char* query;
    Node* expected;
  } cases[] = {
      {"Canvas/PanelVeinConnector/btnBlood", btn},
      {"PanelVeinConnector/btnBlood", btn},
      {"btnBlood", btn},
      {"Blood", nullptr},             // not at a '/' boundary
      {"VeinConnector/btnBlood", nullptr},
      {"Canvas/btnBlood", nullptr},   // segments must be contiguous
      {"", nullptr},
  };
  for (const auto& c : cases) EXPECT_EQ(world.FindByPath(c.query), c.expected) << c.query;
}

TEST_F(SceneTest, FindByPathSkipsInactiveUnlessAsked) {
  Node& a = world.CreateNode("A");
  Node& hidden = a.CreateChild("btn");
  Node& b = world.CreateNode("B");
  Node& shown = b.CreateChild("btn");
  hidden.SetActive(false);
  EXPECT_EQ(world.FindByPath("btn"), &shown);
  EXPECT_EQ(world.FindByPath("btn", true), &hidden);  // first in hierarchy order
  EXPECT_EQ(world.FindAllByPath("btn", true).size(), 2u);
  EXPECT_EQ(world.FindByPath("B/btn"), &shown);
}

TEST_F(SceneTest, ExactPathWinsOverAnEarlierSuffixMatch) {
  Node& deep = world.CreateNode("X").CreateChild("Heart");
  Node& top = world.CreateNode("Heart");
  EXPECT_EQ(world.FindByPath("Heart"), &top);
  EXPECT_EQ(world.FindByPath("X/Heart"), &deep);
}

TEST_F(SceneTest, InstantiateBuildsTheWholeTreeBeforeAwake) {
  Node& panel = world.Instantiate("UI/PanelVeinConnector");
  EXPECT_EQ(panel.name, "PanelVeinConnector");
  EXPECT_EQ(panel.GetComponent<ChildCounter>()->childrenAtAwake, 2u);
  EXPECT_TRUE(world.HasPrefab("UI/PanelVeinConnector"));
  auto markers = panel.GetComponentsInChildren<Marker>();
  ASSERT_EQ(markers.size(), 2u);
  EXPECT_EQ(markers[0]->value, 1);
  EXPECT_EQ(markers[1]->value, 2);
}

TEST_F(SceneTest, NestedPrefabsAndPrefabsThatStartInactive) {
  Prefabs::Register("Test/Outer", [](World& w, Node& root) {
    w.Instantiate("UI/PanelVeinConnector", &root);
    Node& hidden = w.Instantiate("UI/PanelVeinConnector", &root);
    hidden.name = "Hidden";
    hidden.SetActive(false);
  });
  Node& outer = world.Instantiate("Test/Outer");
  Prefabs::Unregister("Test/Outer");
  ASSERT_NE(outer.Find("PanelVeinConnector/btnBlood"), nullptr);
  EXPECT_EQ(world.FindByPath("Outer/PanelVeinConnector/btnBlood"), outer.Find("PanelVeinConnector/btnBlood"));
  EXPECT_EQ(outer.Find("PanelVeinConnector")->GetComponent<ChildCounter>()->childrenAtAwake, 2u);
  Node* hidden = outer.FindChild("Hidden");
  ASSERT_NE(hidden, nullptr);
  EXPECT_EQ(hidden->GetComponent<ChildCounter>()->childrenAtAwake, 99u);  // not awake until shown
  hidden->SetActive(true);
  EXPECT_EQ(hidden->GetComponent<ChildCounter>()->childrenAtAwake, 2u);
}

TEST_F(SceneTest, UnknownPrefabThrowsNamingThePath) {
  EXPECT_FALSE(world.HasPrefab("Prefabs/Manager/Nothing"));
  try {
    world.Instantiate("Prefabs/Manager/Nothing");
    FAIL() << "expected PrefabError";
  } catch (const PrefabError& e) {
    EXPECT_NE(std::string(e.what()).find("Prefabs/Manager/Nothing"), std::string::npos);
  }
  EXPECT_TRUE(world.TopLevelNodes().empty());
}

TEST_F(SceneTest, FailingFactoryLeavesNoHalfBuiltTree) {
  Node& parent = world.CreateNode("Parent");
  EXPECT_THROW(world.Instantiate("Test/Broken", &parent), std::runtime_error);
  EXPECT_EQ(parent.ChildCount(), 0u);
  EXPECT_EQ(world.Find<Marker>(true), nullptr);
  world.Frame(0.02f);  // nothing dangling is updated
}

TEST_F(SceneTest, PrefabRegistrationRejectsEmptyPathsAndFactories) {
  EXPECT_THROW(Prefabs::Register("", [](World&, Node&) {}), PrefabError);
  EXPECT_THROW(Prefabs::Register("UI/Empty", PrefabFactory{}), PrefabError);
  EXPECT_FALSE(Prefabs::Has("UI/Empty"));
}

TEST_F(SceneTest, ComponentQueries) {
  Node& root = world.CreateNode("Root");
  Node& child = root.CreateChild("Child");
  Node& grandchild = child.CreateChild("Grand");
  auto& m = grandchild.AddComponent<Marker>(7);
  child.AddComponent<Other>();
  EXPECT_EQ(root.GetComponent<Marker>(), nullptr);
  EXPECT_EQ(root.GetComponentInChildren<Marker>(), &m);
  EXPECT_EQ(grandchild.GetComponentInParent<Other>(), child.GetComponent<Other>());
  EXPECT_EQ(root.Find("Child/Grand"), &grandchild);
  EXPECT_EQ(root.Find("Child/Nope"), nullptr);
  child.SetActive(false);
  EXPECT_EQ(root.GetComponentInChildren<Marker>(), nullptr);
  EXPECT_EQ(root.GetComponentInChildren<Marker>(true), &m);
  EXPECT_EQ(world.Find<Marker>(), nullptr);
  EXPECT_EQ(world.Find<Marker>(true), &m);
}

TEST_F(SceneTest, ReparentingMovesActivityAndCanKeepWorldPosition) {
  Node& off = world.CreateNode("Off");
  off.SetActive(false);
  off.localPosition = {10, 0, 0};
  Node& n = world.CreateNode("N");
  n.localPosition = {15, 5, 0};
  n.SetParent(&off, true);
  EXPECT_FALSE(n.ActiveInHierarchy());
  EXPECT_EQ(n.parent(), &off);
  EXPECT_FLOAT_EQ(n.localPosition.x, 5.0f);
  EXPECT_FLOAT_EQ(n.Position().x, 15.0f);
  n.SetParent(nullptr);
  EXPECT_EQ(n.parent(), nullptr);
  EXPECT_TRUE(n.ActiveInHierarchy());
  // A node cannot go under its own descendant.
  Node& kid = n.CreateChild("kid");
  n.SetParent(&kid);
  EXPECT_EQ(n.parent(), nullptr);
}

TEST_F(SceneTest, WorldTransformComposesParentRotationAndScale) {
  Node& parent = world.CreateNode("P");
  parent.localPosition = {1, 0, 0};
  parent.localEulerAngles = {0, 0, 90};
  parent.localScale = {2, 2, 2};
  Node& child = parent.CreateChild("C");
  child.localPosition = {1, 0, 0};
  const glm::vec3 p = child.Position();
  EXPECT_NEAR(p.x, 1.0f, 1e-5f);
  EXPECT_NEAR(p.y, 2.0f, 1e-5f);
  child.SetPosition({0, 0, 0});
  EXPECT_NEAR(child.Position().x, 0.0f, 1e-5f);
  EXPECT_NEAR(child.Position().y, 0.0f, 1e-5f);
  EXPECT_NEAR(parent.InverseTransformPoint(parent.TransformPoint({3, 4, 5})).y, 4.0f, 1e-4f);
}

TEST_F(SceneTest, SiblingOrder) {
  Node& p = world.CreateNode("P");
  Node& a = p.CreateChild("a");
  Node& b = p.CreateChild("b");
  Node& c = p.CreateChild("c");
  c.SetAsFirstSibling();
  EXPECT_EQ(p.GetChild(0), &c);
  a.SetAsLastSibling();
  EXPECT_EQ(p.GetChild(2), &a);
  EXPECT_EQ(b.SiblingIndex(), 1);
}

}  // namespace
}  // namespace engine
