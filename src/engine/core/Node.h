#pragma once
// A scene object: name, active flag, parent and children, transform, layer and owned components.
// Nodes are created by a World (CreateNode, CreateChild, Instantiate) and owned by their parent;
// Destroy() frees them at the end of the frame. Hold a Node* only while you know it lives (the
// game deactivates rather than destroys, so most references stay valid for the World's life).
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace engine {

class World;

namespace detail {

// The frame methods T overrides, found at compile time. A class derived from T may name T's
// protected hooks; `&FrameProbe::Update` then names the nearest declaration up T's bases, and
// its type says which class declared it: still `void (Component::*)()` when nothing between
// Component and T overrides it. Where the probe cannot tell (a final class, a hook declared
// private or overloaded), the method counts as present: the World then visits the component
// for it, which is always correct, only not free.
using FrameHook = void (Component::*)();

template <class T, bool Final = std::is_final_v<T>>
struct FrameProbe final : T {
  static constexpr uint8_t Mask() {
    uint8_t m = 0;
#define HF_FRAME_PROBE(Method, Bit)                                                   \
  if constexpr (requires { &FrameProbe::Method; }) {                                  \
    if constexpr (!std::is_same_v<decltype(&FrameProbe::Method), FrameHook>) m |= Bit; \
  } else {                                                                            \
    m |= Bit;                                                                         \
  }
    HF_FRAME_PROBE(Start, kFrameStart)
    HF_FRAME_PROBE(FixedUpdate, kFrameFixedUpdate)
    HF_FRAME_PROBE(Update, kFrameUpdate)
    HF_FRAME_PROBE(LateUpdate, kFrameLateUpdate)
    HF_FRAME_PROBE(Present, kFramePresent)
#undef HF_FRAME_PROBE
    return m;
  }
};

template <class T>
struct FrameProbe<T, true> {
  static constexpr uint8_t Mask() { return kFrameAll; }
};

}  // namespace detail

// The frame methods (bits of FrameMethod) the World runs for a component of type T.
template <class T>
constexpr uint8_t FrameMethodsOf() {
  return detail::FrameProbe<T>::Mask();
}

class Node {
 public:
  ~Node();
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  // --- identity ---
  std::string name;
  int layer = 0;  // 0..31, matched against ray-cast masks
  uint64_t Id() const { return id_; }
  World& world() const { return *world_; }
  // Names from the top-level node down, joined by '/': "Canvas/PanelVeinConnector/btnBlood".
  std::string Path() const;

  // --- transform (local to the parent) ---
  // Plain fields: write them freely. The matrices below are cached and rebuilt only when these
  // fields (of the node or of an ancestor) or the parent changed since they were last built.
  glm::vec3 localPosition{0.0f, 0.0f, 0.0f};
  glm::vec3 localEulerAngles{0.0f, 0.0f, 0.0f};  // degrees; applied Z, then X, then Y
  glm::vec3 localScale{1.0f, 1.0f, 1.0f};

  glm::mat4 LocalMatrix() const;
  glm::mat4 WorldMatrix() const;
  glm::vec3 Position() const;            // world position
  void SetPosition(const glm::vec3& worldPosition);
  // Sum of the local angles up the chain: exact when every rotation is about one axis (2D).
  glm::vec3 EulerAngles() const;
  glm::vec3 LossyScale() const;          // product of the local scales up the chain
  glm::vec3 TransformPoint(const glm::vec3& local) const;
  glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
  glm::vec3 TransformDirection(const glm::vec3& local) const;  // rotation only, normalised
  glm::vec3 Right() const { return TransformDirection({1, 0, 0}); }
  glm::vec3 Up() const { return TransformDirection({0, 1, 0}); }
  glm::vec3 Forward() const { return TransformDirection({0, 0, 1}); }

  // --- hierarchy ---
  // nullptr for a top-level node.
  Node* parent() const;
  size_t ChildCount() const { return children_.size(); }
  Node* GetChild(size_t index) const { return index < children_.size() ? children_[index].get() : nullptr; }
  std::vector<Node*> Children() const;
  // nullptr makes it top-level. keepWorldPosition recomputes localPosition so the node stays
  // where it is; rotation and scale stay local. Fires OnEnable/OnDisable if the effective active
  // state changes. Reparenting under its own descendant is refused (logged).
  void SetParent(Node* newParent, bool keepWorldPosition = false);
  Node& CreateChild(const std::string& childName);
  bool IsChildOf(const Node& ancestor) const;  // true for the node itself too

  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();

  // A direct child by name.
  Node* FindChild(const std::string& childName) const;
  // A descendant by relative path "A/B/C" (a single name finds a direct child).
  Node* Find(const std::string& relativePath) const;

  // --- active state ---
  bool ActiveSelf() const { return activeSelf_; }
  // Kept up to date by SetActive, SetParent and prefab building; reading it is free.
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool value);

  // --- components ---
  template <class T, class... Args>
  T& AddComponent(Args&&... args);
  template <class T> T* GetComponent() const;
  template <class T> std::vector<T*> GetComponents() const;
  // Searches this node first, then descendants depth-first.
  template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T> T* GetComponentInParent() const;
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
  // Changes whenever a component is added to this node or marked for destruction, so a lookup
  // such as GetComponent<T>() may be cached against (Id(), ComponentsVersion()).
  uint64_t ComponentsVersion() const { return componentsVersion_; }

  // --- destruction (deferred to the end of the frame) ---
  void Destroy();
  bool IsDestroying() const { return destroying_; }

 private:
  friend class World;
  friend class Component;
  Node(World& world, std::string name, uint64_t id);

  void AttachComponent(std::unique_ptr<Component> c);
  // Recomputes activeInHierarchy_ here and below, after a change of this node's flags or parent.
  void RefreshActiveInHierarchy();
  // The local matrix, rebuilt if a local field changed since; bumps localStamp_ when rebuilt.
  const glm::mat4& CachedLocal() const;
  const glm::mat4& CachedWorld() const;
  const glm::mat4& CachedWorldInverse() const;  // rebuilt when the world matrix was

  // Matrix caches. A stamp is a value of the World's transform clock, taken when the local
  // matrix was rebuilt or the node moved to another parent; the world matrix is valid while no
  // node on the chain up has a stamp newer than the one it was built at.
  struct TransformCache {
    glm::vec3 position{0.0f}, euler{0.0f}, scale{1.0f};  // the fields `local` was built from
    glm::mat4 local{1.0f};
    glm::mat4 world{1.0f};
    glm::mat4 inverse{1.0f};
    uint64_t localStamp = 0;
    uint64_t worldBuiltAt = 0;
    uint64_t inverseBuiltAt = 0;
    bool localValid = false;
    bool worldValid = false;
    bool inverseValid = false;
  };
  mutable TransformCache xf_;

  World* world_;
  Node* parent_ = nullptr;
  uint64_t id_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;  // activeSelf_ and not building_, up to the root
  bool building_ = false;    // an Instantiate in progress: the tree counts as inactive
  bool destroying_ = false;
  uint64_t componentsVersion_ = 0;
  std::vector<std::unique_ptr<Node>> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

// ---- templates ----

template <class T, class... Args>
T& Node::AddComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
  auto owned = std::make_unique<T>(std::forward<Args>(args)...);
  T& ref = *owned;
  ref.frameMethods_ = FrameMethodsOf<T>();
  AttachComponent(std::move(owned));
  return ref;
}

template <class T>
T* Node::GetComponent() const {
  for (const auto& c : components_)
    if (!c->destroying_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
  return nullptr;
}

template <class T>
std::vector<T*> Node::GetComponents() const {
  std::vector<T*> out;
  for (const auto& c : components_)
    if (!c->destroying_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  return out;
}

template <class T>
T* Node::GetComponentInChildren(bool includeInactive) const {
  if (destroying_ || (!includeInactive && !ActiveInHierarchy())) return nullptr;
  if (T* t = GetComponent<T>()) return t;
  for (const auto& child : children_)
    if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <class T>
std::vector<T*> Node::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  if (destroying_ || (!includeInactive && !ActiveInHierarchy())) return out;
  for (T* t : GetComponents<T>()) out.push_back(t);
  for (const auto& child : children_)
    for (T* t : child->GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
  return out;
}

template <class T>
T* Node::GetComponentInParent() const {
  for (const Node* n = this; n; n = n->parent())
    if (T* t = n->GetComponent<T>()) return t;
  return nullptr;
}

template <class T>
T* Component::GetComponent() const {
  return node_->GetComponent<T>();
}

template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return node_->GetComponentInChildren<T>(includeInactive);
}

}  // namespace engine
