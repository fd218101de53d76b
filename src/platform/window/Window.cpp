#include "platform/window/Window.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <thread>

#include "engine/Log.h"
#include "engine/core/World.h"
#include "platform/render/OffscreenRenderer.h"
#include "platform/window/ProcessClock.h"

namespace platform {
namespace {

constexpr const char* kNoDisplay = "no display: run with --headless, or under xvfb-run";

bool EnvSet(const char* name) {
  const char* v = std::getenv(name);
  return v && *v;
}

}  // namespace

bool GpuDevicePresent(const std::filesystem::path& dev) {
  std::error_code ec;
  if (std::filesystem::exists(dev / "nvidia0", ec)) return true;
  for (const auto& entry : std::filesystem::directory_iterator(dev / "dri", ec)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("card", 0) == 0 || name.rfind("renderD", 0) == 0) return true;
  }
  return false;
}

// Read by LeakSanitizer in sanitizer builds only: libdbus, which SDL opens while looking for a
// display, keeps a buffer it never frees after SDL shuts down.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }

Window::Window(const WindowOptions& options) : targetFps_(options.targetFps) {
  // SDL 2.26 quietly falls back to an invisible "offscreen" driver when there is no display;
  // a player would get a window nobody can see, so check first and after.
  const bool driverChosen = EnvSet("SDL_VIDEODRIVER");
  if (!driverChosen && !EnvSet("DISPLAY") && !EnvSet("WAYLAND_DISPLAY")) throw DisplayUnavailable(kNoDisplay);
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
    throw DisplayUnavailable(std::string(kNoDisplay) + " (" + SDL_GetError() + ")");
  videoStarted_ = true;
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driverChosen && driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) {
    Destroy(true);
    throw DisplayUnavailable(kNoDisplay);
  }

  window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                             options.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_) {
    const std::string reason = SDL_GetError();
    Destroy(true);
    throw DisplayUnavailable(std::string(kNoDisplay) + " (" + reason + ")");
  }

  const bool software = options.renderer == RendererChoice::Software ||
                        (options.renderer == RendererChoice::Auto && !GpuDevicePresent());
  const Uint32 vsyncFlag = options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
  if (!software) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | vsyncFlag);
  if (!renderer_) {
    if (!software) engine::Log::Info(std::string("window: no hardware renderer (") + SDL_GetError() + "); using software");
    // Present the software frame with X11/Wayland directly; left to itself SDL would load an
    // OpenGL driver just to copy the frame to the screen.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  }
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer_, &info);
  rendererName_ = info.name ? info.name : "";
  software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  // The software renderer's present does not wait for the display; the pacer keeps the rate.
  vsync_ = !software_ && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;

  SDL_DisplayMode mode{};
  const int display = SDL_GetWindowDisplayIndex(window_);
  if (SDL_GetCurrentDisplayMode(display < 0 ? 0 : display, &mode) == 0) refreshHz_ = mode.refresh_rate;
  pacer_.Configure(refreshHz_, targetFps_, vsync_);

  try {
    draw_ = std::make_unique<DrawListRenderer>(renderer_, options.fonts);
  } catch (...) {
    Destroy(true);
    throw;
  }
  engine::Log::Info("window: " + std::to_string(options.width) + "x" + std::to_string(options.height) +
                    ", renderer " + rendererName_ + (vsync_ ? " with vsync" : " without vsync") + ", display " +
                    (refreshHz_ > 0 ? std::to_string(refreshHz_) + " Hz" : std::string("rate unknown")));
}

Window::~Window() { Destroy(false); }

void Window::Destroy(bool stopVideo) {
  draw_.reset();  // its textures belong to the renderer
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  renderer_ = nullptr;
  window_ = nullptr;
  // A window that opened leaves SDL's video running until the process ends: quitting it unloads
  // the X11 libraries, whose few unfreed allocations LeakSanitizer then reports as leaks of
  // unknown modules. A failed start does stop it, so a later attempt picks its driver afresh.
  if (videoStarted_ && stopVideo) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
    videoStarted_ = false;
  }
}

bool Window::PollEvents(engine::World& world) {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_WINDOWEVENT) {
      WindowEvent(e.window.event);
      // A window out of focus or minimised is an app in the background.
      const uint8_t event = e.window.event;
      if (event == SDL_WINDOWEVENT_FOCUS_LOST || event == SDL_WINDOWEVENT_MINIMIZED) world.SetApplicationPaused(true);
      if (event == SDL_WINDOWEVENT_FOCUS_GAINED || event == SDL_WINDOWEVENT_RESTORED) world.SetApplicationPaused(false);
    }
    if (events_.Translate(e, world.input())) quit_ = true;
  }
  return !quit_;
}

bool Window::PollEvents(engine::Input& input) {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_WINDOWEVENT) WindowEvent(e.window.event);
    if (events_.Translate(e, input)) quit_ = true;
  }
  return !quit_;
}

void Window::WindowEvent(uint8_t event) {
  switch (event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESIZED:
      // The software renderer's surface is made anew at the new size.
      draw_->Invalidate();
      wholePresent_ = true;
      break;
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
      // The display lost what it showed of the window; the surface still holds the picture.
      wholePresent_ = true;
      break;
    default:
      break;
  }
}

RenderStats Window::Render(const engine::DrawList& list) {
  RenderStats stats = draw_->Draw(list);
  Present();
  return stats;
}

void Window::Screenshot(const engine::DrawList& list, const std::filesystem::path& path) {
  draw_->Draw(list);
  // The window shows another picture than the one just drawn.
  wholePresent_ = true;
  WriteScreenshot(*draw_, path);
}

void Window::PresentChanges() {
  // With the software renderer and changes-only drawing, only the changed boxes of the surface go
  // to the display, and an unchanged frame sends nothing.
  if (!software_ || !draw_->RedrawChangesOnly() || wholePresent_ || !presented_) {
    SDL_RenderPresent(renderer_);
    wholePresent_ = false;
    return;
  }
  SDL_RenderFlush(renderer_);
  const std::vector<PixelBox>& boxes = draw_->ChangedOutput();
  if (boxes.empty()) return;
  rects_.clear();
  for (const PixelBox& b : boxes) rects_.push_back(SDL_Rect{b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0});
  if (SDL_UpdateWindowSurfaceRects(window_, rects_.data(), static_cast<int>(rects_.size())) != 0) SDL_RenderPresent(renderer_);
}

void Window::Present() {
  PresentChanges();
  if (!presented_) {
    presented_ = true;
    const long ms = MillisecondsSinceProcessStart();
    engine::Log::Info("window: first frame presented " + (ms >= 0 ? std::to_string(ms) : std::string("?")) +
                      " ms after process start");
  }
  const auto wait = pacer_.AfterPresent(FramePacer::Clock::now());
  if (wait > FramePacer::Clock::duration::zero()) std::this_thread::sleep_for(wait);
}

void Window::SetTargetFps(int fps) {
  if (fps == targetFps_) return;
  targetFps_ = fps;
  pacer_.Configure(refreshHz_, targetFps_, vsync_);
}

}  // namespace platform
