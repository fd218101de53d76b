#pragma once
// The in-game debug console of test builds: a small "LOG" tab in the corner that opens a panel
// with the most recent log lines.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Button;
class Text;
class Node;
}  // namespace engine

namespace game {

class DebugConsole : public engine::Component {
 public:
  static constexpr int kShownLines = 22;

  engine::Button* btnToggle = nullptr;
  engine::Node* objLog = nullptr;
  engine::Text* txtLines = nullptr;

  // Where the lines come from (the platform's console sink keeps them).
  void SetSource(std::function<std::vector<std::string>()> source) { source_ = std::move(source); }
  void Toggle();
  bool IsOpen() const { return open_; }
  // The text the log view shows: the last kShownLines lines, oldest first.
  std::string ShownText() const;

 protected:
  void Awake() override;
  void Update() override;

 private:
  std::function<std::vector<std::string>()> source_;
  bool open_ = false;
};

}  // namespace game
