#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/window/EventTranslator.h"

namespace {

SDL_Event Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = x, e.motion.y = y, e.motion.which = which;
  } else {
    e.button.x = x, e.button.y = y, e.button.button = button, e.button.which = which;
  }
  return e;
}

SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

SDL_Event Key(Uint32 type, SDL_Keycode sym, bool repeat = false) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = sym;
  e.key.repeat = repeat;
  return e;
}

class EventTranslatorTest : public ::testing::Test {
 protected:
  void Feed(const SDL_Event& e) { EXPECT_FALSE(events_.Translate(e, input_)); }
  void Frame() { input_.BeginFrame(); }
  platform::EventTranslator events_;
  engine::Input input_;
};

TEST_F(EventTranslatorTest, LeftMouseButtonIsThePointer) {
  Feed(Mouse(SDL_MOUSEBUTTONDOWN, 100, 200));
  Frame();
  EXPECT_TRUE(input_.PointerDown());
  EXPECT_EQ(input_.PointerPosition(), glm::vec2(100, 200));
  Feed(Mouse(SDL_MOUSEMOTION, 150, 260));
  Feed(Mouse(SDL_MOUSEBUTTONDOWN, 0, 0, SDL_BUTTON_RIGHT));  // other buttons are not the pointer
  Frame();
  EXPECT_TRUE(input_.PointerHeld());
  EXPECT_EQ(input_.PointerPosition(), glm::vec2(150, 260));
  Feed(Mouse(SDL_MOUSEBUTTONUP, 0, 0, SDL_BUTTON_RIGHT));
  Frame();
  EXPECT_TRUE(input_.PointerHeld());
  Feed(Mouse(SDL_MOUSEBUTTONUP, 160, 270));
  Frame();
  EXPECT_TRUE(input_.PointerUp());
  EXPECT_FALSE(input_.PointerHeld());
}

TEST_F(EventTranslatorTest, FirstFingerIsThePointerInCanvasPixels) {
  Feed(Finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f));
  // SDL's copy of the touch as a mouse event must not press a second time.
  Feed(Mouse(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID));
  Feed(Finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f));  // a second finger is ignored
  Frame();
  EXPECT_TRUE(input_.PointerDown());
  EXPECT_EQ(input_.PointerPosition(), glm::vec2(540, 480));
  Feed(Finger(SDL_FINGERMOTION, 8, 0.1f, 0.1f));
  Feed(Finger(SDL_FINGERMOTION, 7, 0.25f, 0.5f));
  Feed(Mouse(SDL_MOUSEMOTION, 5, 5));  // a mouse moving meanwhile does not steal the pointer
  Frame();
  EXPECT_EQ(input_.PointerPosition(), glm::vec2(270, 960));
  Feed(Finger(SDL_FINGERUP, 8, 0.1f, 0.1f));
  Frame();
  EXPECT_TRUE(input_.PointerHeld());
  Feed(Finger(SDL_FINGERUP, 7, 1.0f, 1.0f));
  Frame();
  EXPECT_TRUE(input_.PointerUp());
  EXPECT_EQ(input_.PointerPosition(), glm::vec2(1080, 1920));
  EXPECT_FALSE(events_.PointerHeld());
}

TEST_F(EventTranslatorTest, KeysUseLowerCaseNamesAndIgnoreRepeats) {
  const struct {
    SDL_Keycode sym;
    const char* name;
  } keys[] = {{SDLK_a, "a"}, {SDLK_7, "7"}, {SDLK_SPACE, "space"}, {SDLK_ESCAPE, "escape"},
              {SDLK_RETURN, "return"}, {SDLK_LEFT, "left"}, {SDLK_F1, "f1"}};
  for (const auto& k : keys) {
    Feed(Key(SDL_KEYDOWN, k.sym));
    Frame();
    EXPECT_TRUE(input_.KeyDown(k.name)) << k.name;
    Feed(Key(SDL_KEYDOWN, k.sym, true));
    Frame();
    EXPECT_FALSE(input_.KeyDown(k.name)) << "a held key's repeat is no new press: " << k.name;
    EXPECT_TRUE(input_.KeyHeld(k.name)) << k.name;
    Feed(Key(SDL_KEYUP, k.sym));
    Frame();
    EXPECT_TRUE(input_.KeyUp(k.name)) << k.name;
  }
}

TEST_F(EventTranslatorTest, QuitAndCloseAskToQuit) {
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  EXPECT_TRUE(events_.Translate(quit, input_));
  SDL_Event close{};
  close.type = SDL_WINDOWEVENT;
  close.window.event = SDL_WINDOWEVENT_CLOSE;
  EXPECT_TRUE(events_.Translate(close, input_));
}

TEST_F(EventTranslatorTest, LosingFocusReleasesWhatIsHeld) {
  Feed(Mouse(SDL_MOUSEBUTTONDOWN, 10, 10));
  Feed(Key(SDL_KEYDOWN, SDLK_a));
  Frame();
  SDL_Event lost{};
  lost.type = SDL_WINDOWEVENT;
  lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  Feed(lost);
  Frame();
  EXPECT_FALSE(input_.PointerHeld());
  EXPECT_FALSE(input_.KeyHeld("a"));
  // The next press works as a fresh one.
  Feed(Mouse(SDL_MOUSEBUTTONDOWN, 20, 20));
  Frame();
  EXPECT_TRUE(input_.PointerDown());
}

}  // namespace
