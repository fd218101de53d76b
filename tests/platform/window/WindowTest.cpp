// The real window, on a virtual display: this suite starts its own Xvfb when none is set and the
// server is installed, so it runs in plain test runs too.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <string>

#include "../TempDir.h"
#include "engine/core/World.h"
#include "platform/window/Window.h"

namespace {

// Saves and restores environment variables a test changes.
class EnvGuard {
 public:
  explicit EnvGuard(std::initializer_list<const char*> names) {
    for (const char* n : names) {
      const char* v = std::getenv(n);
      saved_.push_back({n, v != nullptr, v ? v : ""});
    }
  }
  ~EnvGuard() {
    for (const auto& s : saved_) s.had ? setenv(s.name.c_str(), s.value.c_str(), 1) : unsetenv(s.name.c_str());
  }

 private:
  struct Saved {
    std::string name;
    bool had;
    std::string value;
  };
  std::vector<Saved> saved_;
};

TEST(GpuDeviceTest, FoundByItsDeviceNodes) {
  platform_test::TempDir dev;
  EXPECT_FALSE(platform::GpuDevicePresent(dev.path()));
  std::filesystem::create_directory(dev.path() / "dri");
  std::ofstream(dev.path() / "dri" / "by-path");
  EXPECT_FALSE(platform::GpuDevicePresent(dev.path()));
  std::ofstream(dev.path() / "dri" / "renderD128");
  EXPECT_TRUE(platform::GpuDevicePresent(dev.path()));
  platform_test::TempDir nvidia;
  std::ofstream(nvidia.path() / "nvidia0");
  EXPECT_TRUE(platform::GpuDevicePresent(nvidia.path()));
}

TEST(WindowDisplayTest, NoDisplayIsOneLineThatSaysWhatToDo) {
  EnvGuard env({"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "XDG_RUNTIME_DIR"});
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  unsetenv("SDL_VIDEODRIVER");
  try {
    platform::Window window;
    FAIL() << "opened a window without a display";
  } catch (const platform::DisplayUnavailable& e) {
    EXPECT_STREQ(e.what(), "no display: run with --headless, or under xvfb-run");
  }
  // A display variable that leads nowhere: SDL would fall back to its invisible driver.
  setenv("DISPLAY", ":9731", 1);
  try {
    platform::Window window;
    FAIL() << "opened a window on a display that does not exist";
  } catch (const platform::DisplayUnavailable& e) {
    EXPECT_EQ(std::string(e.what()).rfind("no display: run with --headless, or under xvfb-run", 0), 0u) << e.what();
  }
}

class WindowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    const char* display = std::getenv("DISPLAY");
    if (display && *display) return;
    if (std::system("command -v Xvfb >/dev/null 2>&1") != 0) return;
    int fds[2];
    if (pipe(fds) != 0) return;
    xvfb_ = fork();
    if (xvfb_ == 0) {
      close(fds[0]);
      const std::string fd = std::to_string(fds[1]);
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1024x1024x24", "-nolisten", "tcp",
             static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fds[1]);
    // Xvfb writes its display number and a newline once it accepts clients.
    std::string number;
    char c;
    for (;;) {
      const ssize_t n = read(fds[0], &c, 1);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0 || c == '\n') break;
      number += c;
    }
    close(fds[0]);
    if (!number.empty()) {
      setenv("DISPLAY", (":" + number).c_str(), 1);
      ownDisplay_ = true;
    } else {
      xvfbFailed_ = true;
    }
  }
  static void TearDownTestSuite() {
    if (xvfb_ > 0) {
      kill(xvfb_, SIGTERM);
      waitpid(xvfb_, nullptr, 0);
      xvfb_ = 0;
    }
    if (ownDisplay_) unsetenv("DISPLAY");
    ownDisplay_ = false;
  }
  void SetUp() override {
    const char* display = std::getenv("DISPLAY");
    ASSERT_FALSE(xvfbFailed_) << "Xvfb is installed but did not start";
    if (!display || !*display) GTEST_SKIP() << "no display and no Xvfb to make one";
  }

  static inline pid_t xvfb_ = 0;
  static inline bool ownDisplay_ = false;
  static inline bool xvfbFailed_ = false;
};

engine::DrawCommand Quad(engine::Rect r, engine::DrawColor c) {
  engine::DrawCommand cmd;
  cmd.kind = engine::DrawKind::Mesh;
  cmd.vertices = {{r.Min(), c}, {{r.x + r.width, r.y}, c}, {r.Max(), c}, {{r.x, r.y + r.height}, c}};
  cmd.indices = {0, 1, 2, 0, 2, 3};
  return cmd;
}

TEST_F(WindowTest, OpensPortraitWithTheTitleAndDrawsTheCanvas) {
  for (bool software : {false, true}) {
    SCOPED_TRACE(software ? "software renderer" : "hardware renderer, or software where there is none");
    platform::WindowOptions options;
    options.width = 270;
    options.height = 480;
    options.renderer = software ? platform::RendererChoice::Software : platform::RendererChoice::Hardware;
    platform::Window window(options);
    EXPECT_STREQ(SDL_GetWindowTitle(window.Handle()), "Heartflow");
    EXPECT_TRUE(SDL_GetWindowFlags(window.Handle()) & SDL_WINDOW_RESIZABLE);
    if (software) { EXPECT_TRUE(window.Software()); }
    EXPECT_GT(window.FramePeriod(), 0.0);

    engine::DrawList list;
    list.clearColor = {0, 0, 80, 255};
    list.commands.push_back(Quad({0, 0, 540, 1920}, {255, 0, 0, 255}));
    window.Render(list);

    platform_test::TempDir dir;
    const auto shot = dir.path() / "window.png";
    window.Screenshot(list, shot);
    int w = 0, h = 0;
    const auto px = window.Drawer().ReadPixels(w, h);
    EXPECT_EQ(w, 270);
    EXPECT_EQ(h, 480);
    ASSERT_FALSE(px.empty());
    EXPECT_EQ(px[(100 * w + 10) * 3 + 0], 255) << "left half is the red quad";
    EXPECT_EQ(px[(100 * w + 260) * 3 + 2], 80) << "right half is the clear colour";
    // The file holds the same picture, read back by SDL2_image.
    SDL_Surface* read = IMG_Load(shot.c_str());
    ASSERT_NE(read, nullptr) << IMG_GetError();
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(read, SDL_PIXELFORMAT_RGB24, 0);
    SDL_FreeSurface(read);
    ASSERT_NE(rgb, nullptr);
    EXPECT_EQ(rgb->w, 270);
    EXPECT_EQ(rgb->h, 480);
    const auto* row = static_cast<const uint8_t*>(rgb->pixels) + 100 * rgb->pitch;
    EXPECT_EQ(row[10 * 3 + 0], 255) << "the file's left half is red";
    EXPECT_EQ(row[260 * 3 + 2], 80) << "the file's right half is the clear colour";
    SDL_FreeSurface(rgb);
  }
}

TEST_F(WindowTest, MouseEventsReachTheInputInCanvasPixels) {
  platform::WindowOptions options;
  options.width = 450;
  options.height = 900;  // taller than 9:16: 50 px bars above and below
  platform::Window window(options);
  engine::Input input;
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = 225;
  e.button.y = 450;
  e.button.windowID = SDL_GetWindowID(window.Handle());
  SDL_PushEvent(&e);
  EXPECT_TRUE(window.PollEvents(input));
  input.BeginFrame();
  EXPECT_TRUE(input.PointerDown());
  EXPECT_NEAR(input.PointerPosition().x, 540, 1);
  EXPECT_NEAR(input.PointerPosition().y, 960, 1);

  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  EXPECT_FALSE(window.PollEvents(input));
  EXPECT_TRUE(window.QuitRequested());
}

// A window out of focus or minimised is a game in the background; back in focus or restored, it
// has returned. Each change reaches the World once.
TEST_F(WindowTest, FocusAndMinimisingPauseAndResumeTheGame) {
  platform::Window window(platform::WindowOptions{});
  engine::World world;
  // The window's own first events (shown, focus) come first.
  for (int i = 0; i < 5; ++i) {
    SDL_Delay(20);
    window.PollEvents(world);
  }
  world.SetApplicationPaused(false);
  std::vector<bool> heard;
  world.AddPauseListener(&heard, [&heard](bool paused) { heard.push_back(paused); });
  struct Case {
    Uint8 event;
    bool paused;
  };
  for (const Case& c : std::vector<Case>{{SDL_WINDOWEVENT_FOCUS_LOST, true},
                                         {SDL_WINDOWEVENT_MINIMIZED, true},
                                         {SDL_WINDOWEVENT_RESTORED, false},
                                         {SDL_WINDOWEVENT_MINIMIZED, true},
                                         {SDL_WINDOWEVENT_FOCUS_GAINED, false}}) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = c.event;
    e.window.windowID = SDL_GetWindowID(window.Handle());
    SDL_PushEvent(&e);
    window.PollEvents(world);
    EXPECT_EQ(world.ApplicationPaused(), c.paused) << static_cast<int>(c.event);
  }
  EXPECT_EQ(heard, (std::vector<bool>{true, false, true, false}));
  world.RemovePauseListener(&heard);
}

}  // namespace

namespace {

TEST_F(WindowTest, AResizedSoftwareWindowIsRedrawnWholeAtItsNewSize) {
  platform::WindowOptions options;
  options.width = 270;
  options.height = 480;
  options.renderer = platform::RendererChoice::Software;
  platform::Window window(options);
  ASSERT_TRUE(window.Drawer().RedrawChangesOnly());
  engine::Input input;
  engine::DrawList list;
  list.clearColor = {0, 0, 80, 255};
  list.commands.push_back(Quad({0, 0, 540, 1920}, {255, 0, 0, 255}));
  list.commands.push_back(Quad({100, 900, 200, 200}, {0, 255, 0, 255}));
  window.Render(list);
  window.Render(list);

  SDL_SetWindowSize(window.Handle(), 360, 480);  // wider: bars beside the canvas
  for (int i = 0; i < 50; ++i) {
    window.PollEvents(input);
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(SDL_GetRenderer(window.Handle()), &w, &h);
    if (w == 360) break;
    SDL_Delay(10);
  }
  list.commands[1] = Quad({700, 900, 200, 200}, {0, 255, 0, 255});  // and a shape moved
  const platform::RenderStats stats = window.Render(list);
  EXPECT_TRUE(stats.whole) << "a new size redraws everything";
  int w = 0, h = 0;
  const auto got = window.Drawer().ReadPixels(w, h);
  window.Drawer().SetRedrawChangesOnly(false);
  window.Render(list);
  int w2 = 0, h2 = 0;
  const auto want = window.Drawer().ReadPixels(w2, h2);
  ASSERT_EQ(w, w2);
  ASSERT_EQ(h, h2);
  EXPECT_EQ(w, 270) << "the canvas keeps its height, with bars beside it";
  EXPECT_TRUE(got == want) << "the picture after the resize is the whole redraw's";
}

}  // namespace
