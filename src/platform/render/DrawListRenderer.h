#pragma once
// Draws an engine::DrawList with an SDL renderer whose logical size is the 1080 x 1920 canvas:
// shapes as vertex-coloured triangles (one SDL_RenderGeometry call each; their anti-aliased
// edges come tessellated), text through a TextCache rendered at the output resolution so it
// stays sharp, pictures through a PictureCache (rasterised at their size on the output), and
// clip rects. Used by the window and by the offscreen renderer alike.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/DrawList.h"
#include "platform/render/PictureCache.h"
#include "platform/render/ShapeCache.h"
#include "platform/render/TextCache.h"

struct SDL_Renderer;
struct SDL_Vertex;
struct SDL_Texture;

namespace platform {

struct RenderStats {
  int shapes = 0;        // shapes drawn (directly or from the shape cache)
  int cachedShapes = 0;  // of those, drawn from a cached texture
  int texts = 0;         // text commands drawn
  int pictures = 0;      // picture commands drawn
  int skipped = 0;       // commands with broken geometry, or clipped away entirely
  int firstErrorIndex = -1;
};

class DrawListRenderer {
 public:
  // The renderer must outlive this object. Sets the logical size and alpha blending on it.
  explicit DrawListRenderer(SDL_Renderer* renderer, FontFiles fonts = {});
  ~DrawListRenderer();
  DrawListRenderer(const DrawListRenderer&) = delete;
  DrawListRenderer& operator=(const DrawListRenderer&) = delete;

  // Clears the target with the list's clear colour and draws every command in order. Does not
  // present.
  RenderStats Draw(const engine::DrawList& list);

  // Output pixels per canvas pixel (the letterboxed fit of the canvas into the target).
  float Scale() const;
  // The drawn canvas area as RGB rows (3 bytes a pixel, no padding), for screenshots.
  std::vector<uint8_t> ReadPixels(int& width, int& height) const;

  TextCache& Text() { return text_; }
  PictureCache& Pictures() { return pictures_; }
  // Null unless the renderer is SDL's software renderer (a GPU draws geometry faster than it
  // would blit textures of it) and the cache is on.
  ShapeCache* Shapes() { return shapesOn_ ? shapes_.get() : nullptr; }
  // On by default for the software renderer; off draws every shape directly (benchmarks, checks).
  void SetShapeCache(bool on) { shapesOn_ = on && shapes_ != nullptr; }

 private:
  void DrawShape(const engine::DrawCommand& c, RenderStats& stats, int index);
  void DrawText(const engine::DrawCommand& c, float scale);
  void DrawPicture(const engine::DrawCommand& c, RenderStats& stats, float scale);
  bool DrawPictureAsRect(const engine::DrawCommand& c, SDL_Texture* texture, float scale);
  void ApplyClip(const engine::DrawCommand& c);

  SDL_Renderer* renderer_;
  TextCache text_;
  PictureCache pictures_;
  std::unique_ptr<ShapeCache> shapes_;
  bool shapesOn_ = false;
  std::vector<SDL_Vertex> vertices_;  // reused between commands
  bool clippedAway_ = false;
  bool reportedGeometryError_ = false;
};

}  // namespace platform
