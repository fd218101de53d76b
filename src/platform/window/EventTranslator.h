#pragma once
// Turns SDL events into the engine's input. The mouse's left button and the first finger on the
// screen are the one primary pointer (SDL's mouse events synthesised from touches are ignored, so
// a tap is not seen twice). Positions are canvas pixels: SDL has already mapped them through the
// renderer's logical size, letterbox included, so points over the bars lie outside 0..1080 x 0..1920.
#include <cstdint>
#include <optional>
#include <string>

#include <glm/vec2.hpp>

#include "engine/core/Input.h"

union SDL_Event;

namespace platform {

class EventTranslator {
 public:
  // Feeds one event into the input. Returns true when the event asks the game to quit.
  bool Translate(const SDL_Event& event, engine::Input& input);
  bool PointerHeld() const { return mouseHeld_ || finger_.has_value(); }

  // The engine's name of a key: SDL's name in lower case ("a", "space", "escape", "left").
  static std::string KeyName(int32_t sdlKeycode);

 private:
  bool mouseHeld_ = false;
  std::optional<int64_t> finger_;
};

}  // namespace platform
