#include "platform/render/ShapeCache.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>


namespace platform {
namespace {

// Entries not drawn for this many frames are dropped; a shape seen only once is dropped after
// one frame.
constexpr uint64_t kKeepFrames = 300;
constexpr uint64_t kKeepCandidateFrames = 1;
constexpr size_t kMaxEntries = 4096;

uint64_t Mix(uint64_t h, uint64_t v) {
  h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
  return h;
}

// What must be equal for two shapes to share a texture, besides where their vertices are.
uint64_t BucketOf(const engine::DrawCommand& c) {
  uint64_t h = Mix(0xcbf29ce484222325ull, c.vertices.size());
  h = Mix(h, c.indices.size());
  for (int i : c.indices) h = Mix(h, static_cast<uint32_t>(i));
  for (const engine::DrawVertex& v : c.vertices) {
    const engine::DrawColor& k = v.color;
    h = Mix(h, (uint32_t{k.r} << 24) | (uint32_t{k.g} << 16) | (uint32_t{k.b} << 8) | k.a);
  }
  return h;
}

// The software renderer stores the blend of colour c at alpha a over transparent as c * a; back
// to straight alpha so the texture blends like the shape itself.
void Unpremultiply(SDL_Surface* s) {
  for (int y = 0; y < s->h; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch);
    for (int x = 0; x < s->w; ++x) {
      const uint32_t p = row[x];
      const uint32_t a = p >> 24;
      if (a == 0 || a == 255) continue;
      auto ch = [&](int shift) { return std::min<uint32_t>(255, (((p >> shift) & 0xff) * 255 + a / 2) / a); };
      row[x] = (a << 24) | (ch(16) << 16) | (ch(8) << 8) | ch(0);
    }
  }
}

}  // namespace

ShapeCache::ShapeCache(SDL_Renderer* renderer, size_t byteBudget) : renderer_(renderer), budget_(byteBudget) {}

ShapeCache::~ShapeCache() { Clear(); }

void ShapeCache::Clear() {
  for (auto& [key, bucket] : buckets_)
    for (auto& e : bucket) Release(*e);
  buckets_.clear();
  bytes_ = 0;
  count_ = 0;
}

void ShapeCache::Release(Entry& e) {
  if (e.texture) SDL_DestroyTexture(e.texture);
  e.texture = nullptr;
  bytes_ -= e.bytes;
  e.bytes = 0;
}

void ShapeCache::BeginFrame() {
  ++frame_;
  stats_ = {};
}

void ShapeCache::EndFrame() {
  // Entries not drawn for a while go; a shape seen once and not again goes after a frame.
  std::vector<Entry*> textured;
  for (auto it = buckets_.begin(); it != buckets_.end();) {
    auto& bucket = it->second;
    for (size_t i = 0; i < bucket.size();) {
      Entry& e = *bucket[i];
      if (frame_ - e.lastUsed > (e.texture ? kKeepFrames : kKeepCandidateFrames)) {
        Release(e);
        bucket[i] = std::move(bucket.back());
        bucket.pop_back();
        --count_;
        continue;
      }
      if (e.texture) textured.push_back(&e);
      ++i;
    }
    it = bucket.empty() ? buckets_.erase(it) : std::next(it);
  }
  if (bytes_ <= budget_) return;
  // Over the budget: the least recently drawn give up their textures (and are made again if
  // they come back).
  std::sort(textured.begin(), textured.end(), [](const Entry* a, const Entry* b) { return a->lastDraw < b->lastDraw; });
  for (Entry* e : textured) {
    if (bytes_ <= budget_) break;
    Release(*e);
  }
}

ShapeCache::Entry* ShapeCache::Find(std::vector<std::unique_ptr<Entry>>& bucket, glm::vec2 phase) {
  for (auto& e : bucket) {
    if (e->rel.size() != rel_.size()) continue;  // a hash collision
    bool same = std::fabs(phase.x - e->phase.x) <= kTolerance && std::fabs(phase.y - e->phase.y) <= kTolerance;
    for (size_t i = 0; i < rel_.size() && same; ++i)
      same = std::fabs(rel_[i].x - e->rel[i].x) <= kTolerance && std::fabs(rel_[i].y - e->rel[i].y) <= kTolerance;
    if (same) return e.get();
  }
  return nullptr;
}

bool ShapeCache::Draw(const engine::DrawCommand& c, glm::vec2 scale) {
  const size_t n = c.vertices.size();
  if (n == 0 || scale.x <= 0.0f || scale.y <= 0.0f) return false;
  const glm::vec2 first = c.vertices[0].position * scale;
  rel_.resize(n);
  glm::vec2 lo(0.0f), hi(0.0f);
  for (size_t i = 0; i < n; ++i) {
    rel_[i] = c.vertices[i].position * scale - first;
    lo = glm::min(lo, rel_[i]);
    hi = glm::max(hi, rel_[i]);
  }
  if (!std::isfinite(lo.x) || !std::isfinite(lo.y) || !std::isfinite(hi.x) || !std::isfinite(hi.y)) return false;
  const glm::vec2 size = hi - lo;
  if (size.x + 2 > kMaxSide || size.y + 2 > kMaxSide || (size.x + 2) * (size.y + 2) > static_cast<float>(kMaxArea)) {
    ++stats_.misses;
    return false;
  }

  // Where the first vertex falls within its output pixel: the direct draw truncates every vertex
  // to a pixel, so a shape moved by a fraction of a pixel covers different pixels.
  const glm::vec2 phase(first.x - static_cast<float>(static_cast<int>(first.x)),
                        first.y - static_cast<float>(static_cast<int>(first.y)));
  auto& bucket = buckets_[BucketOf(c)];
  Entry* e = Find(bucket, phase);
  if (!e) {
    // First sighting: remember it, draw it directly.
    if (count_ >= kMaxEntries) {
      ++stats_.misses;
      return false;
    }
    auto fresh = std::make_unique<Entry>();
    fresh->rel = rel_;
    fresh->phase = phase;
    fresh->lastUsed = frame_;
    bucket.push_back(std::move(fresh));
    ++count_;
    ++stats_.misses;
    return false;
  }
  e->lastUsed = frame_;
  e->lastDraw = ++draws_;
  if (!e->texture) {
    if (!MakeTexture(*e, c, scale)) {
      ++stats_.misses;
      return false;
    }
    ++stats_.created;
  }

  // The texture goes where the first vertex lands on the pixel the direct draw would give it
  // (for a shape that has not moved, exactly where it was drawn). SDL truncates scaled copy
  // coordinates toward zero, so a quarter pixel towards the far side of zero lands on the pixel.
  const float ox = static_cast<float>(static_cast<int>(first.x) - e->firstPixel.x);
  const float oy = static_cast<float>(static_cast<int>(first.y) - e->firstPixel.y);
  auto toCanvas = [](float out, float s) { return (out + (out < 0 ? -0.25f : 0.25f)) / s; };
  const SDL_FRect dst{toCanvas(ox, scale.x), toCanvas(oy, scale.y), (static_cast<float>(e->width) + 0.25f) / scale.x,
                      (static_cast<float>(e->height) + 0.25f) / scale.y};
  SDL_RenderCopyF(renderer_, e->texture, nullptr, &dst);
  ++stats_.hits;
  return true;
}

bool ShapeCache::MakeTexture(Entry& e, const engine::DrawCommand& c, glm::vec2 scale) {
  // The whole output pixels the direct draw uses: SDL scales each vertex and truncates it.
  const size_t n = c.vertices.size();
  std::vector<SDL_Vertex> verts(n);
  int minX = 0, minY = 0, maxX = 0, maxY = 0;
  for (size_t i = 0; i < n; ++i) {
    const glm::vec2 p = c.vertices[i].position;
    const int x = static_cast<int>(p.x * scale.x), y = static_cast<int>(p.y * scale.y);
    minX = i == 0 ? x : std::min(minX, x);
    minY = i == 0 ? y : std::min(minY, y);
    maxX = i == 0 ? x : std::max(maxX, x);
    maxY = i == 0 ? y : std::max(maxY, y);
    const engine::DrawColor& k = c.vertices[i].color;
    verts[i] = SDL_Vertex{SDL_FPoint{p.x, p.y}, SDL_Color{k.r, k.g, k.b, k.a}, SDL_FPoint{0.0f, 0.0f}};
  }
  // A shape reaching past the top or left edge would need pixels left of the origin, which the
  // rasteriser clips away; those are drawn directly.
  if (minX < 0 || minY < 0) return false;
  // One spare pixel: a two-triangle rect is filled as a rect, its width truncated on its own.
  const int w = maxX - minX + 2, h = maxY - minY + 2;

  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) return false;
  SDL_FillRect(surface, nullptr, 0);
  SDL_Renderer* raster = SDL_CreateSoftwareRenderer(surface);
  if (!raster) {
    SDL_FreeSurface(surface);
    return false;
  }
  // The same scale as the window and an origin moved by whole output pixels, set the way the
  // logical size sets them (viewport at scale 1, then the scale), so every vertex lands on the
  // same pixel as in the direct draw, shifted by (minX, minY).
  const SDL_Rect viewport{-minX, -minY, w + minX, h + minY};
  SDL_RenderSetViewport(raster, &viewport);
  SDL_RenderSetScale(raster, scale.x, scale.y);
  SDL_SetRenderDrawBlendMode(raster, SDL_BLENDMODE_BLEND);
  SDL_RenderGeometry(raster, nullptr, verts.data(), static_cast<int>(n), c.indices.empty() ? nullptr : c.indices.data(),
                     static_cast<int>(c.indices.size()));
  SDL_RenderFlush(raster);
  SDL_DestroyRenderer(raster);
  Unpremultiply(surface);
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
  SDL_FreeSurface(surface);
  if (!texture) return false;
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);

  e.texture = texture;
  e.width = w;
  e.height = h;
  e.firstPixel = {static_cast<int>(c.vertices[0].position.x * scale.x) - minX,
                  static_cast<int>(c.vertices[0].position.y * scale.y) - minY};
  e.bytes = static_cast<size_t>(w) * h * 4;
  bytes_ += e.bytes;
  return true;
}

}  // namespace platform
