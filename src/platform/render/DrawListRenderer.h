#pragma once
// Draws an engine::DrawList with an SDL renderer whose logical size is the 1080 x 1920 canvas:
// shapes as vertex-coloured triangles (one SDL_RenderGeometry call each; their anti-aliased
// edges come tessellated), text through a TextCache rendered at the output resolution so it
// stays sharp, pictures through a PictureCache (rasterised at their size on the output), and
// clip rects. Used by the window and by the offscreen renderer alike.
//
// On the software renderers the target keeps its pixels from one frame to the next, so a frame
// redraws only what changed (see FrameDamage): every command is summed up as a footprint (its
// look and the box it can touch), the footprints are compared with the last frame's, and the
// damaged boxes are cleared and redrawn with every command that reaches into them, clipped to
// them. A frame like the last costs the comparison alone.
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/DrawList.h"
#include "platform/render/FrameDamage.h"
#include "platform/render/PictureCache.h"
#include "platform/render/ShapeCache.h"
#include "platform/render/TextCache.h"

struct SDL_Renderer;
struct SDL_Vertex;
struct SDL_Texture;

namespace platform {

struct RenderStats {
  int shapes = 0;        // shapes drawn (directly or from the shape cache), into the base picture too
  int cachedShapes = 0;  // of those, drawn from a cached texture
  int texts = 0;         // text commands drawn
  int pictures = 0;      // picture commands drawn
  int skipped = 0;       // commands with broken geometry, or clipped away entirely
  int firstErrorIndex = -1;
  bool whole = true;     // the whole target was redrawn
  int boxes = 0;         // else: how many damaged boxes were redrawn (0: the frame was unchanged)
  long area = 0;         // canvas pixels redrawn
  int fromBase = 0;      // commands drawn under the redrawn boxes as a copy of the base picture
};

class DrawListRenderer {
 public:
  // The renderer must outlive this object. Sets the logical size and alpha blending on it.
  explicit DrawListRenderer(SDL_Renderer* renderer, FontFiles fonts = {});
  ~DrawListRenderer();
  DrawListRenderer(const DrawListRenderer&) = delete;
  DrawListRenderer& operator=(const DrawListRenderer&) = delete;

  // Draws the list's picture: clears with its clear colour and draws every command in order,
  // or, redrawing changes only, brings the last picture up to this list. Does not present.
  RenderStats Draw(const engine::DrawList& list);

  // On by default for the software renderers, whose target keeps its pixels; off redraws the
  // whole picture every frame (benchmarks, checks).
  void SetRedrawChangesOnly(bool on);
  bool RedrawChangesOnly() const { return changesOnly_; }
  // The next Draw redraws everything (the target lost its pixels: a resized window).
  void Invalidate();
  // What the last Draw changed, in output pixels of the target (padded, within the output):
  // empty when nothing changed; the whole output after a whole redraw.
  const std::vector<PixelBox>& ChangedOutput() const { return changedOutput_; }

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
  // Where a text block goes, in output pixels.
  struct TextPlace {
    const TextCache::Block* block = nullptr;
    float left = 0, top = 0;
  };
  // The clip a command is drawn under: off, a box in whole canvas pixels, or nothing visible.
  struct ClipState {
    bool enabled = false;
    bool away = false;
    PixelBox box;
  };

  // Every drawn command's footprint, into now_ (one per command; clip commands and commands that
  // draw nothing get an empty box).
  void Footprints(const engine::DrawList& list, float scale);
  // Draws the commands that reach into `within` (all of them when null), clipped to it.
  void DrawCommands(const engine::DrawList& list, float scale, size_t begin, size_t end, const PixelBox* within,
                    RenderStats& stats);
  // Brings the base picture (the first split_ commands, drawn into a texture of the target's
  // size) up to this frame, moving the split first; false when there is no base.
  bool UpdateBase(const engine::DrawList& list, float scale, int outW, int outH, const Damage* damage,
                  RenderStats& stats);
  // Clears (or lays the base under) one box and draws the commands begin..end that reach into it.
  void RedrawBox(const engine::DrawList& list, float scale, const PixelBox& box, size_t begin, size_t end,
                 bool fromBase, RenderStats& stats);
  // The output pixels SDL's clip covers for a canvas rect, and a canvas rect covering given ones.
  PixelBox ClipOutput(const PixelBox& canvas) const;
  PixelBox ClipFor(const PixelBox& out) const;
  static PixelBox Reach(const PixelBox& damaged, float scale);
  // Copies the base picture onto the target under the current clip.
  void CopyBase();
  void DrawShape(const engine::DrawCommand& c, RenderStats& stats, int index);
  void DrawText(const engine::DrawCommand& c, float scale);
  void DrawPicture(const engine::DrawCommand& c, RenderStats& stats, float scale);
  bool DrawPictureAsRect(const engine::DrawCommand& c, SDL_Texture* texture, float scale);
  static glm::vec2 PictureSize(const engine::DrawCommand& c, float scale);
  TextPlace PlaceText(const engine::DrawCommand& c, float scale);
  static ClipState ClipOf(const engine::DrawCommand& c);
  void ApplyClip(const ClipState& clip, const PixelBox* within);
  static PixelBox ToOutput(const PixelBox& canvas, float scale, int outW, int outH);

  SDL_Renderer* renderer_;
  TextCache text_;
  PictureCache pictures_;
  std::unique_ptr<ShapeCache> shapes_;
  bool shapesOn_ = false;
  std::vector<SDL_Vertex> vertices_;  // reused between commands
  bool clippedAway_ = false;
  glm::vec2 clipScale_{1.0f};  // the renderer's scale, as SDL applies it to clip rects
  bool reportedGeometryError_ = false;

  bool software_ = false;
  bool changesOnly_ = false;
  bool haveLast_ = false;
  float lastScale_ = 0.0f;
  int lastOutW_ = 0, lastOutH_ = 0;
  engine::DrawColor lastClear_;
  std::vector<Footprint> last_, now_;
  FrameDamage damage_;
  std::vector<PixelBox> changedOutput_;

  // A changed command covering at least this many canvas pixels (a twentieth of the canvas) is
  // drawn over the base picture rather than into it.
  static constexpr long kLargeChange = 1080L * 1920 / 20;
  static constexpr int kRaiseAfterFrames = 30;
  SDL_Texture* base_ = nullptr;
  int baseW_ = 0, baseH_ = 0;
  bool baseValid_ = false;
  size_t split_ = 0;
  int raiseWait_ = 0;
  float baseScale_ = 0.0f;
  engine::DrawColor baseClear_;
  std::vector<Footprint> baseLast_, baseNow_;
  FrameDamage baseDamage_;
};

}  // namespace platform
