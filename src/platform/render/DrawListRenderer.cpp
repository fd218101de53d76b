#include "platform/render/DrawListRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/Log.h"

namespace platform {
namespace {

constexpr int kCanvasW = 1080;
constexpr int kCanvasH = 1920;

SDL_Color ToSdl(const engine::DrawColor& c) { return SDL_Color{c.r, c.g, c.b, c.a}; }

}  // namespace

DrawListRenderer::DrawListRenderer(SDL_Renderer* renderer, FontFiles fonts)
    : renderer_(renderer), text_(renderer, std::move(fonts)), pictures_(renderer) {
  SDL_RenderSetLogicalSize(renderer_, kCanvasW, kCanvasH);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0) {
    shapes_ = std::make_unique<ShapeCache>(renderer_);
    shapesOn_ = true;
  }
}

DrawListRenderer::~DrawListRenderer() = default;

float DrawListRenderer::Scale() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return std::min(static_cast<float>(w) / kCanvasW, static_cast<float>(h) / kCanvasH);
}

RenderStats DrawListRenderer::Draw(const engine::DrawList& list) {
  RenderStats stats;
  clippedAway_ = false;
  SDL_RenderSetClipRect(renderer_, nullptr);
  const SDL_Color clear = ToSdl(list.clearColor);
  SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, 255);
  SDL_RenderClear(renderer_);

  const float scale = Scale();
  if (ShapeCache* cache = Shapes()) cache->BeginFrame();
  for (size_t i = 0; i < list.commands.size(); ++i) {
    const engine::DrawCommand& c = list.commands[i];
    switch (c.kind) {
      case engine::DrawKind::PushClip:
      case engine::DrawKind::PopClip:
        ApplyClip(c);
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
      default:
        if (clippedAway_) ++stats.skipped;
        else DrawShape(c, stats, static_cast<int>(i));
        break;
    }
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
  if (ShapeCache* cache = Shapes()) cache->EndFrame();
  return stats;
}

void DrawListRenderer::ApplyClip(const engine::DrawCommand& c) {
  if (!c.clipEnabled) {
    clippedAway_ = false;
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  // Outward to whole canvas pixels so a clip never eats an edge pixel of its own content.
  const int x0 = static_cast<int>(std::floor(c.clip.x)), y0 = static_cast<int>(std::floor(c.clip.y));
  const int x1 = static_cast<int>(std::ceil(c.clip.x + c.clip.width));
  const int y1 = static_cast<int>(std::ceil(c.clip.y + c.clip.height));
  // SDL reads an empty clip rect as "no clipping"; an empty clip shows nothing.
  clippedAway_ = c.clip.Empty() || x1 <= x0 || y1 <= y0;
  if (clippedAway_) return;
  const SDL_Rect r{x0, y0, x1 - x0, y1 - y0};
  SDL_RenderSetClipRect(renderer_, &r);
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

void DrawListRenderer::DrawPicture(const engine::DrawCommand& c, RenderStats& stats, float scale) {
  const size_t n = c.vertices.size();
  if (n == 0 || c.points.size() != 4 || c.uvs.size() != n || c.indices.size() % 3 != 0) return;
  for (int idx : c.indices)
    if (idx < 0 || static_cast<size_t>(idx) >= n) return;
  // The quad's sides on the output decide the rasterised size.
  const float w = std::hypot(c.points[1].x - c.points[0].x, c.points[1].y - c.points[0].y) * scale;
  const float h = std::hypot(c.points[3].x - c.points[0].x, c.points[3].y - c.points[0].y) * scale;
  SDL_Texture* texture = pictures_.Get(c.picture, w, h, c.silhouette);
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

void DrawListRenderer::DrawText(const engine::DrawCommand& c, float scale) {
  if (scale <= 0.0f) return;
  const int pixelSize = std::max(1, static_cast<int>(std::lround(c.fontSize * scale)));
  const int wrap = c.maxWidth > 0.0f ? std::max(1, static_cast<int>(std::floor(c.maxWidth * scale))) : 0;
  const TextCache::Block& block = text_.Get(c.text, pixelSize, c.bold, wrap);

  // Lay the block out in output pixels, then place it in canvas pixels on whole output pixels,
  // which keeps glyphs crisp.
  const float blockW = static_cast<float>(block.width), blockH = static_cast<float>(block.Height());
  float left = c.position.x * scale, top = c.position.y * scale;
  if (c.hAlign == engine::TextHAlign::Center) left -= blockW / 2;
  if (c.hAlign == engine::TextHAlign::Right) left -= blockW;
  if (c.vAlign == engine::TextVAlign::Middle) top -= blockH / 2;
  if (c.vAlign == engine::TextVAlign::Bottom) top -= blockH;

  float y = top;
  for (const TextCache::Line& line : block.lines) {
    if (line.texture) {
      float x = left;
      if (c.hAlign == engine::TextHAlign::Center) x += (blockW - line.width) / 2;
      if (c.hAlign == engine::TextHAlign::Right) x += blockW - line.width;
      SDL_SetTextureColorMod(line.texture, c.color.r, c.color.g, c.color.b);
      SDL_SetTextureAlphaMod(line.texture, c.color.a);
      const SDL_FRect dst{std::round(x) / scale, std::round(y) / scale, line.width / scale, line.height / scale};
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
