#include "game/tutorial/TutorialHint.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/render/Sprite.h"
#include "engine/spatial/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/BannerRoom.h"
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

constexpr float kHandSize = 150.0f;
constexpr engine::Color kDim{0.0f, 0.0f, 0.0f, 0.6f};

// The dim is a single stroke round the hole: the node is the hole grown by `reach` on every side
// and its square outline is stroked `reach` thick both ways, so the inner edge is the hole's
// edge and the outer one lies beyond the canvas wherever the hole is.
void PlaceDim(engine::Node* node, float x, float y, float w, float h) {
  if (node == nullptr) return;
  auto* image = node->GetComponent<engine::Image>();
  if (image == nullptr) return;
  const float reach = std::max({x + w, y + h, kW - x, kH - y}) + 8.0f;
  PlaceRect(node, x - reach, y - reach, w + 2 * reach, h + 2 * reach);
  auto sprite = std::make_shared<engine::Sprite>();
  sprite->name = "TutorialDim";
  const float unit = std::min(w, h) + 2 * reach;
  sprite->shapes.push_back(engine::ShapePrimitive::Polyline({{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}},
                                                            2 * reach / unit, kDim, true));
  image->sprite = std::move(sprite);
}

// A gold rounded outline hugging a hole of w x h.
std::shared_ptr<const engine::Sprite> RingSprite(float w, float h) {
  constexpr float kRadius = 30.0f, kThickness = 10.0f;
  w = std::max(w, 1.0f), h = std::max(h, 1.0f);
  const float r = std::min({kRadius, w / 2, h / 2});
  std::vector<glm::vec2> path;
  // The corners' arcs in unit space, per axis, so they are round once stretched over the rect.
  const glm::vec2 corner[4] = {{0.5f, 0.5f}, {-0.5f, 0.5f}, {-0.5f, -0.5f}, {0.5f, -0.5f}};
  for (int c = 0; c < 4; ++c) {
    const glm::vec2 centre{corner[c].x - std::copysign(r / w, corner[c].x), corner[c].y - std::copysign(r / h, corner[c].y)};
    for (int i = 0; i <= 6; ++i) {
      const float a = (90.0f * static_cast<float>(c) + 15.0f * static_cast<float>(i)) * 3.14159265f / 180.0f;
      path.push_back({centre.x + std::cos(a) * r / w, centre.y + std::sin(a) * r / h});
    }
  }
  auto sprite = std::make_shared<engine::Sprite>();
  sprite->name = "TutorialRing";
  sprite->shapes.push_back(engine::ShapePrimitive::Polyline(std::move(path), kThickness / std::min(w, h), ui::color::Gold, true));
  return sprite;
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

bool TutorialHint::TargetCovered() const {
  engine::Node* target = targetRect != nullptr ? targetRect : targetWorld;
  if (target == nullptr) return false;
  const std::optional<glm::vec2> point = engine::EventSystem::ScreenPointOf(world(), *target);
  if (!point) return false;
  const engine::Graphic* top = engine::EventSystem::RaycastUI(world(), *point);
  if (top == nullptr) return false;
  // What takes the press there: the target itself (or a part of it) leaves the hint be.
  for (const engine::Node* n = &top->node(); n != nullptr; n = n->parent())
    if (n == targetRect || n == &node()) return false;
  return true;
}

bool TutorialHint::Crowded(const engine::Rect& box) const {
  const engine::Node* screen = node().parent();
  if (screen == nullptr) return false;
  std::vector<const engine::Node*> open{screen};
  while (!open.empty()) {
    const engine::Node* n = open.back();
    open.pop_back();
    if (n == &node() || !n->ActiveSelf()) continue;
    const auto* text = n->GetComponent<engine::Text>();
    const bool item = (text != nullptr && !text->text.empty()) || n->GetComponent<engine::Button>() != nullptr;
    if (item)
      if (auto* rect = const_cast<engine::Node*>(n)->GetComponent<engine::RectTransform>()) {
        rect->UpdateLayout();
        const engine::Rect r = rect->ScreenRect().Intersect(box);
        if (r.width > 0 && r.height > 0) return true;
      }
    for (const engine::Node* child : n->Children()) open.push_back(child);
  }
  return false;
}

void TutorialHint::Follow() {
  // A target that is not on screen (an organ's hidden button) shows no hint.
  // Nor does a target under a pop-up (an offer, a notice): the player must deal with the pop-up
  // first, and a hint drawn over it would point at something that cannot be pressed.
  const bool visible = (targetWorld != nullptr || (targetRect != nullptr && targetRect->ActiveInHierarchy())) &&
                       !TargetCovered();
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
  // The dim, the ring and the caption move only with the hole; the pulse and the bob
  // change every frame.
  const bool moved = !laidOut_ || x != holeX || y != holeY || w != holeW || h != holeH;
  holeX = x, holeY = y, holeW = w, holeH = h;
  laidOut_ = true;

  if (moved) {
    PlaceDim(dim, x, y, w, h);
    if (ring != nullptr) {
      PlaceRect(ring, x, y, w, h);
      if (auto* image = ring->GetComponent<engine::Image>()) image->sprite = RingSprite(w, h);
    }
  }

  const float pulse = 1.0f + 0.04f * std::sin(clock_ * 6.0f);
  if (ring != nullptr) ring->localScale = glm::vec3(pulse);
  const float bob = 11.0f * (1.0f + std::sin(clock_ * 5.0f));
  // A target in a side column (the mode buttons) has its neighbours above and below it: the
  // hand points at it from the inner side, and the caption stands under the hand, between the
  // two columns.
  if (w < 320.0f && (x + w > kW - 200.0f || x < 200.0f)) {
    const bool right = x + w / 2 > kW / 2;
    const float gap = 14.0f + 22.0f - bob;
    const float hx = right ? x - 36.0f - kHandSize : x + w + 36.0f;
    // Beside the target; where words are in the way there (the message line crossing the row on
    // a tall screen), below its inner corner, pointing up.
    const bool beside = !Crowded({hx, y + h / 2 - 40.0f, kHandSize, 80.0f});  // the glyph's middle
    float hy = beside ? y + h / 2 - kHandSize / 2 : y + h + gap;
    // Below, it goes down past words there too (the drying organ's count).
    while (!beside && hy < kH - BannerRoom() - 400.0f && Crowded({hx, hy + 30.0f, kHandSize, 90.0f})) hy += 20.0f;
    if (hand != nullptr) {
      const float bobX = beside ? (right ? 36.0f - gap : gap - 36.0f) : 0.0f;
      PlaceRect(hand, hx + bobX, hy, kHandSize, kHandSize);
    }
    if (handGlyph != nullptr) handGlyph->text = !beside ? "\u261D" : right ? "\u261E" : "\u261C";
    // Placed every frame: words that come later (the HUD's warning line) push it down too.
    if (caption != nullptr) {
      constexpr float kColumn = 200.0f, kCaptionH = 130.0f;
      const float from = right ? kColumn : x + w + 20.0f;
      const float to = right ? x - 20.0f : kW - kColumn;
      // Under the hand, or lower down past the words and buttons there (an organ's drying
      // count, the message line).
      float cy = hy + kHandSize + 10.0f;
      while (cy + kCaptionH < kH - BannerRoom() - 300.0f && Crowded({from, cy, to - from, kCaptionH})) cy += 30.0f;
      PlaceRect(&caption->node(), from, cy, to - from, kCaptionH);
    }
    return;
  }
  // The hand points up at the target from below it, or down at it from above when the target is
  // near the bottom; it bobs towards the target and never over it.
  // The banner's strip at the bottom is not the screen's to use.
  const float bottom = kH - BannerRoom();
  const bool fromBelow = y + h + 230 < bottom;
  if (hand != nullptr) {
    const float gap = 14.0f + 22.0f - bob;
    const float hy = fromBelow ? y + h + gap : y - gap - kHandSize;
    // The glyph's finger is right of its middle: the hand sits a little left so the finger does not.
    PlaceRect(hand, x + w / 2 - kHandSize / 2 - 26, hy, kHandSize, kHandSize);
    if (handGlyph != nullptr) handGlyph->text = fromBelow ? "\u261D" : "\u261F";
  }
  if (caption != nullptr && moved) {
    const float cy = fromBelow ? y + h + kHandSize + 60 : y - kHandSize - 60 - 110;
    // Keep the line on screen whatever side of the target it lands.
    const float clampedY = std::clamp(cy, 140.0f, bottom - 200.0f);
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
  engine::Image& dim = ui::Panel(parts, "dim", {0, 0, 10, 10}, engine::Color::White(), 0.0f);
  dim.raycastTarget = false;
  hint.dim = &dim.node();
  engine::Image& ring = ui::Panel(parts, "ring", {0, 0, 100, 100}, engine::Color::White(), 0.0f);
  ring.raycastTarget = false;
  hint.ring = &ring.node();
  engine::Node& hand = ui::Place(parts, "hand", {0, 0, kHandSize, kHandSize});
  engine::Text& glyph = ui::Label(hand, "glyph", {0, 0, kHandSize, kHandSize}, "\u261D", 130.0f, ui::color::Text, true);
  glyph.raycastTarget = false;
  hint.hand = &hand;
  hint.handGlyph = &glyph;
  engine::Text& caption = ui::Label(parts, "caption", {0, 0, kW - 120, 110}, text, 50.0f, ui::color::Gold, true);
  caption.raycastTarget = false;
  hint.caption = &caption;
  return hint;
}

}  // namespace game
