#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "engine/core/World.h"

namespace engine {
namespace {

// A component that, when told, churns the scene from inside its own hooks: it destroys, creates,
// deactivates and tweens other nodes, and runs routines, the way game scripts do.
int g_violations = 0;

class Churner : public Component {
 public:
  std::vector<Node*>* pool = nullptr;
  int lived = 0;

  // Hook pairing checked when the component is freed: whatever awoke got OnDestroy, and every
  // OnEnable was matched by an OnDisable.
  ~Churner() override {
    if (awoke != destroyed) ++g_violations;
    if (enabledCount != 0) ++g_violations;
    auto& p = *pool;
    p.erase(std::remove(p.begin(), p.end(), &node()), p.end());
  }

  Routine Pulse() {
    for (;;) {
      co_await Seconds{world().random().Range(0.0f, 0.1f)};
      if (pool->empty()) continue;
      Node* other = (*pool)[world().random().Range(0, static_cast<int>(pool->size()))];
      if (!other->IsDestroying()) world().tweens().Scale(*other, world().random().Range(0.5f, 2.0f), 0.05f);
    }
  }

 protected:
  void Start() override { StartRoutine(Pulse()); }
  void Update() override {
    ++lived;
    Random& r = world().random();
    const int op = r.Range(0, 12);
    if (pool->empty()) return;
    Node* target = (*pool)[r.Range(0, static_cast<int>(pool->size()))];
    if (target->IsDestroying()) return;
    switch (op) {
      case 0: target->Destroy(); break;
      case 1: target->SetActive(!target->ActiveSelf()); break;
      case 2: {
        Node& child = target->CreateChild("kid");
        child.AddComponent<Churner>().pool = pool;
        pool->push_back(&child);
        break;
      }
      case 3: world().DelayedCall(0.03f, [t = target] { t->localPosition.x += 1.0f; }).SetLink(*target); break;
      case 4:
        if (Node* p = target->parent(); p && !p->IsDestroying()) target->SetParent(nullptr);
        break;
      default: break;
    }
  }
  void Awake() override { awoke = true; }
  void OnEnable() override {
    if (++enabledCount != 1) ++g_violations;
  }
  void OnDisable() override {
    if (--enabledCount != 0) ++g_violations;
  }
  void OnDestroy() override {
    if (destroyed || !awoke) ++g_violations;
    destroyed = true;
  }

 private:
  bool awoke = false;
  bool destroyed = false;
  int enabledCount = 0;
};

TEST(SceneChurnTest, ScriptsChurningTheSceneLeaveItConsistent) {
  std::vector<Node*> pool;  // outlives the world: components leave it as they are freed
  World world(2024);
  for (int i = 0; i < 20; ++i) {
    Node& n = world.CreateNode("n" + std::to_string(i));
    n.AddComponent<Churner>().pool = &pool;
    pool.push_back(&n);
  }
  for (int frame = 0; frame < 600; ++frame) {
    world.Frame(1.0f / 60.0f);
    // Every component the world reports is on a live node, and every pooled node is reachable.
    for (Churner* c : world.FindAll<Churner>(true)) ASSERT_FALSE(c->node().IsDestroying());
    std::set<Node*> live;
    std::vector<Node*> stack = world.TopLevelNodes();
    while (!stack.empty()) {
      Node* n = stack.back();
      stack.pop_back();
      live.insert(n);
      for (Node* c : n->Children()) stack.push_back(c);
    }
    for (Node* n : pool) ASSERT_TRUE(live.count(n)) << "a node was freed but its components were not";
    ASSERT_EQ(g_violations, 0) << "at frame " << frame;
    if (pool.size() < 5) {
      Node& n = world.CreateNode("fresh");
      n.AddComponent<Churner>().pool = &pool;
      pool.push_back(&n);
    }
    if (pool.size() > 200) world.Destroy(*pool.front());
  }
  EXPECT_GT(world.FindAll<Churner>(true).size(), 0u);
  EXPECT_GT(world.time().frameCount, 0);
}

TEST(SceneChurnTest, TeardownOfAChurnedSceneKeepsHookPairs) {
  g_violations = 0;
  {
    std::vector<Node*> pool;
    World world(77);
    for (int i = 0; i < 30; ++i) {
      Node& n = world.CreateNode("n");
      n.AddComponent<Churner>().pool = &pool;
      pool.push_back(&n);
    }
    for (int frame = 0; frame < 120; ++frame) world.Frame(1.0f / 30.0f);
  }
  EXPECT_EQ(g_violations, 0);
}

}  // namespace
}  // namespace engine
