#pragma once
// Pointer and keyboard state of a World. The platform (and automation scripts) inject events at
// any time; they take effect at the next frame's input step, so every component sees the same
// state for a whole frame. Positions are canvas pixels: a logical 1080 x 1920 screen, origin top
// left, y down.
#include <functional>
#include <string>
#include <unordered_set>
#include <vector>

#include <glm/vec2.hpp>

namespace engine {

constexpr float kCanvasWidth = 1080.0f;
constexpr float kCanvasHeight = 1920.0f;

class Input {
 public:
  // --- read by game code during a frame ---
  bool PointerDown() const { return pointerDown_; }   // pressed this frame
  bool PointerHeld() const { return pointerHeld_; }   // down now (also true in the press frame)
  bool PointerUp() const { return pointerUp_; }       // released this frame
  glm::vec2 PointerPosition() const { return position_; }
  // Movement of the pointer since the previous frame.
  glm::vec2 PointerDelta() const { return position_ - lastPosition_; }
  // Where the current (or last) press began.
  glm::vec2 PressPosition() const { return pressPosition_; }

  // Keys by lower-case name: "a".."z", "0".."9", "space", "escape", "return", "left", ...
  bool KeyDown(const std::string& name) const { return keysDown_.count(name) > 0; }
  bool KeyHeld(const std::string& name) const { return keysHeld_.count(name) > 0; }
  bool KeyUp(const std::string& name) const { return keysUp_.count(name) > 0; }
  const std::vector<std::string>& KeysDownThisFrame() const { return keysDownOrder_; }
  bool AnyKeyDown() const { return !keysDownOrder_.empty(); }
  std::vector<std::string> KeysHeld() const { return {keysHeld_.begin(), keysHeld_.end()}; }

  // --- injected by the platform and by scripts; applied at the next frame's input step ---
  void InjectPointerDown(glm::vec2 pos);
  void InjectPointerMove(glm::vec2 pos);
  void InjectPointerUp(glm::vec2 pos);
  // A key press and release within one frame (what a script's "key K" means).
  void InjectKey(const std::string& name);
  void InjectKeyDown(const std::string& name);
  void InjectKeyUp(const std::string& name);

  // One raw event as it takes effect at a frame's input step, for recording a session.
  struct Applied {
    enum class Kind { Down, Move, Up, KeyDown, KeyUp } kind;
    glm::vec2 pos{};
    std::string key;
  };
  // Sees every event at the input step that applies it; empty to stop.
  void SetObserver(std::function<void(const Applied&)> observer) { observer_ = std::move(observer); }

  // Drops everything held and queued (focus lost, world reset).
  void Clear();

  // Called by the World at the start of each frame: last frame's edges end, queued events apply
  // in the order they came.
  void BeginFrame();

 private:
  using Event = Applied;
  static std::string Normalise(const std::string& name);

  std::vector<Event> queue_;
  bool pointerDown_ = false, pointerHeld_ = false, pointerUp_ = false;
  glm::vec2 position_{0.0f, 0.0f}, lastPosition_{0.0f, 0.0f}, pressPosition_{0.0f, 0.0f};
  std::unordered_set<std::string> keysDown_, keysHeld_, keysUp_;
  std::vector<std::string> keysDownOrder_;
  std::function<void(const Applied&)> observer_;
};

}  // namespace engine
