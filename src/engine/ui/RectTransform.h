#pragma once
// Rect layout of interface nodes. Sizes and positions are canvas pixels in a y-up space whose
// origin is the canvas's bottom-left corner (so "up" in anchoredPosition is up on screen); the
// public screen queries answer in canvas pixels with the origin top left and y down, like input.
//
// A rect's size is (anchorMax - anchorMin) * parent size + sizeDelta; its pivot sits at the
// point between its anchors given by the pivot, plus anchoredPosition. The node's rotation and
// scale apply about the pivot. The layout writes the node's localPosition (its pivot relative to
// the parent's pivot), so the node's world position is its pivot in y-up canvas pixels; moving
// the node (a move tween, SetPosition) is taken back into anchoredPosition at the next layout.
//
// A RectTransform whose parent node has none is laid out against the whole canvas (anchors in
// 0..1 of 1080 x 1920, origin bottom left). Such a root should sit at the top of the scene or
// under nodes without a transform of their own.
#include <array>
#include <cstdint>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/spatial/Rect.h"

namespace engine {

class RectTransform : public Component {
 public:
  glm::vec2 anchorMin{0.5f, 0.5f};
  glm::vec2 anchorMax{0.5f, 0.5f};
  glm::vec2 pivot{0.5f, 0.5f};
  glm::vec2 sizeDelta{100.0f, 100.0f};
  glm::vec2 anchoredPosition{0.0f, 0.0f};

  // Anchors on the parent's edges with zero insets: the rect covers its parent.
  void Stretch();
  // Keeps the anchors; sets sizeDelta so the size becomes `size`.
  void SetSize(glm::vec2 size);

  // The rect's size before this node's own scale.
  glm::vec2 Size() const;
  // The rect relative to the pivot, in the node's local y-up space.
  Rect LocalRect() const;
  // The nearest RectTransform on the parent node, or nullptr for a root.
  RectTransform* ParentRect() const;

  // Writes the layout of this rect and every ancestor rect into their nodes, top down.
  void UpdateLayout();

  // --- screen space: canvas pixels, origin top left, y down ---
  // Corners after rotation and scale: bottom-left, top-left, top-right, bottom-right of the rect.
  std::array<glm::vec2, 4> ScreenCorners();
  // The axis-aligned bounds of the corners.
  Rect ScreenRect();
  glm::vec2 ScreenPosition();   // the pivot
  glm::vec2 ScreenCenter();     // the rect's centre
  // Moves the rect (through anchoredPosition) so that its pivot lands on the point.
  void SetScreenPosition(glm::vec2 screen);
  bool ContainsScreenPoint(glm::vec2 screen);
  // Screen point to the local y-up rect space; false when the node is scaled to nothing.
  bool ScreenToLocal(glm::vec2 screen, glm::vec2& local);

  // Canvas pixels y-down from the y-up layout space and back.
  static glm::vec2 ToScreen(const glm::vec3& canvasUp);
  static glm::vec3 FromScreen(glm::vec2 screen, float z = 0.0f);

  // Internal: lays out this node only, assuming the ancestors are laid out (used top-down by the
  // drawing and hit-testing walks).
  void ApplyLayout();

 private:
  glm::vec2 LayoutLocalPosition() const;

  glm::vec3 written_{0.0f};
  bool hasWritten_ = false;
  // ParentRect() looked up once per parent and change of its components.
  mutable RectTransform* parentRect_ = nullptr;
  mutable uint64_t parentRectNode_ = 0;  // the parent's Id(), 0 for none looked up yet
  mutable uint64_t parentRectVersion_ = 0;
};

}  // namespace engine
