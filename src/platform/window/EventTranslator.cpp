#include "platform/window/EventTranslator.h"

#include <SDL.h>

#include <cctype>

namespace platform {
namespace {

constexpr float kCanvasW = engine::kCanvasWidth;
constexpr float kCanvasH = engine::kCanvasHeight;

}  // namespace

std::string EventTranslator::KeyName(int32_t sdlKeycode) {
  std::string name = SDL_GetKeyName(static_cast<SDL_Keycode>(sdlKeycode));
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return name;
}

bool EventTranslator::Translate(const SDL_Event& e, engine::Input& input) {
  switch (e.type) {
    case SDL_QUIT:
      return true;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_CLOSE) return true;
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        // The release would go to another window: drop what is held rather than leave it stuck.
        input.Clear();
        mouseHeld_ = false;
        finger_.reset();
      }
      return false;
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || PointerHeld()) return false;
      mouseHeld_ = true;
      input.InjectPointerDown({static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
      return false;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID || finger_) return false;
      input.InjectPointerMove({static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)});
      return false;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseHeld_) return false;
      mouseHeld_ = false;
      input.InjectPointerUp({static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
      return false;
    case SDL_FINGERDOWN:
      if (PointerHeld()) return false;  // a second finger is not the primary pointer
      finger_ = e.tfinger.fingerId;
      input.InjectPointerDown({e.tfinger.x * kCanvasW, e.tfinger.y * kCanvasH});
      return false;
    case SDL_FINGERMOTION:
      if (finger_ != e.tfinger.fingerId) return false;
      input.InjectPointerMove({e.tfinger.x * kCanvasW, e.tfinger.y * kCanvasH});
      return false;
    case SDL_FINGERUP:
      if (finger_ != e.tfinger.fingerId) return false;
      finger_.reset();
      input.InjectPointerUp({e.tfinger.x * kCanvasW, e.tfinger.y * kCanvasH});
      return false;
    case SDL_KEYDOWN:
      if (!e.key.repeat) {
        const std::string name = KeyName(e.key.keysym.sym);
        if (!name.empty()) input.InjectKeyDown(name);
      }
      return false;
    case SDL_KEYUP: {
      const std::string name = KeyName(e.key.keysym.sym);
      if (!name.empty()) input.InjectKeyUp(name);
      return false;
    }
    default:
      return false;
  }
}

}  // namespace platform
