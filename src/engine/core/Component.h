#pragma once
// Behaviour attached to a Node. Override the hooks you need; the World calls them.
//
//   Awake      once, when the component exists on a node that is active in the hierarchy (at
//              AddComponent on an active node, else when the node first becomes active). Runs
//              even if the component itself is disabled.
//   OnEnable   each time it becomes active-and-enabled (after Awake the first time).
//   Start      once, before its first FixedUpdate/Update, in the first frame it is active and
//              enabled. Components created during a frame start in the next frame.
//   FixedUpdate, Update, LateUpdate   every frame (FixedUpdate per physics step) while active
//              and enabled, after Start.
//   Present    every frame after LateUpdate, while active and enabled, when frames are drawn:
//              work that only changes what is drawn or where things sit on screen (following a
//              target, laying out decorations). When nothing is drawn (headless) the World skips
//              it and runs it on demand instead, before a press is hit-tested, a node's screen
//              point is asked for or a picture is taken (World::BringPresentationUpToDate). Game
//              rules must never depend on it.
//   OnDisable  each time it stops being active-and-enabled (also before OnDestroy).
//   OnDestroy  once, when destroyed, if it ever awoke.
//
// The World visits a component only for the frame methods its type overrides (Node::AddComponent
// finds them at compile time, see FrameMethodsOf in Node.h), so a component without Start,
// FixedUpdate, Update or LateUpdate costs nothing per frame.
//
// Do not touch node() or world() in a constructor: they are set right after construction. Use
// Awake. A component never outlives its node.
#include <cstdint>
#include <vector>

namespace engine {

class Node;
class World;
class Routine;
class RoutineHandle;

// Which frame methods a component type overrides (bits of FrameMethod).
enum FrameMethod : uint8_t {
  kFrameStart = 1u << 0,
  kFrameFixedUpdate = 1u << 1,
  kFrameUpdate = 1u << 2,
  kFrameLateUpdate = 1u << 3,
  kFramePresent = 1u << 4,
  kFrameAll = kFrameStart | kFrameFixedUpdate | kFrameUpdate | kFrameLateUpdate | kFramePresent,
};

class Component {
 public:
  Component() = default;
  virtual ~Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  Node& node() const { return *node_; }
  World& world() const { return *world_; }

  bool enabled() const { return enabled_; }
  // Fires OnEnable/OnDisable when the effective state changes. May be called in the
  // constructor to create a component disabled.
  void SetEnabled(bool value);
  // Enabled, its node active in the hierarchy, and not being destroyed.
  bool IsActiveAndEnabled() const;
  // True from Destroy() of the component or of its node (or an ancestor) until it is freed at
  // the end of the frame; also while the World tears the scene down.
  bool IsDestroying() const;

  // Lower runs first. The SDK kit uses negative values so it runs before the game; components
  // of the same order run in creation order. Read once, when the component is added.
  virtual int ExecutionOrder() const { return 0; }

  // Called by the pointer dispatch for a press/release on this node's collider.
  virtual void OnPointerDown() {}
  virtual void OnPointerUp() {}

  // Shorthands for node().GetComponent<T>() etc. (defined in Node.h).
  template <class T> T* GetComponent() const;
  template <class T> T* GetComponentInChildren(bool includeInactive = false) const;

  // Runs a routine owned by this component: it stops when the node is deactivated or destroyed.
  RoutineHandle StartRoutine(Routine routine);
  void StopAllRoutines();

 protected:
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void Present() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

 private:
  friend class Node;
  friend class World;

  Node* node_ = nullptr;
  World* world_ = nullptr;
  uint64_t seq_ = 0;        // creation order
  int order_ = 0;           // cached ExecutionOrder()
  uint8_t frameMethods_ = kFrameAll;  // set by AddComponent from the type
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enableCalled_ = false;  // OnEnable fired and OnDisable not yet
  bool destroying_ = false;
};

}  // namespace engine
