#include "support/LayoutCheck.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <stdexcept>
#include <memory>
#include <unordered_map>

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/render/DrawList.h"
#include "engine/render/DrawListBuilder.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasWalk.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "platform/render/OffscreenRenderer.h"

#include <SDL_ttf.h>
#include <glm/common.hpp>

namespace game {

namespace {

constexpr float kTolerance = 2.0f;
constexpr const char* kBannerPath = "AdsBanner/BannerAd";

// The game's own line breaking, at one screen pixel per canvas pixel.
platform::TextCache& Fonts() {
  static std::unique_ptr<platform::OffscreenRenderer> renderer =
      std::make_unique<platform::OffscreenRenderer>(1080, 1920);
  return renderer->Drawer().Text();
}

// Opened after the cache (which starts SDL_ttf), so closed before it goes.
struct FontTable {
  std::map<std::pair<int, bool>, TTF_Font*> fonts;
  ~FontTable() {
    for (auto& [key, font] : fonts) TTF_CloseFont(font);
  }
};

TTF_Font* Font(int pixelSize, bool bold) {
  static FontTable table;
  TTF_Font*& font = table.fonts[{pixelSize, bold}];
  if (font == nullptr) {
    const platform::FontFiles files;
    font = TTF_OpenFont((bold ? files.bold : files.regular).c_str(), pixelSize);
    if (font == nullptr) throw std::runtime_error(std::string("layout check: cannot open the font: ") + TTF_GetError());
  }
  return font;
}

// The code points of a UTF-8 line (a broken sequence counts as one unknown character).
std::vector<uint32_t> CodePoints(const std::string& s) {
  std::vector<uint32_t> out;
  for (size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    const int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : 0;
    uint32_t cp = extra == 0 ? c : c & (0x3F >> extra);
    for (int k = 1; k <= extra && i + k < s.size(); ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    out.push_back(cp);
    i += 1 + extra;
  }
  return out;
}

// Where a text command's glyphs land, laid out as DrawListRenderer::DrawText lays it out at
// `scale` output pixels per canvas pixel, in canvas pixels: the lines' widths, and from top to
// bottom only the ink (a line's box also holds the room above and below its letters, which
// would make neighbours "touch").
engine::Rect TextBoundsAt(const engine::DrawCommand& c, float scale) {
  const int pixelSize = std::max(1, static_cast<int>(std::lround(c.fontSize * scale)));
  const int wrap = c.maxWidth > 0.0f ? std::max(1, static_cast<int>(std::floor(c.maxWidth * scale))) : 0;
  // The cache starts SDL_ttf, so it comes first.
  const std::vector<std::string> lines = Fonts().Layout(c.text, pixelSize, c.bold, wrap);
  TTF_Font* font = Font(pixelSize, c.bold);
  const int lineSkip = TTF_FontLineSkip(font), ascent = TTF_FontAscent(font);
  std::vector<int> widths;
  int blockW = 0;
  for (const std::string& line : lines) {
    int w = 0, h = 0;
    if (!line.empty()) TTF_SizeUTF8(font, line.c_str(), &w, &h);
    widths.push_back(w);
    blockW = std::max(blockW, w);
  }
  const float blockH = static_cast<float>(lineSkip * static_cast<int>(lines.size()));
  float left = c.position.x * scale, top = c.position.y * scale;
  if (c.hAlign == engine::TextHAlign::Center) left -= blockW / 2.0f;
  if (c.hAlign == engine::TextHAlign::Right) left -= static_cast<float>(blockW);
  if (c.vAlign == engine::TextVAlign::Middle) top -= blockH / 2;
  if (c.vAlign == engine::TextVAlign::Bottom) top -= blockH;

  float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
  for (size_t i = 0; i < lines.size(); ++i) {
    float x = left;
    if (c.hAlign == engine::TextHAlign::Center) x += (blockW - widths[i]) / 2.0f;
    if (c.hAlign == engine::TextHAlign::Right) x += static_cast<float>(blockW - widths[i]);
    const float baseline = top + static_cast<float>(lineSkip * static_cast<int>(i) + ascent);
    for (uint32_t cp : CodePoints(lines[i])) {
      int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
      if (TTF_GlyphMetrics32(font, cp, &minx, &maxx, &miny, &maxy, &advance) != 0 || maxy <= miny) continue;
      y0 = std::min(y0, baseline - static_cast<float>(maxy));
      y1 = std::max(y1, baseline - static_cast<float>(miny));
    }
    if (widths[i] > 0) {
      x0 = std::min(x0, x);
      x1 = std::max(x1, x + static_cast<float>(widths[i]));
    }
  }
  if (x1 < x0 || y1 < y0) return {left / scale, top / scale, 0, 0};
  return {x0 / scale, y0 / scale, (x1 - x0) / scale, (y1 - y0) / scale};
}

// A text's bounds on a full-size screen and in a small window: hinted glyphs at a small pixel
// size are relatively wider, so a line that fits, or wraps, at full size can run one line past
// its neighbours in a 450-pixel-wide window.
engine::Rect TextBounds(const engine::DrawCommand& c) {
  constexpr float kSmallWindow = 450.0f / 1080.0f;
  const engine::Rect a = TextBoundsAt(c, 1.0f), b = TextBoundsAt(c, kSmallWindow);
  if (a.width <= 0 || a.height <= 0) return b;
  if (b.width <= 0 || b.height <= 0) return a;
  return engine::Rect::FromMinMax(glm::min(a.Min(), b.Min()), glm::max(a.Max(), b.Max()));
}

// Draw order of every node the walk visits: layers in their order, each node before its
// children, children in sibling order (as CanvasWalk draws them).
void Number(const engine::Node& n, bool isLayerRoot, std::unordered_map<const engine::Node*, size_t>& order) {
  if (!n.ActiveSelf()) return;
  if (!isLayerRoot)
    if (auto* c = n.GetComponent<engine::Canvas>(); c && c->enabled() && c->IsSortingLayer()) return;
  order.emplace(&n, order.size());
  for (const engine::Node* child : n.Children()) Number(*child, false, order);
}

bool IsWithin(const engine::Node* node, const engine::Node* ancestor) {
  for (const engine::Node* n = node; n != nullptr; n = n->parent())
    if (n == ancestor) return true;
  return false;
}

bool Related(const LayoutItem& a, const LayoutItem& b) { return IsWithin(a.node, b.node) || IsWithin(b.node, a.node); }

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
  const float w = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
  const float h = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
  return w > kTolerance && h > kTolerance;
}

bool Inside(const engine::Rect& inner, const engine::Rect& outer) {
  return inner.x >= outer.x - kTolerance && inner.y >= outer.y - kTolerance &&
         inner.x + inner.width <= outer.x + outer.width + kTolerance &&
         inner.y + inner.height <= outer.y + outer.height + kTolerance;
}

const engine::Button* PressableButton(const engine::Node& node) {
  const auto* button = node.GetComponent<engine::Button>();
  return button != nullptr && button->enabled() ? button : nullptr;
}

bool InsideAButton(const engine::Node& node) {
  for (const engine::Node* n = &node; n != nullptr; n = n->parent())
    if (PressableButton(*n) != nullptr) return true;
  return false;
}

std::string Rect(const engine::Rect& r) {
  char buffer[96];
  std::snprintf(buffer, sizeof buffer, "[%.0f,%.0f %.0fx%.0f]", r.x, r.y, r.width, r.height);
  return buffer;
}

std::string Name(const LayoutItem& item) {
  std::string name;
  switch (item.kind) {
    case LayoutItem::Kind::Text: name = "text \"" + item.text + "\" (" + item.path + ")"; break;
    case LayoutItem::Kind::Pressable: name = "button " + item.path; break;
    case LayoutItem::Kind::Banner: name = "the ads banner " + item.path; break;
    case LayoutItem::Kind::World: name = "the drawing of " + item.path; break;
  }
  return name + " " + Rect(item.rect);
}

// The canvas rect a world drawing's triangles cover; empty for an invisible one.
engine::Rect Bounds(const engine::DrawCommand& c) {
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (const engine::DrawVertex& v : c.vertices) {
    if (v.color.a == 0) continue;
    x0 = std::min(x0, v.position.x), x1 = std::max(x1, v.position.x);
    y0 = std::min(y0, v.position.y), y1 = std::max(y1, v.position.y);
  }
  if (x1 < x0 || y1 < y0) return {};
  return {x0, y0, x1 - x0, y1 - y0};
}

struct Cover {
  const engine::Node* node;
  engine::Rect rect;
  size_t order;
  bool fullCanvas;
  // What may be drawn over a full-canvas cover: the pop-up it belongs to. A shade with content
  // of its own is the pop-up; a bare shade is the backdrop of its parent panel.
  const engine::Node* popUp;
};

}  // namespace

std::string LayoutReport::Describe() const {
  std::string out;
  for (const std::string& f : faults) out += "  fault: " + f + "\n";
  out += "  items:\n";
  for (const LayoutItem& item : items) out += "    " + Name(item) + "\n";
  return out;
}

LayoutReport CheckLayout(engine::World& world, glm::vec2 canvas) {
  // As a frame is drawn: what follows its target (a tutorial hint) has caught up.
  world.BringPresentationUpToDate();
  engine::DrawList list;
  std::vector<engine::UIHitEntry> hits;
  engine::CanvasWalk::Run(world, &list, &hits);

  std::unordered_map<const engine::Node*, size_t> order;
  for (engine::Canvas* layer : engine::CanvasWalk::Layers(world)) Number(layer->node(), true, order);
  const auto orderOf = [&order](const engine::Node* n) {
    auto it = order.find(n);
    return it == order.end() ? size_t{0} : it->second;
  };
  std::unordered_map<uint64_t, const engine::Node*> byId;
  for (const auto& [node, index] : order) byId.emplace(node->Id(), node);

  LayoutReport report;
  for (const engine::DrawCommand& c : list.commands) {
    if (c.kind != engine::DrawKind::Text || c.text.empty() || c.color.a == 0) continue;
    auto it = byId.find(c.nodeId);
    if (it == byId.end()) continue;
    report.items.push_back({.kind = LayoutItem::Kind::Text,
                            .node = it->second,
                            .path = it->second->Path(),
                            .text = c.text,
                            .rect = TextBounds(c),
                            .order = orderOf(it->second)});
  }

  std::vector<Cover> covers;
  const engine::Rect canvasRect{0, 0, canvas.x, canvas.y};
  for (const engine::UIHitEntry& hit : hits) {
    const engine::Node& node = hit.graphic->node();
    auto* rect = node.GetComponent<engine::RectTransform>();
    if (rect == nullptr) continue;
    engine::Rect r = rect->ScreenRect();
    if (hit.clipped) r = r.Intersect(hit.clip);
    if (r.width <= 0 || r.height <= 0) continue;
    const bool banner = node.Path() == kBannerPath;
    if (banner || PressableButton(node) != nullptr) {
      report.items.push_back({.kind = banner ? LayoutItem::Kind::Banner : LayoutItem::Kind::Pressable,
                              .node = &node,
                              .path = node.Path(),
                              .text = {},
                              .rect = r,
                              .order = orderOf(&node)});
    } else if (!InsideAButton(node)) {
      const engine::Node* popUp = node.Children().empty() && node.parent() != nullptr ? node.parent() : &node;
      covers.push_back({&node, r, orderOf(&node), Inside(canvasRect, r), popUp});
    }
  }

  // What lies wholly under something that takes presses, drawn after it, is hidden.
  std::erase_if(report.items, [&covers](const LayoutItem& item) {
    return std::any_of(covers.begin(), covers.end(), [&item](const Cover& c) {
      return c.order > item.order && !IsWithin(item.node, c.node) && Inside(item.rect, c.rect);
    });
  });
  std::sort(report.items.begin(), report.items.end(),
            [](const LayoutItem& a, const LayoutItem& b) { return a.order < b.order; });
  const auto banner = std::find_if(report.items.begin(), report.items.end(),
                                   [](const LayoutItem& i) { return i.kind == LayoutItem::Kind::Banner; });
  const engine::Node* bannerNode = banner != report.items.end() ? banner->node : nullptr;

  // The world's drawings, only to keep them from under the banner; scenery may lie there.
  std::vector<LayoutItem> drawings;
  if (bannerNode != nullptr) {
    std::unordered_map<uint64_t, const engine::Node*> worldNodes;
    for (const engine::Renderer* r : world.FindAll<engine::Renderer>()) worldNodes.emplace(r->node().Id(), &r->node());
    engine::DrawList worldList;
    engine::AppendWorldVisuals(world, worldList);
    for (const engine::DrawCommand& c : worldList.commands) {
      const engine::Rect r = Bounds(c);
      // Scenery: large, or cut by the screen's edge (a kidney at the foot of the heart attack's
      // close-up); neither is shown whole to be pressed.
      if (r.Empty() || r.width > canvas.x / 2 || r.height > canvas.y / 2 || !Inside(r, canvasRect)) continue;
      auto it = worldNodes.find(c.nodeId);
      LayoutItem item;
      item.kind = LayoutItem::Kind::World;
      item.node = it != worldNodes.end() ? it->second : nullptr;
      item.path = item.node != nullptr ? item.node->Path() : "a world drawing";
      item.rect = r;
      drawings.push_back(std::move(item));
    }
  }

  for (const LayoutItem& item : report.items) {
    if (!Inside(item.rect, canvasRect)) report.faults.push_back(Name(item) + " reaches outside the canvas");
    // The banner lies over everything; what it must not cover is checked as overlaps.
    if (bannerNode != nullptr && IsWithin(item.node, bannerNode)) continue;
    for (const Cover& c : covers)
      if (c.fullCanvas && item.order > c.order && !IsWithin(item.node, c.popUp))
        report.faults.push_back(Name(item) + " is drawn over the pop-up " + c.popUp->Path());
  }
  for (size_t i = 0; i < report.items.size(); ++i)
    for (size_t j = i + 1; j < report.items.size(); ++j) {
      const LayoutItem& a = report.items[i];
      const LayoutItem& b = report.items[j];
      if (!Related(a, b) && Overlap(a.rect, b.rect)) report.faults.push_back(Name(a) + " overlaps " + Name(b));
    }
  if (bannerNode != nullptr)
    for (const LayoutItem& d : drawings)
      if (Overlap(d.rect, banner->rect)) report.faults.push_back(Name(d) + " is under " + Name(*banner));
  return report;
}

}  // namespace game
