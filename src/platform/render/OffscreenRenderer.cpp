#include "platform/render/OffscreenRenderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <stdexcept>
#include <string>
#include <system_error>

namespace platform {

void SavePng(const std::filesystem::path& path, int width, int height, const std::vector<uint8_t>& rgb) {
  const size_t rowBytes = static_cast<size_t>(width) * 3;
  if (width <= 0 || height <= 0 || rgb.size() < rowBytes * static_cast<size_t>(height))
    throw std::invalid_argument("screenshot " + path.string() + ": no image of " + std::to_string(width) + "x" +
                                std::to_string(height) + " in " + std::to_string(rgb.size()) + " bytes");
  // SDL only reads the pixels through this surface; it does not own them.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgb.data()), width, height, 24,
                                                            static_cast<int>(rowBytes), SDL_PIXELFORMAT_RGB24);
  if (!surface) throw std::runtime_error("screenshot " + path.string() + ": " + SDL_GetError());
  // Through a temporary name, so a reader never sees half a file.
  const std::filesystem::path temp = path.string() + ".part";
  const int saved = IMG_SavePNG(surface, temp.c_str());
  SDL_FreeSurface(surface);
  std::error_code ec;
  if (saved != 0) {
    const std::string reason = IMG_GetError();
    std::filesystem::remove(temp, ec);
    throw std::runtime_error("screenshot " + path.string() + ": cannot write: " + reason);
  }
  std::filesystem::rename(temp, path, ec);
  if (ec) {
    std::filesystem::remove(temp, ec);
    throw std::runtime_error("screenshot " + path.string() + ": cannot write: " + ec.message());
  }
}

void WriteScreenshot(const DrawListRenderer& drawer, const std::filesystem::path& path) {
  int w = 0, h = 0;
  const std::vector<uint8_t> rgb = drawer.ReadPixels(w, h);
  if (rgb.empty()) throw std::runtime_error("screenshot " + path.string() + ": cannot read pixels: " + SDL_GetError());
  SavePng(path, w, h, rgb);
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
