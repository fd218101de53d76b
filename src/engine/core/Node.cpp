#include "engine/core/Node.h"

#include <algorithm>
#include <cstring>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/Log.h"
#include "engine/core/World.h"

namespace engine {

Node::Node(World& world, std::string n, uint64_t id) : name(std::move(n)), world_(&world), id_(id) {}

Node::~Node() = default;

std::string Node::Path() const {
  std::string path = name;
  for (const Node* p = parent(); p; p = p->parent()) path = p->name + "/" + path;
  return path;
}

// ---- transform ----

const glm::mat4& Node::CachedLocal() const {
  TransformCache& c = xf_;
  // Bitwise, so that a cached matrix is exactly the one these fields would build (-0 and NaN
  // included).
  if (c.localValid && std::memcmp(&c.position, &localPosition, sizeof(glm::vec3)) == 0 &&
      std::memcmp(&c.euler, &localEulerAngles, sizeof(glm::vec3)) == 0 &&
      std::memcmp(&c.scale, &localScale, sizeof(glm::vec3)) == 0)
    return c.local;
  glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition);
  m = glm::rotate(m, glm::radians(localEulerAngles.y), glm::vec3(0, 1, 0));
  m = glm::rotate(m, glm::radians(localEulerAngles.x), glm::vec3(1, 0, 0));
  m = glm::rotate(m, glm::radians(localEulerAngles.z), glm::vec3(0, 0, 1));
  c.local = glm::scale(m, localScale);
  c.position = localPosition;
  c.euler = localEulerAngles;
  c.scale = localScale;
  c.localValid = true;
  c.localStamp = ++world_->transformClock_;
  return c.local;
}

glm::mat4 Node::LocalMatrix() const { return CachedLocal(); }

glm::mat4 Node::WorldMatrix() const { return CachedWorld(); }

const glm::mat4& Node::CachedWorld() const {
  uint64_t newest = 0;
  for (const Node* n = this; n; n = n->parent()) {
    n->CachedLocal();
    newest = std::max(newest, n->xf_.localStamp);
  }
  if (xf_.worldValid && newest <= xf_.worldBuiltAt) return xf_.world;
  // Composed from the node up, in the same order as ever, so the result is the same to the bit.
  glm::mat4 m = xf_.local;
  for (const Node* p = parent(); p; p = p->parent()) m = p->xf_.local * m;
  xf_.world = m;
  xf_.worldValid = true;
  xf_.worldBuiltAt = world_->transformClock_;
  return xf_.world;
}

const glm::mat4& Node::CachedWorldInverse() const {
  const glm::mat4& w = CachedWorld();
  if (!xf_.inverseValid || xf_.inverseBuiltAt != xf_.worldBuiltAt) {
    xf_.inverse = glm::inverse(w);
    xf_.inverseValid = true;
    xf_.inverseBuiltAt = xf_.worldBuiltAt;
  }
  return xf_.inverse;
}

glm::vec3 Node::Position() const { return glm::vec3(CachedWorld()[3]); }

void Node::SetPosition(const glm::vec3& worldPosition) {
  const Node* p = parent();
  localPosition = p ? p->InverseTransformPoint(worldPosition) : worldPosition;
}

glm::vec3 Node::EulerAngles() const {
  glm::vec3 e = localEulerAngles;
  for (const Node* p = parent(); p; p = p->parent()) e += p->localEulerAngles;
  return e;
}

glm::vec3 Node::LossyScale() const {
  glm::vec3 s = localScale;
  for (const Node* p = parent(); p; p = p->parent()) s *= p->localScale;
  return s;
}

glm::vec3 Node::TransformPoint(const glm::vec3& local) const {
  return glm::vec3(CachedWorld() * glm::vec4(local, 1.0f));
}

glm::vec3 Node::InverseTransformPoint(const glm::vec3& world) const {
  return glm::vec3(CachedWorldInverse() * glm::vec4(world, 1.0f));
}

glm::vec3 Node::TransformDirection(const glm::vec3& local) const {
  const glm::vec3 d = glm::vec3(CachedWorld() * glm::vec4(local, 0.0f));
  const float len = glm::length(d);
  return len > 0.0f ? d / len : d;
}

// ---- hierarchy ----

Node* Node::parent() const {
  // The world's hidden root is nobody's parent as far as game code is concerned.
  return (parent_ && parent_->parent_) ? parent_ : nullptr;
}

std::vector<Node*> Node::Children() const {
  std::vector<Node*> out;
  out.reserve(children_.size());
  for (const auto& c : children_) out.push_back(c.get());
  return out;
}

bool Node::IsChildOf(const Node& ancestor) const {
  for (const Node* n = this; n; n = n->parent_)
    if (n == &ancestor) return true;
  return false;
}

Node& Node::CreateChild(const std::string& childName) { return world_->CreateNode(childName, this); }

void Node::SetParent(Node* newParent, bool keepWorldPosition) {
  Node* target = newParent ? newParent : world_->root_.get();
  if (target == parent_) return;
  if (target->IsChildOf(*this)) {
    Log::Error("SetParent: \"" + Path() + "\" cannot become a child of its own descendant \"" +
               target->Path() + "\"");
    return;
  }
  if (&target->world() != world_) {
    Log::Error("SetParent: \"" + Path() + "\" cannot move to another world");
    return;
  }
  const glm::vec3 worldPos = Position();
  const bool wasActive = activeInHierarchy_;

  auto& siblings = parent_->children_;
  auto it = std::find_if(siblings.begin(), siblings.end(), [this](const auto& p) { return p.get() == this; });
  std::unique_ptr<Node> self = std::move(*it);
  siblings.erase(it);
  parent_ = target;
  target->children_.push_back(std::move(self));
  // A new chain up: every world matrix from here down is stale.
  xf_.localStamp = ++world_->transformClock_;
  RefreshActiveInHierarchy();

  if (keepWorldPosition) SetPosition(worldPos);
  const bool nowActive = activeInHierarchy_;
  if (wasActive && !nowActive) world_->OnBecameInactive(*this);
  if (!wasActive && nowActive) world_->OnBecameActive(*this);
}

int Node::SiblingIndex() const {
  if (!parent_) return 0;
  const auto& s = parent_->children_;
  for (size_t i = 0; i < s.size(); ++i)
    if (s[i].get() == this) return static_cast<int>(i);
  return 0;
}

void Node::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& s = parent_->children_;
  const int from = SiblingIndex();
  const int to = std::clamp(index, 0, static_cast<int>(s.size()) - 1);
  if (from == to) return;
  std::unique_ptr<Node> self = std::move(s[from]);
  s.erase(s.begin() + from);
  s.insert(s.begin() + to, std::move(self));
}

void Node::SetAsLastSibling() {
  if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()) - 1);
}

Node* Node::FindChild(const std::string& childName) const {
  for (const auto& c : children_)
    if (!c->destroying_ && c->name == childName) return c.get();
  return nullptr;
}

Node* Node::Find(const std::string& relativePath) const {
  const Node* n = this;
  size_t start = 0;
  while (n && start <= relativePath.size()) {
    const size_t slash = relativePath.find('/', start);
    const std::string part = relativePath.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    n = n->FindChild(part);
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return const_cast<Node*>(n == this ? nullptr : n);
}

// ---- active state ----

void Node::RefreshActiveInHierarchy() {
  const bool now = activeSelf_ && !building_ && (parent_ == nullptr || parent_->activeInHierarchy_);
  if (now == activeInHierarchy_) return;  // then nothing below changes either
  activeInHierarchy_ = now;
  for (auto& child : children_) child->RefreshActiveInHierarchy();
}

void Node::SetActive(bool value) {
  if (activeSelf_ == value) return;
  const bool was = activeInHierarchy_;
  activeSelf_ = value;
  RefreshActiveInHierarchy();
  const bool now = activeInHierarchy_;
  if (was && !now) world_->OnBecameInactive(*this);
  if (!was && now) world_->OnBecameActive(*this);
}

// ---- components ----

void Node::AttachComponent(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  raw->node_ = this;
  raw->world_ = world_;
  components_.push_back(std::move(c));
  ++componentsVersion_;
  world_->RegisterComponent(raw);
  if (destroying_) {
    raw->destroying_ = true;
    return;
  }
  if (ActiveInHierarchy()) {
    raw->awoken_ = true;
    raw->Awake();
    // Awake may have disabled it, deactivated the node or destroyed something.
    if (raw->IsActiveAndEnabled()) world_->EnableComponent(*raw);
  }
}

void Node::Destroy() { world_->Destroy(*this); }

// ---- Component members that need Node/World ----

bool Component::IsDestroying() const { return destroying_ || (node_ && node_->destroying_); }

bool Component::IsActiveAndEnabled() const {
  return enabled_ && !destroying_ && node_ && node_->activeInHierarchy_ && !node_->destroying_;
}

void Component::SetEnabled(bool value) {
  if (enabled_ == value) return;
  enabled_ = value;
  if (!node_ || !awoken_) return;  // not attached or not yet awake: the flag is all there is
  if (value && IsActiveAndEnabled()) world_->EnableComponent(*this);
  if (!value) world_->DisableComponent(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) { return world_->StartRoutine(this, std::move(routine)); }

void Component::StopAllRoutines() { world_->StopAllRoutines(this); }

}  // namespace engine
