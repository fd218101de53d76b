#include "engine/ui/EventSystem.h"

#include <vector>

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/spatial/Camera.h"
#include "engine/spatial/Collider.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasWalk.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// The node that takes a press landing on a graphic: its nearest enabled Button, else its own node.
Node& PressTargetOf(Graphic& g) {
  for (Node* n = &g.node(); n; n = n->parent())
    if (Button* b = n->GetComponent<Button>(); b && b->enabled()) return *n;
  return g.node();
}

void SendDown(Node& n) {
  std::vector<Component*> cs;
  for (const auto& c : n.Components()) cs.push_back(c.get());
  for (Component* c : cs)
    if (c->IsActiveAndEnabled()) c->OnPointerDown();
}

void SendUp(Node& n) {
  std::vector<Component*> cs;
  for (const auto& c : n.Components()) cs.push_back(c.get());
  for (Component* c : cs)
    if (!c->IsDestroying()) c->OnPointerUp();
}

bool InTree(const Node& root, const Node* target) {
  if (&root == target) return true;
  for (size_t i = 0; i < root.ChildCount(); ++i)
    if (InTree(*root.GetChild(i), target)) return true;
  return false;
}

std::optional<RaycastHit> WorldHit(const World& world, glm::vec2 screen, uint32_t mask, float distance) {
  Camera* cam = Camera::Main(world);
  if (!cam) return std::nullopt;
  return Physics::Raycast(world, cam->ScreenPointToRay(screen), distance, mask);
}

}  // namespace

EventSystem& EventSystem::Ensure(World& world) {
  if (EventSystem* es = world.Find<EventSystem>(true)) return *es;
  return world.CreateNode("EventSystem").AddComponent<EventSystem>();
}

EventSystem* EventSystem::Get(const World& world) { return world.Find<EventSystem>(true); }

Graphic* EventSystem::RaycastUI(const World& world, glm::vec2 screen) {
  // Headless, followers on screen are placed only when asked: a press must find them where a
  // drawn frame would show them. (The scene changes, not the world's identity.)
  const_cast<World&>(world).BringPresentationUpToDate();
  std::vector<UIHitEntry> hits;
  CanvasWalk::Run(world, nullptr, &hits);
  for (auto it = hits.rbegin(); it != hits.rend(); ++it) {
    if (it->clipped && !it->clip.Contains(screen)) continue;
    if (it->graphic->HitTest(screen)) return it->graphic;
  }
  return nullptr;
}

bool EventSystem::IsPointerOverUI(World& world) {
  return RaycastUI(world, world.input().PointerPosition()) != nullptr;
}

Node* EventSystem::PressTargetAt(const World& world, glm::vec2 screen, uint32_t worldMask) {
  if (Graphic* g = RaycastUI(world, screen)) return &PressTargetOf(*g);
  if (auto hit = WorldHit(world, screen, worldMask, Physics::kInfinity)) return hit->node;
  return nullptr;
}

std::optional<glm::vec2> EventSystem::ScreenPointOf(const World& world, const Node& node) {
  const_cast<World&>(world).BringPresentationUpToDate();
  if (!node.ActiveInHierarchy()) return std::nullopt;
  if (RectTransform* rt = node.GetComponent<RectTransform>()) {
    glm::vec2 centre = rt->ScreenCenter();
    auto reaches = [&](glm::vec2 p) {
      Node* t = PressTargetAt(world, p);
      return t && (t == &node || t->IsChildOf(node) || node.IsChildOf(*t));
    };
    if (reaches(centre)) return centre;
    // Something covers the centre: look for a visible part of the rect.
    Rect r = rt->LocalRect();
    for (int iy = 1; iy < 8; ++iy)
      for (int ix = 1; ix < 8; ++ix) {
        glm::vec3 local{r.x + r.width * ix / 8.0f, r.y + r.height * iy / 8.0f, 0.0f};
        glm::vec2 p = RectTransform::ToScreen(node.TransformPoint(local));
        if (reaches(p)) return p;
      }
    return centre;
  }
  Camera* cam = Camera::Main(world);
  if (!cam) return std::nullopt;
  const Collider* collider = node.GetComponent<Collider>();
  if (!collider) collider = node.GetComponentInChildren<Collider>();
  glm::vec3 at = collider ? collider->WorldCenter() : node.Position();
  return glm::vec2(cam->WorldToScreenPoint(at));
}

Node* EventSystem::Alive(Node* n, uint64_t id) const {
  if (!n) return nullptr;
  for (Node* top : world().TopLevelNodes())
    if (InTree(*top, n)) return n->Id() == id && !n->IsDestroying() ? n : nullptr;
  return nullptr;
}

Node* EventSystem::PressedUI() const { return Alive(pressedUI_, pressedUIId_); }
Node* EventSystem::PressedWorld() const { return Alive(pressedWorld_, pressedWorldId_); }

void EventSystem::DispatchDown(glm::vec2 screen) {
  // A new press ends one still held (a lost release).
  if (pressedUI_ || pressedWorld_) DispatchUp(screen);
  if (Graphic* g = RaycastUI(world(), screen)) {
    Node& target = PressTargetOf(*g);
    pressedUI_ = &target;
    pressedUIId_ = target.Id();
    SendDown(target);
    return;
  }
  if (auto hit = WorldHit(world(), screen, worldLayerMask, worldRayDistance)) {
    pressedWorld_ = hit->node;
    pressedWorldId_ = hit->node->Id();
    SendDown(*hit->node);
  }
}

void EventSystem::DispatchUp(glm::vec2 screen) {
  Node* ui = PressedUI();
  Node* worldNode = PressedWorld();
  pressedUI_ = pressedWorld_ = nullptr;
  pressedUIId_ = pressedWorldId_ = 0;
  if (ui) {
    Graphic* g = RaycastUI(world(), screen);
    bool overSame = g && &PressTargetOf(*g) == ui;
    SendUp(*ui);
    if (overSame)
      if (Button* b = ui->GetComponent<Button>(); b && b->enabled()) b->Click();
  }
  if (worldNode) SendUp(*worldNode);
}

void EventSystem::Update() {
  // A second event system (a scene that brings its own) must not dispatch every press twice.
  if (firstSeenAt_ != world().StructureVersion()) {
    isFirst_ = world().Find<EventSystem>(true) == this;
    firstSeenAt_ = world().StructureVersion();
  }
  if (!isFirst_) return;
  Input& in = world().input();
  const bool down = in.PointerDown(), up = in.PointerUp();
  if (down && up && in.PointerHeld()) {
    // Released, then pressed again within the frame.
    DispatchUp(in.PointerPosition());
    DispatchDown(in.PointerPosition());
    return;
  }
  if (down) DispatchDown(in.PressPosition());
  if (up) DispatchUp(in.PointerPosition());
}

}  // namespace engine
