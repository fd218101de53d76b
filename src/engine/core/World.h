#pragma once
// The World runs one scene: it owns the node tree, the frame clock, input, the random source,
// the services, the tween runner and the routines. Frame(dt) advances everything by dt real
// seconds, in this order:
//
//   1. input: queued pointer/key events apply
//   2. Start of components not yet started (created before this frame, active and enabled)
//   3. fixed steps: FixedUpdate, once per fixedDeltaTime of accumulated scaled time
//   4. Start of components that became active during the fixed steps
//   5. Update, then 6. LateUpdate, of every started, active and enabled component, in
//      ExecutionOrder (lower first), creation order within the same value
//   7. tweens and delayed calls   8. routines   9. end-of-frame hooks
//   10. deferred destroys: OnDisable, then OnDestroy, then the nodes are freed
//
// Components, tweens, delayed calls and routine waits created during a frame begin in the next
// frame. A World becomes World::Current() when constructed (the previous one comes back when it
// is destroyed), which is how Singleton<T>::Instance() in the game finds it.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Routine.h"
#include "engine/anim/Tween.h"
#include "engine/core/Component.h"
#include "engine/core/Input.h"
#include "engine/core/Node.h"
#include "engine/core/Prefabs.h"
#include "engine/core/Random.h"
#include "engine/core/Services.h"
#include "engine/core/Time.h"

namespace engine {

class World {
 public:
  explicit World(uint32_t seed = 5489u);
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The world being run; nullptr when none exists.
  static World* Current();
  void MakeCurrent();

  // --- the frame ---
  void Frame(float realDeltaSeconds);
  bool InFrame() const { return inFrame_; }
  // True while the destructor tears the scene down (OnDisable/OnDestroy of everything). Code
  // that would create managers on demand should not do so then.
  bool IsShuttingDown() const { return shuttingDown_; }

  // Whether frames of this world are drawn. On (the default), every frame runs the components'
  // Present; off (headless), Present runs only when something needs the screen to be current.
  bool Drawing() const { return drawing_; }

  // The application going to the background (paused) and coming back, as the platform reports
  // it: a window losing its focus or minimised, and regaining it. Listeners hear each change
  // once, in the order they registered; an owner's registrations go with RemovePauseListener.
  bool ApplicationPaused() const { return appPaused_; }
  void SetApplicationPaused(bool paused);
  void AddPauseListener(const void* owner, std::function<void(bool paused)> listener);
  void RemovePauseListener(const void* owner);
  void SetDrawing(bool drawing) { drawing_ = drawing; }
  // Runs the Present of every started, active and enabled component if frames were skipped
  // since it last ran: call before building a draw list, hit-testing a press or asking where a
  // node is on screen. Nothing to do while Drawing().
  void BringPresentationUpToDate();

  // --- nodes ---
  // A new active node, top-level when parent is nullptr.
  Node& CreateNode(const std::string& name, Node* parent = nullptr);
  std::vector<Node*> TopLevelNodes() const;
  // A node whose name path is `path`, or ends with it at a '/' boundary ("btnBlood" and
  // "PanelVeinConnector/btnBlood" both find "Canvas/PanelVeinConnector/btnBlood"). An exact full
  // path wins over a suffix; otherwise the first match in hierarchy order. Only nodes active in
  // the hierarchy unless includeInactive.
  Node* FindByPath(const std::string& path, bool includeInactive = false) const;
  // Every match, in hierarchy order.
  std::vector<Node*> FindAllByPath(const std::string& path, bool includeInactive = false) const;

  // Marks the node (and its subtree) or the component for destruction at the end of the frame.
  void Destroy(Node& node);
  void Destroy(Component& component);

  // --- prefabs ---
  // Builds the prefab under parent (top-level when nullptr). The tree counts as inactive while
  // the factory runs, so Awake/OnEnable fire once it is complete. Throws PrefabError for an
  // unknown path; if the factory throws, the half-built tree is removed and the error passes on.
  Node& Instantiate(const std::string& path, Node* parent = nullptr);
  bool HasPrefab(const std::string& path) const { return Prefabs::Has(path); }

  // --- components ---
  // A live component of type T (node active in the hierarchy, not being destroyed) in
  // execution order; includeInactive also finds those on inactive nodes.
  template <class T> T* Find(bool includeInactive = false) const;
  template <class T> std::vector<T*> FindAll(bool includeInactive = false) const;
  // Changes whenever a component or node is added or marked for destruction anywhere, so the
  // answer of Find<T>(true) may be cached against it.
  uint64_t StructureVersion() const { return structureVersion_; }

  // --- subsystems ---
  Time& time() { return time_; }
  const Time& time() const { return time_; }
  Input& input() { return input_; }
  Random& random() { return random_; }
  Services& services() { return services_; }
  TweenRunner& tweens() { return tweens_; }
  RoutineRunner& routines() { return routines_; }

  // Shorthand for tweens().DelayedCall(...).
  Tween DelayedCall(float seconds, std::function<void()> action, bool unscaled = false) {
    return tweens_.DelayedCall(seconds, std::move(action), unscaled);
  }
  int KillTweensOf(const Node& node, bool complete = false) { return tweens_.KillTweensOf(node, complete); }

  // Routines; owner may be nullptr for a routine that belongs to the world itself.
  RoutineHandle StartRoutine(Component* owner, Routine routine);
  void StopRoutine(RoutineHandle& handle);
  void StopAllRoutines(Component* owner);

  // Called every frame after routines, before deferred destroys. Returns an id for removal.
  int AddEndOfFrameHook(std::function<void()> hook);
  void RemoveEndOfFrameHook(int id);

 private:
  bool appPaused_ = false;
  std::vector<std::pair<const void*, std::function<void(bool)>>> pauseListeners_;
  friend class Node;
  friend class Component;

  struct Hook {
    int id;
    std::function<void()> fn;
  };

  // The frame lists: components waiting for Start (any with a frame method, until started), and
  // those whose type overrides FixedUpdate, Update, LateUpdate. Each sorted like components_.
  enum FrameList { kListStart, kListFixedUpdate, kListUpdate, kListLateUpdate, kListPresent, kListCount };
  static bool FrameLess(const Component* a, const Component* b);  // (order, seq)
  // Started, enabled, on a node active in the hierarchy, and neither it nor its node going.
  static bool Runnable(const Component* c) {
    return c->started_ && c->enabled_ && !c->destroying_ && c->node_->ActiveInHierarchy() &&
           !c->node_->IsDestroying();
  }

  uint64_t NextNodeId() { return ++nodeIds_; }
  void RegisterComponent(Component* c);
  void UnregisterComponent(Component* c);
  // Effective-state propagation after a change at `node`.
  void OnBecameActive(Node& node);
  void OnBecameInactive(Node& node);
  void EnableComponent(Component& c);
  void DisableComponent(Component& c);
  void RunStarts(const std::vector<Component*>& snapshot);
  void FlushDestroys();
  void TearDownNode(Node& node);          // OnDisable/OnDestroy over a subtree, no freeing
  void ForgetSubtree(Node& node);         // unregister components, kill tweens and routines
  void CollectByPath(const Node& node, const std::string& path, bool includeInactive,
                     bool firstOnly, std::vector<Node*>& out) const;

  Time time_;
  Input input_;
  Random random_;
  Services services_;
  TweenRunner tweens_;
  RoutineRunner routines_;

  std::vector<Component*> components_;  // every component, sorted by (order, seq)
  std::vector<Component*> frameLists_[kListCount];
  std::vector<Component*> frameSnapshots_[kListCount];  // this frame's copies of frameLists_
  uint64_t transformClock_ = 0;
  uint64_t structureVersion_ = 0;  // stamps of the nodes' matrix caches (see Node)
  std::vector<Node*> pendingDestroy_;
  std::vector<Component*> pendingComponentDestroy_;
  std::vector<Hook> hooks_;
  int nextHookId_ = 0;
  uint64_t nodeIds_ = 0;
  uint64_t componentSeq_ = 0;
  double fixedAccumulator_ = 0.0;
  bool inFrame_ = false;
  bool drawing_ = true;
  bool presentationStale_ = false;  // a frame skipped Present since it last ran
  bool presenting_ = false;
  bool shuttingDown_ = false;
  World* previous_ = nullptr;

  // Declared last: the scene dies first, while the subsystems its OnDestroy hooks use still live.
  std::unique_ptr<Node> root_;
};

template <class T>
T* World::Find(bool includeInactive) const {
  for (Component* c : components_) {
    if (c->IsDestroying() || c->node().IsDestroying()) continue;
    if (!includeInactive && !c->node().ActiveInHierarchy()) continue;
    if (auto* t = dynamic_cast<T*>(c)) return t;
  }
  return nullptr;
}

template <class T>
std::vector<T*> World::FindAll(bool includeInactive) const {
  std::vector<T*> out;
  for (Component* c : components_) {
    if (c->IsDestroying() || c->node().IsDestroying()) continue;
    if (!includeInactive && !c->node().ActiveInHierarchy()) continue;
    if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
  }
  return out;
}

}  // namespace engine
