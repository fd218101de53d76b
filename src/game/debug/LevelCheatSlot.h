#pragma once
// One level button of the cheat panel: "LEVEL" and its number; a press calls back with it.
#include <functional>

#include "engine/core/Component.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

class LevelCheatSlot : public engine::Component {
 public:
  engine::Text* txtLevel = nullptr;
  engine::Button* btnChooseLevel = nullptr;
  int level = 0;

  void Init(int lv, std::function<void(int)> callback);

 private:
  std::function<void(int)> callback_;
};

}  // namespace game
