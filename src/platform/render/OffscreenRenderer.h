#pragma once
// Renders draw lists into an SDL software surface with no window and no display, so headless
// runs and tests get the same pictures (and screenshots) as the window.
#include <cstdint>
#include <filesystem>
#include <vector>

#include "platform/render/DrawListRenderer.h"

struct SDL_Surface;

namespace platform {

class OffscreenRenderer {
 public:
  // The image size in pixels; the canvas is fitted into it with letterboxing like the window.
  // Throws std::runtime_error when SDL cannot make the surface or a font cannot be opened.
  explicit OffscreenRenderer(int width = 1080, int height = 1920, FontFiles fonts = {});
  ~OffscreenRenderer();
  OffscreenRenderer(const OffscreenRenderer&) = delete;
  OffscreenRenderer& operator=(const OffscreenRenderer&) = delete;

  RenderStats Render(const engine::DrawList& list);
  // The last rendered image of the canvas area, as a PNG.
  void Screenshot(const std::filesystem::path& path) const;
  // The last rendered canvas area as RGB rows.
  std::vector<uint8_t> Pixels(int& width, int& height) const { return draw_->ReadPixels(width, height); }

  DrawListRenderer& Drawer() { return *draw_; }

 private:
  SDL_Surface* surface_ = nullptr;
  struct SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<DrawListRenderer> draw_;
};

// Writes the canvas area currently drawn by `drawer` to a PNG file.
void WriteScreenshot(const DrawListRenderer& drawer, const std::filesystem::path& path);

// Writes `height` rows of `width` RGB pixels as a PNG through SDL2_image, into a temporary name
// beside `path` renamed over it. Throws std::invalid_argument when the pixels do not make that
// image and std::runtime_error naming the file when it cannot be written.
void SavePng(const std::filesystem::path& path, int width, int height, const std::vector<uint8_t>& rgb);

}  // namespace platform
