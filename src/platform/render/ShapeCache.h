#pragma once
// Shapes drawn once into textures and reused, for SDL's software renderer.
//
// The software renderer rasterises a blended triangle by filling a temporary surface the size of
// the triangle's bounding box and blitting it, one allocation and one blit per triangle; a frame
// of a few hundred anti-aliased shapes spends most of its time there. Most shapes of a frame
// look exactly as they did in the last one (panels, veins, the body) or are the same shape moved
// (drops in flight), so the cache keeps each shape as one texture at output resolution and draws
// it with one blit.
//
// A shape is found by its look, not by who drew it: the vertex count, the triangles and every
// vertex colour pick a bucket, and within it the vertex positions relative to the first vertex,
// in output pixels, and where the first vertex falls within its pixel must match within an eighth
// of a pixel. So a shape that moves uses one of a few textures (one per eighth of a pixel it has
// been seen at), and one that changes (a pulse, a fill level, a fade) simply misses and is drawn
// directly; nothing has to tell the cache what changed. A shape is only rasterised into a texture
// the second time it is seen, so a shape that changes every frame costs no more than before.
//
// The texture is the shape drawn by the same rasteriser on the same whole output pixels, onto a
// transparent surface and turned into straight alpha, so blending it gives the picture of the
// direct draw (to 8-bit rounding at soft edges); a moved shape lands on whole output pixels, as
// the direct draw does. Entries unused for a few seconds and the least recently used beyond a
// byte budget are dropped.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/ext/vector_int2.hpp>

#include "engine/render/DrawList.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace platform {

struct ShapeCacheStats {
  int hits = 0;     // shapes drawn from a texture this frame
  int misses = 0;   // shapes drawn directly (first sighting, or too large)
  int created = 0;  // textures made this frame
};

class ShapeCache {
 public:
  // The renderer must be a software renderer and outlive the cache.
  explicit ShapeCache(SDL_Renderer* renderer, size_t byteBudget = 32u << 20);
  ~ShapeCache();
  ShapeCache(const ShapeCache&) = delete;
  ShapeCache& operator=(const ShapeCache&) = delete;

  // Start and end of a frame: counts frames for ageing and drops stale entries.
  void BeginFrame();
  void EndFrame();

  // Draws a command with valid triangles from its texture; false when the caller must draw it
  // directly (first sighting, or a shape too large to keep). scale is the renderer's output
  // pixels per canvas pixel (SDL_RenderGetScale).
  bool Draw(const engine::DrawCommand& c, glm::vec2 scale);

  const ShapeCacheStats& FrameStats() const { return stats_; }
  size_t Bytes() const { return bytes_; }
  size_t Entries() const { return count_; }
  size_t ByteBudget() const { return budget_; }
  void Clear();

  // Vertices may differ by this much (output pixels) and still use the same texture.
  static constexpr float kTolerance = 0.125f;
  // Larger shapes are drawn directly: a texture that size would be slower to blit than to fill.
  static constexpr int kMaxSide = 2048;
  static constexpr long kMaxArea = 1L << 21;

 private:
  struct Entry {
    std::vector<glm::vec2> rel;  // vertex positions minus the first vertex, output pixels
    glm::vec2 phase{0.0f};       // the first vertex's position within its output pixel
    glm::ivec2 firstPixel{0};    // the pixel of the first vertex within the texture
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
    uint64_t lastUsed = 0;  // frame
    uint64_t lastDraw = 0;  // draw count, for the order within a frame
    size_t bytes = 0;
  };
  Entry* Find(std::vector<std::unique_ptr<Entry>>& bucket, glm::vec2 phase);
  bool MakeTexture(Entry& e, const engine::DrawCommand& c, glm::vec2 scale);
  void Release(Entry& e);

  SDL_Renderer* renderer_;
  size_t budget_;
  size_t bytes_ = 0;
  size_t count_ = 0;
  uint64_t frame_ = 0;
  uint64_t draws_ = 0;
  ShapeCacheStats stats_;
  std::unordered_map<uint64_t, std::vector<std::unique_ptr<Entry>>> buckets_;
  std::vector<glm::vec2> rel_;  // the command being drawn, reused
};

}  // namespace platform
