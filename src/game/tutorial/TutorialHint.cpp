#include "game/tutorial/TutorialHint.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/spatial/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/Widgets.h"

namespace game {

namespace {

constexpr float kW = 1080.0f, kH = 1920.0f;

void PlaceRect(engine::Node* node, float x, float y, float w, float h) {
  if (node == nullptr) return;
  auto* rect = node->GetComponent<engine::RectTransform>();
  if (rect == nullptr) return;
  rect->SetSize({std::max(w, 0.0f), std::max(h, 0.0f)});
  ui::MoveToCanvasPoint(*node, {x + w / 2, y + h / 2});
}

// Pixels per world unit of the camera the player is looking through.
float PixelsPerUnit(engine::World& world, const engine::Node& target) {
  const glm::vec2 a = ui::WorldToCanvas(world, target.Position());
  const glm::vec2 b = ui::WorldToCanvas(world, target.Position() + glm::vec3(1.0f, 0.0f, 0.0f));
  return std::abs(b.x - a.x);
}

}  // namespace

void TutorialHint::OnEnable() {
  clock_ = 0.0f;
  laidOut_ = false;
  node().SetAsLastSibling();
  Follow();
}

// The clock runs whether or not frames are drawn, so the pulse is where a drawn run has it.
void TutorialHint::LateUpdate() { clock_ += world().time().unscaledDeltaTime; }

void TutorialHint::Follow() {
  // A target that is not on screen (an organ's hidden button) shows no hint.
  const bool visible = targetWorld != nullptr || (targetRect != nullptr && targetRect->ActiveInHierarchy());
  ui::SetActive(parts, visible);
  if (!visible) return;
  float x = kW / 2, y = kH / 2, w = 0, h = 0;
  if (targetRect != nullptr) {
    if (auto* rect = targetRect->GetComponent<engine::RectTransform>()) {
      rect->UpdateLayout();
      const engine::Rect r = rect->ScreenRect();
      x = r.x, y = r.y, w = r.width, h = r.height;
    }
  } else if (targetWorld != nullptr) {
    const glm::vec2 c = ui::WorldToCanvas(world(), targetWorld->Position());
    const float radius = worldRadius * PixelsPerUnit(world(), *targetWorld);
    x = c.x - radius, y = c.y - radius, w = h = 2 * radius;
  }
  x -= margin, y -= margin, w += 2 * margin, h += 2 * margin;
  // The panes, the ring's rect and the caption move only with the hole; the pulse and the bob
  // change every frame.
  const bool moved = !laidOut_ || x != holeX || y != holeY || w != holeW || h != holeH;
  holeX = x, holeY = y, holeW = w, holeH = h;
  laidOut_ = true;

  if (moved) {
    // Four panes around the hole: above, below, left and right of it.
    // The wide panes reach a pixel under the side panes, so no lighter seam shows between them.
    PlaceRect(dim[0], 0, 0, kW, y + 1);
    PlaceRect(dim[1], 0, y + h - 1, kW, kH - (y + h) + 1);
    PlaceRect(dim[2], 0, y, x, h);
    PlaceRect(dim[3], x + w, y, kW - (x + w), h);
  }

  const float pulse = 1.0f + 0.06f * std::sin(clock_ * 6.0f);
  if (ring != nullptr) {
    if (moved) PlaceRect(ring, x, y, w, h);
    ring->localScale = glm::vec3(pulse);
  }
  // The hand points up at the target from below it, or down from above it near the bottom.
  const bool fromBelow = y + h + 230 < kH;
  const float bob = 22.0f * std::sin(clock_ * 5.0f);
  if (hand != nullptr) {
    const float hy = fromBelow ? y + h + 80 + bob : y - 80 - bob;
    PlaceRect(hand, x + w / 2 + 30 - 80, hy - 80, 160, 160);
    hand->localEulerAngles = {0, 0, fromBelow ? 0.0f : 180.0f};
  }
  if (caption != nullptr && moved) {
    const float cy = fromBelow ? y + h + 210 : y - 330;
    // Keep the line on screen whatever side of the target it lands.
    const float clampedY = std::clamp(cy, 140.0f, kH - 200.0f);
    PlaceRect(&caption->node(), 60, clampedY, kW - 120, 110);
  }
}

TutorialHint& MakeTutorialHint(engine::Node& parent, const std::string& name, const std::string& text) {
  engine::Node& root = ui::Place(parent, name, {0, 0, kW, kH});
  root.SetActive(false);
  ui::StretchFull(root);
  TutorialHint& hint = root.AddComponent<TutorialHint>();
  engine::Node& parts = ui::Place(root, "parts", {0, 0, kW, kH});
  ui::StretchFull(parts);
  hint.parts = &parts;
  for (int i = 0; i < 4; ++i) {
    engine::Image& pane = ui::Panel(parts, "dim" + std::to_string(i), {0, 0, 10, 10}, engine::Color(0, 0, 0, 0.6f), 0.0f);
    pane.raycastTarget = false;
    hint.dim[i] = &pane.node();
  }
  hint.ring = &ui::Ring(parts, "ring", {0, 0, 100, 100}, ui::color::Gold, 10.0f);
  if (auto* ringImage = hint.ring->GetComponent<engine::Image>()) ringImage->raycastTarget = false;
  engine::Node& hand = ui::Place(parts, "hand", {0, 0, 160, 160});
  engine::Text& glyph = ui::Label(hand, "glyph", {0, 0, 160, 160}, "\u261D", 140.0f, ui::color::Text, true);
  glyph.raycastTarget = false;
  hint.hand = &hand;
  engine::Text& caption = ui::Label(parts, "caption", {0, 0, kW - 120, 110}, text, 50.0f, ui::color::Gold, true);
  caption.raycastTarget = false;
  hint.caption = &caption;
  return hint;
}

}  // namespace game
