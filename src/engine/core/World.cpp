#include "engine/core/World.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"

namespace engine {
namespace {

// Live worlds, newest last; the current one is usually the newest.
std::vector<World*>& LiveWorlds() {
  static std::vector<World*> worlds;
  return worlds;
}
World* g_current = nullptr;

// Accumulated float frame times land a hair short of round numbers (ten 0.1 s frames sum to
// 0.99999994); fixed steps treat that as a full step.
constexpr double kStepEpsilon = 1e-6;

bool EndsWithPath(const std::string& full, const std::string& suffix) {
  if (suffix.size() > full.size()) return false;
  if (full.compare(full.size() - suffix.size(), suffix.size(), suffix) != 0) return false;
  return full.size() == suffix.size() || full[full.size() - suffix.size() - 1] == '/';
}

}  // namespace

World::World(uint32_t seed) : random_(seed) {
  root_.reset(new Node(*this, "", 0));
  LiveWorlds().push_back(this);
  g_current = this;
}

World::~World() {
  shuttingDown_ = true;
  World* const before = g_current;
  g_current = this;  // OnDestroy hooks may look the world up
  // Hooks may create nodes while the scene goes; a few passes catch those.
  for (int pass = 0; pass < 8 && !root_->children_.empty(); ++pass) {
    for (Node* top : root_->Children()) TearDownNode(*top);
    for (Node* top : root_->Children()) ForgetSubtree(*top);
    root_->children_.clear();
  }
  pendingDestroy_.clear();
  pendingComponentDestroy_.clear();
  routines_.StopEverything();
  tweens_.KillAll();
  root_.reset();

  auto& live = LiveWorlds();
  live.erase(std::remove(live.begin(), live.end(), this), live.end());
  if (before != this) g_current = before;
  else g_current = live.empty() ? nullptr : live.back();
}

World* World::Current() { return g_current; }
void World::MakeCurrent() { g_current = this; }

// ---------------------------------------------------------------- nodes

Node& World::CreateNode(const std::string& name, Node* parent) {
  Node* p = parent ? parent : root_.get();
  if (&p->world() != this) {
    Log::Error("CreateNode: parent \"" + p->Path() + "\" belongs to another world; made top-level");
    p = root_.get();
  }
  auto owned = std::unique_ptr<Node>(new Node(*this, name, NextNodeId()));
  Node& n = *owned;
  n.parent_ = p;
  n.activeInHierarchy_ = p->activeInHierarchy_;
  // A child born under a dying node dies with it.
  n.destroying_ = p->destroying_;
  p->children_.push_back(std::move(owned));
  return n;
}

std::vector<Node*> World::TopLevelNodes() const { return root_->Children(); }

void World::CollectByPath(const Node& node, const std::string& path, bool includeInactive,
                          bool firstOnly, std::vector<Node*>& out) const {
  for (const auto& child : node.children_) {
    if (firstOnly && !out.empty()) return;
    if (child->destroying_) continue;
    if (!includeInactive && !child->ActiveInHierarchy()) continue;
    if (EndsWithPath(child->Path(), path)) out.push_back(child.get());
    CollectByPath(*child, path, includeInactive, firstOnly, out);
  }
}

Node* World::FindByPath(const std::string& path, bool includeInactive) const {
  if (path.empty()) return nullptr;
  if (Node* exact = root_->Find(path))
    if (includeInactive || exact->ActiveInHierarchy()) return exact;
  std::vector<Node*> found;
  CollectByPath(*root_, path, includeInactive, true, found);
  return found.empty() ? nullptr : found.front();
}

std::vector<Node*> World::FindAllByPath(const std::string& path, bool includeInactive) const {
  std::vector<Node*> found;
  if (!path.empty()) CollectByPath(*root_, path, includeInactive, false, found);
  return found;
}

void World::Destroy(Node& node) {
  if (&node == root_.get() || node.destroying_) return;
  ++structureVersion_;
  // Mark the subtree now, so finds and callbacks skip it for the rest of the frame.
  std::vector<Node*> stack{&node};
  while (!stack.empty()) {
    Node* n = stack.back();
    stack.pop_back();
    n->destroying_ = true;
    for (auto& c : n->children_) stack.push_back(c.get());
  }
  pendingDestroy_.push_back(&node);
}

void World::Destroy(Component& component) {
  if (component.destroying_) return;
  component.destroying_ = true;
  ++component.node_->componentsVersion_;
  ++structureVersion_;
  if (component.node_->destroying_) return;  // goes with its node
  pendingComponentDestroy_.push_back(&component);
}

// ---------------------------------------------------------------- prefabs

Node& World::Instantiate(const std::string& path, Node* parent) {
  // A copy: the factory may register prefabs itself.
  const PrefabFactory factory = Prefabs::Get(path);
  const size_t slash = path.find_last_of('/');
  Node& node = CreateNode(slash == std::string::npos ? path : path.substr(slash + 1), parent);
  node.building_ = true;
  node.RefreshActiveInHierarchy();
  try {
    factory(*this, node);
  } catch (...) {
    node.building_ = false;
    node.activeSelf_ = false;  // nothing in it awoke; keep it that way while it goes
    node.RefreshActiveInHierarchy();
    ForgetSubtree(node);
    Node* p = node.parent_;
    auto& siblings = p->children_;
    siblings.erase(std::remove_if(siblings.begin(), siblings.end(),
                                  [&node](const auto& c) { return c.get() == &node; }),
                   siblings.end());
    throw;
  }
  node.building_ = false;
  node.RefreshActiveInHierarchy();
  if (node.ActiveInHierarchy()) OnBecameActive(node);
  return node;
}

// ---------------------------------------------------------------- components

bool World::FrameLess(const Component* a, const Component* b) {
  return a->order_ != b->order_ ? a->order_ < b->order_ : a->seq_ < b->seq_;
}

void World::RegisterComponent(Component* c) {
  ++structureVersion_;
  c->seq_ = ++componentSeq_;
  c->order_ = c->ExecutionOrder();
  // The newest component is last among its order, so it goes after every equal order.
  auto insert = [c](std::vector<Component*>& list) {
    auto pos = std::upper_bound(list.begin(), list.end(), c,
                                [](const Component* a, const Component* b) { return a->order_ < b->order_; });
    list.insert(pos, c);
  };
  insert(components_);
  const uint8_t m = c->frameMethods_;
  // Every component with a frame method waits here until it has started: Start marks when its
  // updates may begin, whether or not its type has a Start of its own.
  if (m != 0) insert(frameLists_[kListStart]);
  if (m & kFrameFixedUpdate) insert(frameLists_[kListFixedUpdate]);
  if (m & kFrameUpdate) insert(frameLists_[kListUpdate]);
  if (m & kFrameLateUpdate) insert(frameLists_[kListLateUpdate]);
  if (m & kFramePresent) insert(frameLists_[kListPresent]);
}

void World::UnregisterComponent(Component* c) {
  ++structureVersion_;
  auto erase = [c](std::vector<Component*>& list) {
    auto range = std::equal_range(list.begin(), list.end(), c, &World::FrameLess);
    list.erase(range.first, range.second);
  };
  erase(components_);
  for (auto& list : frameLists_) erase(list);
}

void World::EnableComponent(Component& c) {
  if (c.enableCalled_) return;
  c.enableCalled_ = true;
  c.OnEnable();
}

void World::DisableComponent(Component& c) {
  if (!c.enableCalled_) return;
  c.enableCalled_ = false;
  c.OnDisable();
}

void World::OnBecameActive(Node& node) {
  if (!node.ActiveInHierarchy() || node.destroying_) return;
  // Indexes, not iterators: hooks may add components and children as we go.
  for (size_t i = 0; i < node.components_.size(); ++i) {
    Component* c = node.components_[i].get();
    if (c->destroying_ || !node.ActiveInHierarchy()) continue;
    if (!c->awoken_) {
      c->awoken_ = true;
      c->Awake();
    }
    if (c->IsActiveAndEnabled()) EnableComponent(*c);
  }
  for (size_t i = 0; i < node.children_.size(); ++i) {
    Node* child = node.children_[i].get();
    if (child->activeSelf_) OnBecameActive(*child);
  }
}

void World::OnBecameInactive(Node& node) {
  for (size_t i = 0; i < node.components_.size(); ++i) {
    Component* c = node.components_[i].get();
    DisableComponent(*c);
    routines_.StopAll(c);  // routines end with their node's activity, even of disabled components
  }
  for (size_t i = 0; i < node.children_.size(); ++i) {
    Node* child = node.children_[i].get();
    if (child->activeSelf_ && !child->building_) OnBecameInactive(*child);
  }
}

// ---------------------------------------------------------------- routines and hooks

RoutineHandle World::StartRoutine(Component* owner, Routine routine) {
  if (owner && (owner->destroying_ || owner->node_->destroying_ || !owner->node_->ActiveInHierarchy())) {
    Log::Warning("StartRoutine: \"" + owner->node_->Path() +
                 "\" is inactive or being destroyed; the routine does not start");
    return {};
  }
  return routines_.Start(owner, std::move(routine));
}

void World::StopRoutine(RoutineHandle& handle) { handle.Stop(); }

void World::StopAllRoutines(Component* owner) { routines_.StopAll(owner); }

int World::AddEndOfFrameHook(std::function<void()> hook) {
  hooks_.push_back({++nextHookId_, std::move(hook)});
  return nextHookId_;
}

void World::RemoveEndOfFrameHook(int id) {
  for (auto& h : hooks_)
    if (h.id == id) h.fn = nullptr;  // erased after the hooks run, so removal inside a hook is safe
  if (!inFrame_) hooks_.erase(std::remove_if(hooks_.begin(), hooks_.end(), [](const Hook& h) { return !h.fn; }), hooks_.end());
}

// ---------------------------------------------------------------- the frame

void World::RunStarts(const std::vector<Component*>& snapshot) {
  bool any = false;
  for (Component* c : snapshot) {
    if (c->started_ || !c->awoken_ || !c->IsActiveAndEnabled()) continue;
    c->started_ = true;
    any = true;
    if (c->frameMethods_ & kFrameStart) c->Start();
  }
  // Started ones leave the waiting list (those added meanwhile are not started and stay).
  if (any) {
    auto& waiting = frameLists_[kListStart];
    waiting.erase(std::remove_if(waiting.begin(), waiting.end(), [](const Component* c) { return c->started_; }),
                  waiting.end());
  }
}

void World::Frame(float realDeltaSeconds) {
  if (inFrame_) {
    Log::Error("World::Frame called from inside a frame; ignored");
    return;
  }
  struct FrameGuard {
    World& w;
    ~FrameGuard() {
      w.inFrame_ = false;
      w.time_.inFixedTimeStep = false;
    }
  } guard{*this};
  inFrame_ = true;
  g_current = this;

  const float dt = (std::isfinite(realDeltaSeconds) && realDeltaSeconds > 0.0f) ? realDeltaSeconds : 0.0f;
  const float scale = (std::isfinite(time_.timeScale) && time_.timeScale > 0.0f) ? time_.timeScale : 0.0f;
  time_.frameCount += 1;
  time_.unscaledDeltaTime = dt;
  time_.deltaTime = dt * scale;
  time_.time += time_.deltaTime;
  time_.realtimeSinceStartup += dt;
  const float frameDelta = time_.deltaTime;

  tweens_.BeginFrame();
  routines_.SetFrame(time_.frameCount);

  // 1. input
  input_.BeginFrame();

  // Components made from here on wait for the next frame. The copies reuse their buffers.
  for (int i = 0; i < kListCount; ++i) frameSnapshots_[i].assign(frameLists_[i].begin(), frameLists_[i].end());
  const std::vector<Component*>& starting = frameSnapshots_[kListStart];

  // 2-4. starts and fixed steps
  RunStarts(starting);
  fixedAccumulator_ += frameDelta;
  if (time_.fixedDeltaTime > 0.0f) {
    const double step = time_.fixedDeltaTime;
    while (fixedAccumulator_ + kStepEpsilon >= step) {
      fixedAccumulator_ -= step;
      time_.inFixedTimeStep = true;
      time_.deltaTime = time_.fixedDeltaTime;
      for (Component* c : frameSnapshots_[kListFixedUpdate])
        if (Runnable(c)) c->FixedUpdate();
      time_.inFixedTimeStep = false;
      time_.deltaTime = frameDelta;
    }
    if (fixedAccumulator_ < 0.0) fixedAccumulator_ = 0.0;
  } else {
    fixedAccumulator_ = 0.0;
  }
  RunStarts(starting);

  // 5-6. updates
  for (Component* c : frameSnapshots_[kListUpdate])
    if (Runnable(c)) c->Update();
  for (Component* c : frameSnapshots_[kListLateUpdate])
    if (Runnable(c)) c->LateUpdate();
  if (drawing_) {
    for (Component* c : frameSnapshots_[kListPresent])
      if (Runnable(c)) c->Present();
    presentationStale_ = false;
  } else if (!frameSnapshots_[kListPresent].empty()) {
    presentationStale_ = true;
  }

  // 7-8. tweens, delayed calls, routines
  tweens_.Advance(frameDelta, dt);
  routines_.Advance(time_.frameCount, frameDelta, dt);

  // 9. end-of-frame hooks (by index: a hook may add hooks, which run from the next frame)
  const size_t hookCount = hooks_.size();
  for (size_t i = 0; i < hookCount && i < hooks_.size(); ++i) {
    if (hooks_[i].fn) {
      auto fn = hooks_[i].fn;  // a copy: the hook may remove itself
      fn();
    }
  }
  hooks_.erase(std::remove_if(hooks_.begin(), hooks_.end(), [](const Hook& h) { return !h.fn; }), hooks_.end());

  // 10. deferred destroys
  FlushDestroys();
}

void World::BringPresentationUpToDate() {
  if (!presentationStale_ || presenting_) return;
  presenting_ = true;
  presentationStale_ = false;
  // A copy: a Present may add components.
  const std::vector<Component*> list = frameLists_[kListPresent];
  for (Component* c : list)
    if (Runnable(c)) c->Present();
  presenting_ = false;
}

// ---------------------------------------------------------------- destruction

void World::TearDownNode(Node& node) {
  std::vector<Node*> order;
  std::vector<Node*> stack{&node};
  while (!stack.empty()) {
    Node* n = stack.back();
    stack.pop_back();
    order.push_back(n);
    n->destroying_ = true;
    for (auto it = n->children_.rbegin(); it != n->children_.rend(); ++it) stack.push_back(it->get());
  }
  for (Node* n : order)
    for (size_t i = 0; i < n->components_.size(); ++i) DisableComponent(*n->components_[i]);
  for (Node* n : order)
    for (size_t i = 0; i < n->components_.size(); ++i) {
      Component* c = n->components_[i].get();
      if (c->awoken_) {
        c->awoken_ = false;  // OnDestroy once
        c->OnDestroy();
      }
    }
}

void World::ForgetSubtree(Node& node) {
  tweens_.KillTweensOf(node, false);
  for (auto& c : node.components_) {
    routines_.StopAll(c.get());
    UnregisterComponent(c.get());
    pendingComponentDestroy_.erase(
        std::remove(pendingComponentDestroy_.begin(), pendingComponentDestroy_.end(), c.get()),
        pendingComponentDestroy_.end());
  }
  for (auto& child : node.children_) ForgetSubtree(*child);
}

void World::FlushDestroys() {
  // Hooks run here may destroy more; loop until nothing is pending.
  while (!pendingDestroy_.empty() || !pendingComponentDestroy_.empty()) {
    std::vector<Component*> comps;
    comps.swap(pendingComponentDestroy_);
    for (Component* c : comps) {
      Node& n = *c->node_;
      DisableComponent(*c);
      if (c->awoken_) {
        c->awoken_ = false;
        c->OnDestroy();
      }
      routines_.StopAll(c);
      UnregisterComponent(c);
      auto& list = n.components_;
      list.erase(std::remove_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; }), list.end());
      ++n.componentsVersion_;
    }

    std::vector<Node*> nodes;
    nodes.swap(pendingDestroy_);
    // Only the top-most of each marked subtree: freeing it frees the rest.
    std::vector<Node*> tops;
    for (Node* n : nodes) {
      bool covered = false;
      for (Node* other : nodes)
        if (other != n && n->IsChildOf(*other)) covered = true;
      if (!covered && std::find(tops.begin(), tops.end(), n) == tops.end()) tops.push_back(n);
    }
    for (Node* n : tops) TearDownNode(*n);
    for (Node* n : tops) {
      ForgetSubtree(*n);
      auto& siblings = n->parent_->children_;
      siblings.erase(std::remove_if(siblings.begin(), siblings.end(), [n](const auto& p) { return p.get() == n; }),
                     siblings.end());
    }
  }
}

void World::SetApplicationPaused(bool paused) {
  if (paused == appPaused_) return;
  appPaused_ = paused;
  // A listener may register or remove others while it runs.
  const auto listeners = pauseListeners_;
  for (const auto& [owner, listener] : listeners) listener(paused);
}

void World::AddPauseListener(const void* owner, std::function<void(bool paused)> listener) {
  pauseListeners_.emplace_back(owner, std::move(listener));
}

void World::RemovePauseListener(const void* owner) {
  std::erase_if(pauseListeners_, [owner](const auto& entry) { return entry.first == owner; });
}

}  // namespace engine
