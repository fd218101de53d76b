#pragma once
// Pointer dispatch. Each frame, before any other Update, a press goes to the interface first:
// the topmost raycast-target graphic under the pointer takes it (its nearest Button, if one is on
// its node or above), and the world receives nothing. Only when no interface element is under
// the pointer is a ray cast from the main camera through it, and the components of the nearest
// hit collider's node get OnPointerDown (later OnPointerUp, wherever the release happens). A
// button clicks when the release is over the same button.
//
// One EventSystem serves a world; canvases make sure it exists (Ensure), so a scene with no
// canvas that wants world presses calls EventSystem::Ensure(world) itself.
#include <cstdint>
#include <optional>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/spatial/Layers.h"
#include "engine/spatial/Physics.h"

namespace engine {

class Graphic;
class Node;
class World;

class EventSystem : public Component {
 public:
  static constexpr int kExecutionOrder = -1000000;
  int ExecutionOrder() const override { return kExecutionOrder; }

  // Which world layers a press can reach, and how far the press ray goes.
  uint32_t worldLayerMask = LayerMask::kDefaultRaycastLayers;
  float worldRayDistance = Physics::kInfinity;

  // The world's event system, created on a node "EventSystem" when there is none.
  static EventSystem& Ensure(World& world);
  static EventSystem* Get(const World& world);

  // The topmost interface graphic that a press at the canvas point would land on.
  static Graphic* RaycastUI(const World& world, glm::vec2 screen);
  // Whether an interface element is under the pointer now.
  static bool IsPointerOverUI(World& world);
  static bool IsPointerOverGameObject(World& world) { return IsPointerOverUI(world); }
  // The node a press at the point reaches: the interface target, else the world collider's node.
  static Node* PressTargetAt(const World& world, glm::vec2 screen, uint32_t worldMask = LayerMask::kDefaultRaycastLayers);
  // The canvas point a script should press to reach this node: a visible point of its interface
  // rect (its centre when nothing covers it), or its collider's centre through the main camera.
  // Empty when the node is inactive, or has neither rect nor collider nor camera to project with.
  static std::optional<glm::vec2> ScreenPointOf(const World& world, const Node& node);

  // The nodes holding the current press, nullptr when none.
  Node* PressedUI() const;
  Node* PressedWorld() const;

  // What Update does with the frame's input; public for tools that feed presses directly.
  void DispatchDown(glm::vec2 screen);
  void DispatchUp(glm::vec2 screen);

 protected:
  void Update() override;

 private:
  Node* Alive(Node* n, uint64_t id) const;

  Node* pressedUI_ = nullptr;
  uint64_t pressedUIId_ = 0;
  Node* pressedWorld_ = nullptr;
  uint64_t pressedWorldId_ = 0;
  // Whether this is the world's first event system, as of a StructureVersion().
  uint64_t firstSeenAt_ = ~uint64_t{0};
  bool isFirst_ = false;
};

}  // namespace engine
