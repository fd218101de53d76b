#pragma once
// The game's window: portrait, resizable, titled "Heartflow", with a vsync'd SDL renderer
// (hardware where present, software otherwise) whose logical size is the 1080 x 1920 canvas,
// fitted into the window with letterbox bars. It feeds mouse, touch and keys into a World's
// input, draws draw lists, writes screenshots and paces frames.
#include <SDL_rect.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/render/DrawList.h"
#include "platform/render/DrawListRenderer.h"
#include "platform/window/EventTranslator.h"
#include "platform/window/FramePacer.h"

struct SDL_Window;
struct SDL_Renderer;

namespace engine {
class World;
}

namespace platform {

// No display to open a window on. The message is the one line to show the player.
class DisplayUnavailable : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

enum class RendererChoice {
  Auto,      // hardware when the machine has a GPU device, else software
  Hardware,  // SDL's accelerated renderer, falling back to software when it cannot be made
  Software,  // SDL's software renderer, presented straight to the window
};

// Whether the machine has a GPU device node (/dev/dri/card*, /dev/dri/renderD*, /dev/nvidia0).
// Without one, "hardware" OpenGL is Mesa's llvmpipe: slower to start than SDL's own software
// renderer and some 90 MB heavier.
bool GpuDevicePresent(const std::filesystem::path& dev = "/dev");

struct WindowOptions {
  int width = 450;
  int height = 800;
  std::string title = "Heartflow";
  bool vsync = true;
  RendererChoice renderer = RendererChoice::Auto;
  int targetFps = 0;           // the game's frame-rate lock; 0 = the display's rate
  FontFiles fonts;
};

class Window {
 public:
  // Throws DisplayUnavailable ("no display: run with --headless, or under xvfb-run") when there
  // is no display, std::runtime_error for other failures (no renderer, missing fonts).
  explicit Window(const WindowOptions& options = {});
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Handles every pending event; input goes to the world's input. Returns false once the player
  // has asked to quit (closed the window), and keeps returning false.
  bool PollEvents(engine::World& world);
  bool PollEvents(engine::Input& input);
  bool QuitRequested() const { return quit_; }

  // Draws the list, presents it and waits out the frame's slot (vsync and the frame-rate lock).
  RenderStats Render(const engine::DrawList& list);
  // Draws the list and writes the canvas area to a PNG without presenting it; the next Render
  // shows the frame as usual. Throws std::runtime_error naming the file when it cannot be written.
  void Screenshot(const engine::DrawList& list, const std::filesystem::path& path);

  // The game's frame-rate lock (0 = none); takes effect from the next frame.
  void SetTargetFps(int fps);
  int RefreshRate() const { return refreshHz_; }  // 0 when the display does not say
  const std::string& RendererName() const { return rendererName_; }
  bool Software() const { return software_; }
  bool VsyncActive() const { return vsync_; }
  double FramePeriod() const { return pacer_.Period(); }

  // Sends the last drawn frame to the display without waiting: the whole window, or what changed
  // (Render does this, then paces).
  void PresentChanges();

  SDL_Window* Handle() const { return window_; }
  DrawListRenderer& Drawer() { return *draw_; }

 private:
  void Present();
  void WindowEvent(uint8_t event);
  void Destroy(bool stopVideo);

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<DrawListRenderer> draw_;
  EventTranslator events_;
  FramePacer pacer_;
  std::string rendererName_;
  bool software_ = false;
  bool vsync_ = false;
  int refreshHz_ = 0;
  int targetFps_ = 0;
  bool quit_ = false;
  bool presented_ = false;
  bool wholePresent_ = true;      // the display needs the whole window at the next present
  std::vector<SDL_Rect> rects_;   // the changed boxes of a present, reused
  bool videoStarted_ = false;
};

}  // namespace platform
