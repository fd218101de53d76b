// Usage: bench_startup_window [seconds] [software|hardware]   (default: the window's own choice)
// The platform's share of start-up and memory: opens the game window, draws a frame like the
// game's (a body of shapes, a few dozen labels whose numbers change every frame), and keeps
// drawing for the given seconds. bench/startup.sh runs it beside the game itself.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/Log.h"
#include "engine/core/Input.h"
#include "platform/log/LogSinks.h"
#include "platform/window/Window.h"

namespace {

engine::DrawCommand Disc(glm::vec2 c, float r, engine::DrawColor color) {
  engine::DrawCommand cmd;
  cmd.kind = engine::DrawKind::Circle;
  cmd.center = c;
  cmd.radius = r;
  cmd.color = color;
  const int n = 48;
  cmd.vertices.push_back({c, color});
  for (int i = 0; i <= n; ++i) {
    const float a = 6.2831853f * i / n;
    cmd.vertices.push_back({{c.x + r * std::cos(a), c.y + r * std::sin(a)}, color});
  }
  for (int i = 1; i <= n; ++i) cmd.indices.insert(cmd.indices.end(), {0, i, i + 1});
  return cmd;
}

engine::DrawCommand Label(const std::string& text, glm::vec2 at, float size) {
  engine::DrawCommand cmd;
  cmd.kind = engine::DrawKind::Text;
  cmd.text = text;
  cmd.position = at;
  cmd.fontSize = size;
  cmd.color = {255, 255, 255, 255};
  cmd.hAlign = engine::TextHAlign::Center;
  cmd.bold = true;
  return cmd;
}

}  // namespace

int main(int argc, char** argv) {
  const double seconds = argc > 1 ? std::atof(argv[1]) : 3.0;
  platform::StderrLogSink sink;
  engine::Log::AddSink(&sink);
  try {
    platform::WindowOptions options;
    if (argc > 2) options.renderer = std::string(argv[2]) == "software" ? platform::RendererChoice::Software
                                                                        : platform::RendererChoice::Hardware;
    platform::Window window(options);
    engine::Input input;
    engine::DrawList list;
    list.clearColor = {250, 236, 230, 255};
    const auto start = std::chrono::steady_clock::now();
    long frames = 0;
    while (window.PollEvents(input)) {
      const double t = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      if (t >= seconds) break;
      list.Clear();
      list.commands.push_back(Disc({540, 900}, 180 + 10 * std::sin(t * 6), {200, 20, 40, 255}));
      for (int i = 0; i < 60; ++i)
        list.commands.push_back(Disc({90.0f + (i % 10) * 100, 1300.0f + (i / 10) * 90}, 30, {180, 40, 60, 200}));
      for (int i = 0; i < 24; ++i)
        list.commands.push_back(Label(std::to_string(frames * 7 + i * 1000) + " coins", {270.0f + (i % 2) * 540, 80.0f + (i / 2) * 60}, 40));
      input.BeginFrame();
      window.Render(list);
      ++frames;
    }
    std::printf("frames %ld in %.1f s\n", frames, seconds);
  } catch (const platform::DisplayUnavailable& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 2;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "startup_window: %s\n", e.what());
    return 1;
  }
  engine::Log::RemoveSink(&sink);
  return 0;
}
