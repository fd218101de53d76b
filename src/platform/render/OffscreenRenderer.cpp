#include "platform/render/OffscreenRenderer.h"

#include <SDL.h>

#include <stdexcept>
#include <string>

#include "platform/render/PngWriter.h"

namespace platform {

void WriteScreenshot(const DrawListRenderer& drawer, const std::filesystem::path& path) {
  int w = 0, h = 0;
  const std::vector<uint8_t> rgb = drawer.ReadPixels(w, h);
  if (rgb.empty()) throw std::runtime_error("screenshot " + path.string() + ": cannot read pixels: " + SDL_GetError());
  WritePng(path, w, h, rgb.data(), w * 3, 3);
}

OffscreenRenderer::OffscreenRenderer(int width, int height, FontFiles fonts) {
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface_) throw std::runtime_error(std::string("offscreen renderer: cannot make the surface: ") + SDL_GetError());
  renderer_ = SDL_CreateSoftwareRenderer(surface_);
  if (!renderer_) {
    SDL_FreeSurface(surface_);
    throw std::runtime_error(std::string("offscreen renderer: ") + SDL_GetError());
  }
  try {
    draw_ = std::make_unique<DrawListRenderer>(renderer_, std::move(fonts));
  } catch (...) {
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
    throw;
  }
}

OffscreenRenderer::~OffscreenRenderer() {
  draw_.reset();  // its textures belong to the renderer
  SDL_DestroyRenderer(renderer_);
  SDL_FreeSurface(surface_);
}

RenderStats OffscreenRenderer::Render(const engine::DrawList& list) {
  RenderStats stats = draw_->Draw(list);
  SDL_RenderFlush(renderer_);
  return stats;
}

void OffscreenRenderer::Screenshot(const std::filesystem::path& path) const { WriteScreenshot(*draw_, path); }

}  // namespace platform
