#include "platform/render/DrawListRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <initializer_list>

#include <glm/common.hpp>

#include "engine/Log.h"

namespace platform {
namespace {

constexpr int kCanvasW = 1080;
constexpr int kCanvasH = 1920;

constexpr PixelBox kCanvasBox{0, 0, kCanvasW, kCanvasH};

SDL_Color ToSdl(const engine::DrawColor& c) { return SDL_Color{c.r, c.g, c.b, c.a}; }

// Whole canvas pixels holding the span lo..hi; far-off and broken coordinates are held to a
// range any target lies in.
PixelBox Outward(glm::vec2 lo, glm::vec2 hi) {
  auto down = [](float v) { return std::isnan(v) ? -(1 << 20) : static_cast<int>(std::floor(std::clamp(v, -1e6f, 1e6f))); };
  auto up = [](float v) { return std::isnan(v) ? (1 << 20) : static_cast<int>(std::ceil(std::clamp(v, -1e6f, 1e6f))); };
  return {down(lo.x), down(lo.y), up(hi.x), up(hi.y)};
}

// A fast 64-bit hash of a command's look; a collision would keep a changed command's old
// pixels for a frame, at odds of one in 2^64.
struct Hasher {
  uint64_t value = 0x9e3779b97f4a7c15ull;
  void Word(uint64_t v) {
    value = (value ^ v) * 0xbf58476d1ce4e5b9ull;
    value ^= value >> 31;
  }
  void Bytes(const void* data, size_t n) {
    // Four independent lanes over 32-byte blocks, so the multiplies overlap; vertex arrays are
    // most of what a frame hashes.
    const auto* p = static_cast<const unsigned char*>(data);
    uint64_t lane[4] = {value, value ^ 0x94d049bb133111ebull, value + 0x2545f4914f6cdd1dull, ~value};
    for (; n >= 32; p += 32, n -= 32)
      for (int k = 0; k < 4; ++k) {
        uint64_t w;
        std::memcpy(&w, p + 8 * k, 8);
        lane[k] = (lane[k] ^ w) * 0xbf58476d1ce4e5b9ull;
        lane[k] ^= lane[k] >> 29;
      }
    for (uint64_t l : lane) Word(l);
    for (; n >= 8; p += 8, n -= 8) {
      uint64_t w;
      std::memcpy(&w, p, 8);
      Word(w);
    }
    uint64_t w = 0;
    if (n > 0) std::memcpy(&w, p, n);
    Word(w ^ (uint64_t{n} << 56));
  }
  void Floats(std::initializer_list<float> values) {
    for (float f : values) {
      uint32_t u;
      std::memcpy(&u, &f, 4);
      Word(u);
    }
  }
  static uint64_t Of(const PixelBox& b) {
    Hasher h;
    h.Word((uint64_t(uint32_t(b.x0)) << 32) | uint32_t(b.y0));
    h.Word((uint64_t(uint32_t(b.x1)) << 32) | uint32_t(b.y1));
    return h.value;
  }
};

}  // namespace

DrawListRenderer::DrawListRenderer(SDL_Renderer* renderer, FontFiles fonts)
    : renderer_(renderer),
      text_(renderer, std::move(fonts)),
      pictures_(renderer),
      damage_(kCanvasBox),
      baseDamage_(kCanvasBox) {
  SDL_RenderSetLogicalSize(renderer_, kCanvasW, kCanvasH);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0) {
    shapes_ = std::make_unique<ShapeCache>(renderer_);
    shapesOn_ = true;
    // A software renderer draws into memory of its own (the window's surface, or ours), which
    // keeps the last picture; a GPU's back buffer does not.
    software_ = true;
    changesOnly_ = true;
  }
}

DrawListRenderer::~DrawListRenderer() {
  if (base_) SDL_DestroyTexture(base_);
}

float DrawListRenderer::Scale() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return std::min(static_cast<float>(w) / kCanvasW, static_cast<float>(h) / kCanvasH);
}

void DrawListRenderer::SetRedrawChangesOnly(bool on) {
  changesOnly_ = on && software_;
  Invalidate();
}

void DrawListRenderer::Invalidate() {
  haveLast_ = false;
  baseValid_ = false;
}

RenderStats DrawListRenderer::Draw(const engine::DrawList& list) {
  RenderStats stats;
  int outW = 0, outH = 0;
  SDL_GetRendererOutputSize(renderer_, &outW, &outH);
  const float scale = Scale();
  ShapeCache* cache = Shapes();
  if (cache) cache->BeginFrame();
  changedOutput_.clear();
  const size_t n = list.commands.size();
  SDL_RenderGetScale(renderer_, &clipScale_.x, &clipScale_.y);

  const Damage* damage = nullptr;
  size_t split = 0;  // commands before it come from the base picture
  if (changesOnly_ && scale > 0.0f) {
    Footprints(list, scale);
    // A new size or background changes every pixel.
    const bool same = haveLast_ && scale == lastScale_ && outW == lastOutW_ && outH == lastOutH_ &&
                      list.clearColor == lastClear_;
    if (same) damage = &damage_.Compare(last_, now_);
    if (UpdateBase(list, scale, outW, outH, damage, stats)) split = split_;
  }
  const SDL_Color clear = ToSdl(list.clearColor);
  SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, 255);
  if (!damage || damage->whole) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_RenderClear(renderer_);
    if (split > 0) CopyBase();
    DrawCommands(list, scale, split, n, nullptr, stats);
    stats.area = kCanvasBox.Area();
    changedOutput_.push_back({0, 0, outW, outH});
  } else {
    stats.whole = false;
    for (const PixelBox& damaged : damage->boxes) {
      const PixelBox box = Reach(damaged, scale);
      RedrawBox(list, scale, box, split, n, split > 0, stats);
      changedOutput_.push_back(ToOutput(box, scale, outW, outH));
    }
    stats.boxes = static_cast<int>(damage->boxes.size());
    stats.area = damage->Area(kCanvasBox);
  }
  stats.fromBase = static_cast<int>(split);
  SDL_RenderSetClipRect(renderer_, nullptr);
  if (cache) cache->EndFrame();
  if (changesOnly_) {
    last_.swap(now_);
    haveLast_ = scale > 0.0f;
    lastScale_ = scale;
    lastOutW_ = outW;
    lastOutH_ = outH;
    lastClear_ = list.clearColor;
  }
  return stats;
}

bool DrawListRenderer::UpdateBase(const engine::DrawList& list, float scale, int outW, int outH, const Damage* damage,
                                  RenderStats& stats) {
  const size_t n = list.commands.size();
  // Where the base ends: below the first large command that changed, so what changes over
  // much of the screen (a fading overlay, a panel sliding in) is drawn over a copy of what lies
  // under it instead of over a redraw of everything under it. The split moves down at once
  // (redrawing the base whole); it moves up only after a while without large changes above it.
  size_t target = n;
  if (damage)
    for (size_t i = 0; i < n; ++i)
      if (!damage_.Kept(i) && now_[i].box.Area() >= kLargeChange) {
        target = i;
        break;
      }
  size_t split = baseValid_ ? std::min(split_, n) : target;
  if (target < split) {
    split = target;
    raiseWait_ = 0;
  } else if (target == split) {
    raiseWait_ = 0;
  } else if (++raiseWait_ >= kRaiseAfterFrames) {
    split = target;
    raiseWait_ = 0;
  }

  if (!base_ || baseW_ != outW || baseH_ != outH) {
    if (base_) SDL_DestroyTexture(base_);
    baseValid_ = false;
    // The target's own pixel format, so copying the base is a plain copy of rows.
    Uint32 format = SDL_PIXELFORMAT_ARGB8888;
    if (SDL_Window* window = SDL_RenderGetWindow(renderer_)) format = SDL_GetWindowPixelFormat(window);
    base_ = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, outW, outH);
    if (!base_) base_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, outW, outH);
    baseW_ = outW;
    baseH_ = outH;
    if (!base_) return false;
    SDL_SetTextureBlendMode(base_, SDL_BLENDMODE_NONE);
  }
  if (SDL_SetRenderTarget(renderer_, base_) != 0) return false;
  SDL_RenderSetLogicalSize(renderer_, kCanvasW, kCanvasH);
  const SDL_Color clear = ToSdl(list.clearColor);
  SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, 255);
  const bool whole = !baseValid_ || split < split_ || scale != baseScale_ || !(list.clearColor == baseClear_);
  if (whole) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_RenderClear(renderer_);
    DrawCommands(list, scale, 0, split, nullptr, stats);
  } else {
    // The base's commands as they are now, against what it holds.
    baseNow_.assign(now_.begin(), now_.begin() + static_cast<std::ptrdiff_t>(split_));
    const Damage& d = baseDamage_.Compare(baseLast_, baseNow_);
    if (d.whole) {
      SDL_RenderSetClipRect(renderer_, nullptr);
      SDL_RenderClear(renderer_);
      DrawCommands(list, scale, 0, split_, nullptr, stats);
    }
    for (const PixelBox& box : d.boxes) RedrawBox(list, scale, Reach(box, scale), 0, split_, false, stats);
    // A higher split: the commands it takes in go on top of what the base holds.
    if (split > split_) DrawCommands(list, scale, split_, split, nullptr, stats);
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderTarget(renderer_, nullptr);
  baseLast_.assign(now_.begin(), now_.begin() + static_cast<std::ptrdiff_t>(split));
  split_ = split;
  baseValid_ = true;
  baseScale_ = scale;
  baseClear_ = list.clearColor;
  return true;
}

void DrawListRenderer::RedrawBox(const engine::DrawList& list, float scale, const PixelBox& box, size_t begin,
                                 size_t end, bool fromBase, RenderStats& stats) {
  // Lay the box's background under its own clip (the base picture, or the clear colour as a fill
  // larger than the box, so the clip alone decides which output pixels are redrawn), then draw
  // what reaches into it.
  ApplyClip(ClipState{}, &box);
  if (fromBase) {
    CopyBase();
  } else {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    const SDL_Rect fill{box.x0 - 4, box.y0 - 4, box.x1 - box.x0 + 8, box.y1 - box.y0 + 8};
    SDL_RenderFillRect(renderer_, &fill);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  }
  DrawCommands(list, scale, begin, end, &box, stats);
}

void DrawListRenderer::CopyBase() {
  // The base has the target's size and the same canvas placement: copy it one to one, its
  // corner on the target's corner, under whatever clip is set. SDL truncates copy coordinates
  // toward zero before it adds the viewport's offset, so a quarter pixel towards the far side of
  // zero lands on the pixel meant.
  SDL_Rect viewport{};
  SDL_RenderGetViewport(renderer_, &viewport);  // canvas pixels
  auto toCanvas = [](float out, float s) { return (out + (out < 0 ? -0.25f : 0.25f)) / s; };
  const float ox = -std::round(static_cast<float>(viewport.x) * clipScale_.x);
  const float oy = -std::round(static_cast<float>(viewport.y) * clipScale_.y);
  const SDL_FRect dst{toCanvas(ox, clipScale_.x), toCanvas(oy, clipScale_.y),
                      toCanvas(static_cast<float>(baseW_), clipScale_.x), toCanvas(static_cast<float>(baseH_), clipScale_.y)};
  SDL_RenderCopyF(renderer_, base_, nullptr, &dst);
}

void DrawListRenderer::Footprints(const engine::DrawList& list, float scale) {
  now_.assign(list.commands.size(), Footprint{});
  // Three output pixels around what a command covers: the one-pixel fringe, truncation to whole
  // output pixels, and a cached shape or a text line landing on the next pixel.
  const float pad = 3.0f / scale;
  ClipState clip;
  PixelBox clipReach = kCanvasBox;
  uint64_t clipLook = 0;
  for (size_t i = 0; i < list.commands.size(); ++i) {
    const engine::DrawCommand& c = list.commands[i];
    Footprint& f = now_[i];
    Hasher h;
    glm::vec2 lo(0.0f), hi(0.0f);
    // Every kind says here what decides its pixels and where they can be.
    switch (c.kind) {
      case engine::DrawKind::PushClip:
      case engine::DrawKind::PopClip:
        clip = ClipOf(c);
        clipReach = clip.enabled ? Outward(glm::vec2(clip.box.x0, clip.box.y0) - pad,
                                           glm::vec2(clip.box.x1, clip.box.y1) + pad)
                                 : kCanvasBox;
        clipLook = clip.enabled ? Hasher::Of(clip.box) : 0;
        continue;
      case engine::DrawKind::Text: {
        if (clip.away || c.text.empty() || !(c.fontSize > 0.0f) || c.color.a == 0) continue;
        const TextPlace place = PlaceText(c, scale);
        h.Bytes(c.text.data(), c.text.size());
        h.Floats({c.position.x, c.position.y, c.fontSize, c.maxWidth});
        h.Word((uint64_t{c.bold} << 48) | (uint64_t(c.hAlign) << 40) | (uint64_t(c.vAlign) << 32) |
               (uint32_t{c.color.r} << 24) | (uint32_t{c.color.g} << 16) | (uint32_t{c.color.b} << 8) | c.color.a);
        lo = glm::vec2(place.left, place.top) / scale;
        hi = glm::vec2(place.left + static_cast<float>(place.block->width),
                       place.top + static_cast<float>(place.block->Height())) / scale;
        break;
      }
      case engine::DrawKind::Picture: {
        // The file, its rasterised size (the quad), which texture the cache hands out for it
        // (a picture first drawn from the size ladder is redrawn once its exact texture comes)
        // and the part shown; then, like a shape, its tint and placement.
        h.Bytes(c.picture.data(), c.picture.size());
        const glm::vec2 size = PictureSize(c, scale);
        h.Word((c.silhouette ? 1 : 0) | (pictures_.WouldBeExact(c.picture, size.x, size.y, c.silhouette) ? 2 : 0));
        h.Bytes(c.points.data(), c.points.size() * sizeof(glm::vec2));
        h.Bytes(c.uvs.data(), c.uvs.size() * sizeof(glm::vec2));
        [[fallthrough]];
      }
      case engine::DrawKind::Circle:
      case engine::DrawKind::Ring:
      case engine::DrawKind::RoundedRect:
      case engine::DrawKind::RectOutline:
      case engine::DrawKind::Polygon:
      case engine::DrawKind::Polyline:
      case engine::DrawKind::Mesh: {
        if (clip.away || c.vertices.empty()) continue;
        static_assert(sizeof(engine::DrawVertex) == 12, "vertices are hashed as their bytes");
        h.Bytes(c.vertices.data(), c.vertices.size() * sizeof(engine::DrawVertex));
        h.Bytes(c.indices.data(), c.indices.size() * sizeof(int));
        lo = hi = c.vertices[0].position;
        for (const engine::DrawVertex& v : c.vertices) {
          lo = glm::min(lo, v.position);
          hi = glm::max(hi, v.position);
        }
        break;
      }
    }
    h.Word(static_cast<uint64_t>(c.kind));
    h.Word(clipLook);
    f.look = h.value;
    f.box = Outward(lo - pad, hi + pad).Intersect(clipReach).Intersect(kCanvasBox);
  }
}

void DrawListRenderer::DrawCommands(const engine::DrawList& list, float scale, size_t begin, size_t end,
                                    const PixelBox* within, RenderStats& stats) {
  // The clip in force where the range begins.
  ClipState clip;
  for (size_t i = 0; i < begin; ++i)
    if (list.commands[i].kind == engine::DrawKind::PushClip || list.commands[i].kind == engine::DrawKind::PopClip)
      clip = ClipOf(list.commands[i]);
  ApplyClip(clip, within);
  const bool boxed = within != nullptr && now_.size() == list.commands.size();
  for (size_t i = begin; i < end; ++i) {
    const engine::DrawCommand& c = list.commands[i];
    if (boxed && !now_[i].box.Intersects(*within) && c.kind != engine::DrawKind::PushClip &&
        c.kind != engine::DrawKind::PopClip)
      continue;
    switch (c.kind) {
      case engine::DrawKind::PushClip:
      case engine::DrawKind::PopClip:
        ApplyClip(ClipOf(c), within);
        break;
      case engine::DrawKind::Text:
        if (clippedAway_) {
          ++stats.skipped;
        } else if (!c.text.empty() && c.fontSize > 0.0f && c.color.a > 0) {
          DrawText(c, scale);
          ++stats.texts;
        }
        break;
      case engine::DrawKind::Picture:
        if (clippedAway_) ++stats.skipped;
        else DrawPicture(c, stats, scale);
        break;
      case engine::DrawKind::Circle:
      case engine::DrawKind::Ring:
      case engine::DrawKind::RoundedRect:
      case engine::DrawKind::RectOutline:
      case engine::DrawKind::Polygon:
      case engine::DrawKind::Polyline:
      case engine::DrawKind::Mesh:
        if (clippedAway_) ++stats.skipped;
        else DrawShape(c, stats, static_cast<int>(i));
        break;
    }
  }
}

DrawListRenderer::ClipState DrawListRenderer::ClipOf(const engine::DrawCommand& c) {
  ClipState s;
  if (!c.clipEnabled) return s;
  s.enabled = true;
  // Outward to whole canvas pixels so a clip never eats an edge pixel of its own content.
  s.box = Outward({c.clip.x, c.clip.y}, {c.clip.x + c.clip.width, c.clip.y + c.clip.height});
  s.away = c.clip.Empty() || s.box.Empty();
  return s;
}

void DrawListRenderer::ApplyClip(const ClipState& clip, const PixelBox* within) {
  PixelBox box;
  if (within) {
    // SDL scales a clip's start and size separately and floors each, so the same edge in canvas
    // pixels can land on different output pixels for different rects: intersect in output pixels
    // and ask for the canvas rect that lands there.
    const PixelBox out = clip.enabled ? ClipOutput(clip.box).Intersect(ClipOutput(*within)) : ClipOutput(*within);
    clippedAway_ = clip.away || out.Empty();
    if (!clippedAway_) box = ClipFor(out);
  } else if (!clip.enabled) {
    clippedAway_ = false;
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  } else {
    box = clip.box;
    // SDL reads an empty clip rect as "no clipping"; an empty clip shows nothing.
    clippedAway_ = clip.away;
  }
  if (clippedAway_) return;
  const SDL_Rect r{box.x0, box.y0, box.x1 - box.x0, box.y1 - box.y0};
  SDL_RenderSetClipRect(renderer_, &r);
}

PixelBox DrawListRenderer::ClipOutput(const PixelBox& canvas) const {
  auto start = [](int v, double s) { return static_cast<int>(std::floor(v * s)); };
  const int x0 = start(canvas.x0, clipScale_.x), y0 = start(canvas.y0, clipScale_.y);
  return {x0, y0, x0 + start(canvas.x1 - canvas.x0, clipScale_.x), y0 + start(canvas.y1 - canvas.y0, clipScale_.y)};
}

PixelBox DrawListRenderer::ClipFor(const PixelBox& out) const {
  // The smallest canvas value whose scaled floor reaches o (exactly o whenever the scale is at
  // most 1, as every output pixel then has a canvas pixel of its own).
  auto reach = [](int o, double s) {
    int v = static_cast<int>(std::ceil(o / s));
    while (std::floor((v - 1) * s) >= o) --v;
    while (std::floor(v * s) < o) ++v;
    return v;
  };
  const int x0 = reach(out.x0, clipScale_.x), y0 = reach(out.y0, clipScale_.y);
  return {x0, y0, x0 + reach(out.x1 - out.x0, clipScale_.x), y0 + reach(out.y1 - out.y0, clipScale_.y)};
}

PixelBox DrawListRenderer::Reach(const PixelBox& damaged, float scale) {
  // A clip's far edge can fall a pixel short of the box (see ApplyClip); a damaged box at the
  // canvas edge has no padding left to cover it, so every box reaches two output pixels further.
  const int more = static_cast<int>(std::ceil(2.0f / scale));
  return {damaged.x0, damaged.y0, damaged.x1 + more, damaged.y1 + more};
}

PixelBox DrawListRenderer::ToOutput(const PixelBox& canvas, float scale, int outW, int outH) {
  // The canvas is centred in the output; two pixels around cover the rounding of its offset.
  const float ox = (static_cast<float>(outW) - kCanvasW * scale) / 2;
  const float oy = (static_cast<float>(outH) - kCanvasH * scale) / 2;
  const PixelBox out{static_cast<int>(std::floor(ox + canvas.x0 * scale)) - 2,
                     static_cast<int>(std::floor(oy + canvas.y0 * scale)) - 2,
                     static_cast<int>(std::ceil(ox + canvas.x1 * scale)) + 2,
                     static_cast<int>(std::ceil(oy + canvas.y1 * scale)) + 2};
  return out.Intersect({0, 0, outW, outH});
}

void DrawListRenderer::DrawShape(const engine::DrawCommand& c, RenderStats& stats, int index) {
  if (c.vertices.empty()) return;
  const int n = static_cast<int>(c.vertices.size());
  bool valid = c.indices.empty() ? n % 3 == 0 : c.indices.size() % 3 == 0;
  for (int idx : c.indices) valid = valid && idx >= 0 && idx < n;
  if (!valid) {
    ++stats.skipped;
    if (stats.firstErrorIndex < 0) stats.firstErrorIndex = index;
    if (!reportedGeometryError_) {
      engine::Log::Warning("render: command " + std::to_string(index) + " has broken triangles (" +
                           std::to_string(n) + " vertices, " + std::to_string(c.indices.size()) +
                           " indices); skipped");
      reportedGeometryError_ = true;
    }
    return;
  }
  if (ShapeCache* cache = Shapes()) {
    glm::vec2 s(0.0f);
    SDL_RenderGetScale(renderer_, &s.x, &s.y);
    if (cache->Draw(c, s)) {
      ++stats.shapes;
      ++stats.cachedShapes;
      return;
    }
  }
  vertices_.resize(c.vertices.size());
  for (size_t i = 0; i < c.vertices.size(); ++i) {
    const engine::DrawVertex& v = c.vertices[i];
    vertices_[i] = SDL_Vertex{SDL_FPoint{v.position.x, v.position.y}, ToSdl(v.color), SDL_FPoint{0.0f, 0.0f}};
  }
  const int rc = SDL_RenderGeometry(renderer_, nullptr, vertices_.data(), n, c.indices.empty() ? nullptr : c.indices.data(),
                                    static_cast<int>(c.indices.size()));
  if (rc != 0 && !reportedGeometryError_) {
    engine::Log::Warning(std::string("render: geometry failed: ") + SDL_GetError());
    reportedGeometryError_ = true;
  }
  ++stats.shapes;
}

// A whole, upright picture in one colour is a plain copy of its texture, which SDL's software
// renderer blits several times faster than it fills textured triangles.
bool DrawListRenderer::DrawPictureAsRect(const engine::DrawCommand& c, SDL_Texture* texture, float scale) {
  if (c.vertices.size() != 4 || c.indices.size() != 6) return false;
  float x0 = c.vertices[0].position.x, x1 = x0, y0 = c.vertices[0].position.y, y1 = y0;
  for (const engine::DrawVertex& v : c.vertices) {
    if (!(v.color == c.vertices[0].color)) return false;
    x0 = std::min(x0, v.position.x), x1 = std::max(x1, v.position.x);
    y0 = std::min(y0, v.position.y), y1 = std::max(y1, v.position.y);
  }
  // Every corner on the rect's corners with its uv at the matching corner of the picture
  // (mirrored either way allowed).
  bool flipX = false, flipY = false, first = true;
  for (size_t i = 0; i < 4; ++i) {
    const glm::vec2 p = c.vertices[i].position, uv = c.uvs[i];
    const bool left = std::fabs(p.x - x0) < 0.01f, right = std::fabs(p.x - x1) < 0.01f;
    const bool top = std::fabs(p.y - y0) < 0.01f, bottom = std::fabs(p.y - y1) < 0.01f;
    if (!(left || right) || !(top || bottom)) return false;
    if ((uv.x != 0.0f && uv.x != 1.0f) || (uv.y != 0.0f && uv.y != 1.0f)) return false;
    const bool fx = (uv.x == 1.0f) == left, fy = (uv.y == 1.0f) == top;
    if (!first && (fx != flipX || fy != flipY)) return false;
    flipX = fx, flipY = fy, first = false;
  }
  const SDL_Color col = ToSdl(c.vertices[0].color);
  SDL_SetTextureColorMod(texture, col.r, col.g, col.b);
  SDL_SetTextureAlphaMod(texture, col.a);
  // A texture within a pixel of the rect's size is copied at its own size: SDL truncates the
  // rect to output pixels, and a copy that needs no scaling takes the fast path.
  SDL_FRect dst{x0, y0, x1 - x0, y1 - y0};
  int tw = 0, th = 0;
  SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
  if (scale > 0.0f && std::fabs(static_cast<float>(tw) - dst.w * scale) <= 1.0f &&
      std::fabs(static_cast<float>(th) - dst.h * scale) <= 1.0f) {
    dst.w = (static_cast<float>(tw) + 0.25f) / scale;
    dst.h = (static_cast<float>(th) + 0.25f) / scale;
  }
  const int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
  SDL_RenderCopyExF(renderer_, texture, nullptr, &dst, 0.0, nullptr, static_cast<SDL_RendererFlip>(flip));
  SDL_SetTextureColorMod(texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(texture, 255);
  return true;
}

glm::vec2 DrawListRenderer::PictureSize(const engine::DrawCommand& c, float scale) {
  // The quad's sides on the output decide the rasterised size.
  if (c.points.size() != 4) return glm::vec2(0.0f);
  return glm::vec2(std::hypot(c.points[1].x - c.points[0].x, c.points[1].y - c.points[0].y),
                   std::hypot(c.points[3].x - c.points[0].x, c.points[3].y - c.points[0].y)) *
         scale;
}

void DrawListRenderer::DrawPicture(const engine::DrawCommand& c, RenderStats& stats, float scale) {
  const size_t n = c.vertices.size();
  if (n == 0 || c.points.size() != 4 || c.uvs.size() != n || c.indices.size() % 3 != 0) return;
  for (int idx : c.indices)
    if (idx < 0 || static_cast<size_t>(idx) >= n) return;
  const glm::vec2 size = PictureSize(c, scale);
  SDL_Texture* texture = pictures_.Get(c.picture, size.x, size.y, c.silhouette);
  if (!texture) return;
  if (DrawPictureAsRect(c, texture, scale)) {
    ++stats.pictures;
    return;
  }
  vertices_.resize(n);
  for (size_t i = 0; i < n; ++i) {
    const engine::DrawVertex& v = c.vertices[i];
    vertices_[i] = SDL_Vertex{SDL_FPoint{v.position.x, v.position.y}, ToSdl(v.color), SDL_FPoint{c.uvs[i].x, c.uvs[i].y}};
  }
  SDL_RenderGeometry(renderer_, texture, vertices_.data(), static_cast<int>(n), c.indices.data(),
                     static_cast<int>(c.indices.size()));
  ++stats.pictures;
}

DrawListRenderer::TextPlace DrawListRenderer::PlaceText(const engine::DrawCommand& c, float scale) {
  const int pixelSize = std::max(1, static_cast<int>(std::lround(c.fontSize * scale)));
  const int wrap = c.maxWidth > 0.0f ? std::max(1, static_cast<int>(std::floor(c.maxWidth * scale))) : 0;
  TextPlace place;
  place.block = &text_.Get(c.text, pixelSize, c.bold, wrap);
  // Lay the block out in output pixels around its anchor.
  const float blockW = static_cast<float>(place.block->width), blockH = static_cast<float>(place.block->Height());
  place.left = c.position.x * scale;
  place.top = c.position.y * scale;
  if (c.hAlign == engine::TextHAlign::Center) place.left -= blockW / 2;
  if (c.hAlign == engine::TextHAlign::Right) place.left -= blockW;
  if (c.vAlign == engine::TextVAlign::Middle) place.top -= blockH / 2;
  if (c.vAlign == engine::TextVAlign::Bottom) place.top -= blockH;
  return place;
}

void DrawListRenderer::DrawText(const engine::DrawCommand& c, float scale) {
  if (scale <= 0.0f) return;
  const TextPlace place = PlaceText(c, scale);
  const TextCache::Block& block = *place.block;
  // Each line on whole output pixels, copied one to one, which keeps glyphs crisp. SDL truncates
  // scaled copy coordinates toward zero, so a quarter pixel towards the far side of zero lands
  // on the pixel meant.
  auto toCanvas = [scale](float out) { return (out + (out < 0 ? -0.25f : 0.25f)) / scale; };
  const float blockW = static_cast<float>(block.width);
  float y = place.top;
  for (const TextCache::Line& line : block.lines) {
    if (line.texture) {
      float x = place.left;
      if (c.hAlign == engine::TextHAlign::Center) x += (blockW - line.width) / 2;
      if (c.hAlign == engine::TextHAlign::Right) x += blockW - line.width;
      SDL_SetTextureColorMod(line.texture, c.color.r, c.color.g, c.color.b);
      SDL_SetTextureAlphaMod(line.texture, c.color.a);
      const SDL_FRect dst{toCanvas(std::round(x)), toCanvas(std::round(y)), toCanvas(static_cast<float>(line.width)),
                          toCanvas(static_cast<float>(line.height))};
      SDL_RenderCopyF(renderer_, line.texture, nullptr, &dst);
    }
    y += static_cast<float>(block.lineSkip);
  }
}

std::vector<uint8_t> DrawListRenderer::ReadPixels(int& width, int& height) const {
  int outW = 0, outH = 0;
  SDL_GetRendererOutputSize(renderer_, &outW, &outH);
  const float scale = Scale();
  width = std::min(outW, static_cast<int>(std::lround(kCanvasW * scale)));
  height = std::min(outH, static_cast<int>(std::lround(kCanvasH * scale)));
  // Read in output pixels: drop the logical size for the read, so the rect means what it says,
  // and leave out the letterbox bars.
  const SDL_Rect area{(outW - width) / 2, (outH - height) / 2, width, height};
  std::vector<uint8_t> pixels(static_cast<size_t>(std::max(0, width)) * std::max(0, height) * 3);
  SDL_RenderSetLogicalSize(renderer_, 0, 0);
  SDL_RenderSetScale(renderer_, 1.0f, 1.0f);
  SDL_RenderSetViewport(renderer_, nullptr);
  const bool ok = width > 0 && height > 0 &&
                  SDL_RenderReadPixels(renderer_, &area, SDL_PIXELFORMAT_RGB24, pixels.data(), width * 3) == 0;
  SDL_RenderSetLogicalSize(renderer_, kCanvasW, kCanvasH);
  if (!ok) {
    width = height = 0;
    pixels.clear();
  }
  return pixels;
}

}  // namespace platform
