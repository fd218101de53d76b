// What keeps a frame cheap must not change what a frame does: the frame lists run exactly the
// components and in exactly the order a visit of every component would, the cached
// active-in-hierarchy flag always equals a walk up the parents, and cached matrices equal freshly
// built ones to the bit.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/World.h"

namespace engine {
namespace {

using Journal = std::vector<std::string>;

// ---- which frame methods a type overrides ----

struct NoFrame : Component {
 protected:
  void Awake() override {}
};
struct OnlyUpdate : Component {
 protected:
  void Update() override {}
};
struct StartAndLate : Component {
 protected:
  void Start() override {}
  void LateUpdate() override {}
};
struct FixedViaBase : OnlyUpdate {  // inherits Update, adds FixedUpdate
 protected:
  void FixedUpdate() override {}
};
struct Presents : Component {
 protected:
  void Present() override {}
};
struct Sealed final : Component {};
struct PrivateUpdate : Component {
 private:
  void Update() override {}
};

TEST(FrameMethods, EachTypeIsVisitedOnlyForTheMethodsItOverrides) {
  // `may` is what a conservative answer may add: visiting too much is correct, only not free;
  // missing an overridden method never is.
  struct Case {
    const char* type;
    uint8_t got, want, may;
  } cases[] = {
      {"NoFrame", FrameMethodsOf<NoFrame>(), 0, 0},
      {"OnlyUpdate", FrameMethodsOf<OnlyUpdate>(), kFrameUpdate, 0},
      {"StartAndLate", FrameMethodsOf<StartAndLate>(), kFrameStart | kFrameLateUpdate, 0},
      {"FixedViaBase", FrameMethodsOf<FixedViaBase>(), kFrameUpdate | kFrameFixedUpdate, 0},
      {"Presents", FrameMethodsOf<Presents>(), kFramePresent, 0},
      // A final class cannot be probed: everything counts.
      {"Sealed (final)", FrameMethodsOf<Sealed>(), kFrameAll, 0},
      {"PrivateUpdate", FrameMethodsOf<PrivateUpdate>(), kFrameUpdate, kFrameAll},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.got & c.want, c.want) << c.type << ": an overridden method is missing";
    EXPECT_EQ(c.got & ~(c.want | c.may), 0) << c.type << ": visited for a method it does not have";
  }
}

// ---- the frame lists keep the order and the rules of a full visit ----

struct Tagged : Component {
  Tagged(Journal& j, std::string t, int o) : journal(j), tag(std::move(t)), order(o) {}
  int ExecutionOrder() const override { return order; }
  void Note(const char* what) { journal.push_back(tag + "." + what); }
  Journal& journal;
  std::string tag;
  int order;
};
struct U : Tagged {
  using Tagged::Tagged;
  std::function<void(U&)> onUpdate;
 protected:
  void Update() override {
    Note("Update");
    if (onUpdate) onUpdate(*this);
  }
};
struct L : Tagged {
  using Tagged::Tagged;
 protected:
  void LateUpdate() override { Note("LateUpdate"); }
};
struct S : Tagged {
  using Tagged::Tagged;
 protected:
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
};
struct P : Tagged {
  using Tagged::Tagged;
 protected:
  void LateUpdate() override { Note("LateUpdate"); }
  void Present() override { Note("Present"); }
};

TEST(FrameLists, RunInExecutionOrderThenCreationOrderAndNewcomersWaitAFrame) {
  Journal log;
  World world;
  world.time().fixedDeltaTime = 1000.0f;
  Node& a = world.CreateNode("a");
  Node& off = world.CreateNode("off");
  off.SetActive(false);
  a.AddComponent<L>(log, "l5", 5);
  U& first = a.AddComponent<U>(log, "u0", 0);
  a.AddComponent<NoFrame>();
  a.AddComponent<S>(log, "s-1", -1);
  off.AddComponent<U>(log, "hidden", -9);
  a.AddComponent<U>(log, "u0b", 0);
  bool made = false;
  first.onUpdate = [&](U&) {
    if (!made) a.AddComponent<U>(log, "late-born", -100), made = true;
  };
  world.Frame(0.01f);
  EXPECT_EQ(log, (Journal{"s-1.Start", "s-1.Update", "u0.Update", "u0b.Update", "l5.LateUpdate"}));
  log.clear();
  // The newcomer (lowest order) runs first from the next frame; the hidden one once its node shows.
  off.SetActive(true);
  world.Frame(0.01f);
  EXPECT_EQ(log, (Journal{"late-born.Update", "hidden.Update", "s-1.Update", "u0.Update", "u0b.Update", "l5.LateUpdate"}));
  log.clear();
  first.SetEnabled(false);
  off.SetActive(false);
  world.Destroy(*a.GetComponent<L>());
  world.Frame(0.01f);
  // A component marked for destruction stops at once; it is freed at the end of the frame.
  EXPECT_EQ(log, (Journal{"late-born.Update", "s-1.Update", "u0b.Update"}));
  log.clear();
  first.SetEnabled(true);
  world.Frame(0.01f);
  EXPECT_EQ(log, (Journal{"late-born.Update", "s-1.Update", "u0.Update", "u0b.Update"}));
}

TEST(FrameLists, PresentRunsEveryDrawnFrameAndOnlyOnDemandWhenNothingIsDrawn) {
  Journal log;
  World world;
  world.time().fixedDeltaTime = 1000.0f;
  world.CreateNode("n").AddComponent<P>(log, "p", 0);
  world.Frame(0.01f);
  EXPECT_EQ(log, (Journal{"p.LateUpdate", "p.Present"}));
  log.clear();
  world.BringPresentationUpToDate();  // already current
  EXPECT_TRUE(log.empty());

  world.SetDrawing(false);
  world.Frame(0.01f);
  world.Frame(0.01f);
  EXPECT_EQ(log, (Journal{"p.LateUpdate", "p.LateUpdate"}));
  log.clear();
  world.BringPresentationUpToDate();
  world.BringPresentationUpToDate();
  EXPECT_EQ(log, (Journal{"p.Present"}));
}

// ---- cached state against the plain computation ----

bool WalkActive(const Node& n) {
  for (const Node* p = &n; p; p = p->parent())
    if (!p->ActiveSelf()) return false;
  return true;
}

glm::mat4 FreshLocal(const Node& n) {
  glm::mat4 m = glm::translate(glm::mat4(1.0f), n.localPosition);
  m = glm::rotate(m, glm::radians(n.localEulerAngles.y), glm::vec3(0, 1, 0));
  m = glm::rotate(m, glm::radians(n.localEulerAngles.x), glm::vec3(1, 0, 0));
  m = glm::rotate(m, glm::radians(n.localEulerAngles.z), glm::vec3(0, 0, 1));
  return glm::scale(m, n.localScale);
}

glm::mat4 FreshWorld(const Node& n) {
  glm::mat4 m = FreshLocal(n);
  for (const Node* p = n.parent(); p; p = p->parent()) m = FreshLocal(*p) * m;
  return m;
}

TEST(CachedState, ActivityAndMatricesMatchAFreshComputationThroughRandomEdits) {
  World world;
  std::vector<Node*> nodes;
  for (int i = 0; i < 24; ++i) {
    Node* parent = i == 0 ? nullptr : nodes[static_cast<size_t>(i - 1) / 3];
    nodes.push_back(&world.CreateNode("n" + std::to_string(i), parent));
  }
  std::mt19937 rng(11);
  auto pick = [&]() { return nodes[rng() % nodes.size()]; };
  auto value = [&]() { return static_cast<float>(static_cast<int>(rng() % 2001) - 1000) / 37.0f; };
  for (int step = 0; step < 3000; ++step) {
    Node* n = pick();
    switch (rng() % 7) {
      case 0: n->localPosition = {value(), value(), value()}; break;
      case 1: n->localEulerAngles.z = value(); break;
      case 2: n->localEulerAngles = {value(), value(), value()}; break;
      case 3: n->localScale = {value(), value(), 1.0f}; break;
      case 4: n->SetActive(rng() % 3 != 0); break;
      case 5: {
        Node* to = pick();
        n->SetParent(to == n ? nullptr : to, rng() % 2 == 0);  // under a descendant: refused
        break;
      }
      case 6: n->localPosition.x = -0.0f; break;  // a bit change that compares equal
    }
    // Read some nodes, so caches are built and then must notice the next edit.
    for (int k = 0; k < 4; ++k) {
      Node* r = pick();
      ASSERT_EQ(r->ActiveInHierarchy(), WalkActive(*r)) << "step " << step;
      const glm::mat4 cached = r->WorldMatrix();
      const glm::mat4 fresh = FreshWorld(*r);
      ASSERT_EQ(std::memcmp(&cached, &fresh, sizeof(glm::mat4)), 0) << "step " << step << " " << r->Path();
    }
  }
}

TEST(CachedState, ABuildingPrefabCountsAsInactiveUntilItIsComplete) {
  World world;
  Prefabs::Register("Test/Built", [](World& w, Node& root) {
    Node& child = w.CreateNode("child", &root);
    EXPECT_FALSE(root.ActiveInHierarchy());
    EXPECT_FALSE(child.ActiveInHierarchy());
  });
  Node& made = world.Instantiate("Test/Built");
  EXPECT_TRUE(made.ActiveInHierarchy());
  EXPECT_TRUE(made.FindChild("child")->ActiveInHierarchy());
}

}  // namespace
}  // namespace engine
