#include "app/heartflow/SessionRecorder.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <cstdio>
#include <fstream>

#include "app/heartflow/OutputFile.h"

namespace app {
namespace {

// Canvas pixels with two decimals: the play script's points, and exact enough for any pointer.
std::string Point(glm::vec2 p) {
  char text[64];
  std::snprintf(text, sizeof text, "%.2f,%.2f", static_cast<double>(p.x), static_cast<double>(p.y));
  return text;
}

}  // namespace

SessionRecorder::SessionRecorder(RecordingSettings settings) : settings_(std::move(settings)) {}

std::string SessionRecorder::Wait(int64_t frames) const {
  // The runner counts a wait down by the same float frame time, so the whole digits of the
  // product give back exactly this many frames.
  char text[64];
  std::snprintf(text, sizeof text, "wait %.17g", static_cast<double>(frames) * static_cast<double>(settings_.frameSeconds));
  return text;
}

void SessionRecorder::Observe(const engine::Input::Applied& e) {
  const int64_t frame = frame_ < 0 ? 0 : frame_;
  if (frame > lastEventFrame_) lines_.push_back(Wait(frame - lastEventFrame_));
  lastEventFrame_ = frame;
  using K = engine::Input::Applied::Kind;
  // Points outside the canvas (a drag past the window's edge) are kept on its border.
  const glm::vec2 p{std::clamp(e.pos.x, 0.0f, engine::kCanvasWidth), std::clamp(e.pos.y, 0.0f, engine::kCanvasHeight)};
  switch (e.kind) {
    case K::Down: lines_.push_back("pointer-down " + Point(p)); break;
    case K::Move: lines_.push_back("pointer-move " + Point(p)); break;
    case K::Up: lines_.push_back("pointer-up " + Point(p)); break;
    case K::KeyDown: lines_.push_back("key-down " + e.key); break;
    case K::KeyUp: lines_.push_back("key-up " + e.key); break;
  }
}

std::string SessionRecorder::Script() const {
  char head[256];
  std::snprintf(head, sizeof head,
                "# heartflow session: replay with --play FILE --seed %u --fixed-dt %.9g --flavour %s%s --store memory\n",
                settings_.seed, static_cast<double>(settings_.frameSeconds), settings_.flavour.c_str(),
                settings_.autoplay ? " --autoplay" : "");
  std::string text = head;
  for (const auto& l : lines_) text += l + "\n";
  // The runner lets the frame after a finished wait run too, so the last wait is one frame short.
  if (frame_ > lastEventFrame_) text += Wait(frame_ - lastEventFrame_) + "\n";
  return text;
}

void SessionRecorder::Write(const std::filesystem::path& path) const {
  const std::string text = Script();
  WriteOutputFile(path, "recorded session", [&](const std::filesystem::path& temp) {
    std::ofstream out(temp, std::ios::binary);
    out << text;
    out.flush();
    if (!out) throw std::runtime_error("write failed");
  });
}

}  // namespace app
