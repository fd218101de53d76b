#pragma once
// The two loading screens. PanelLoadScene covers the game while it starts: its bar fills and it
// hides itself. PanelFirstScene stands in the start-up scene and hands over to the main scene.
#include <functional>
#include <string>

#include "engine/core/Component.h"

namespace game {

class ProgressBar;

class PanelLoadScene : public engine::Component {
 public:
  ProgressBar* progressBar = nullptr;
  float timeTurnOff = 1.2f;

 protected:
  void Start() override;
};

class PanelFirstScene : public engine::Component {
 public:
  static constexpr const char* kMainScene = "NewMainScene";

  float timeTurnOff = 0.5f;
  // What loading a scene means to the app; without it the screen only hides.
  std::function<void(const std::string&)> loadScene;

 protected:
  void Start() override;
};

}  // namespace game
