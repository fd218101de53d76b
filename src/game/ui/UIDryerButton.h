#pragma once
// The marks on the HUD's dryer button: a bar with the drying progress, a glow while something
// heats, a badge when a dried piece waits and one when a heater is free. They stay off for the
// first seconds after the HUD starts, while the dryer restores itself.
#include "engine/core/Component.h"

namespace engine {
class Image;
class Node;
}  // namespace engine

namespace game {

class UIDryerButton : public engine::Component {
 public:
  static constexpr float kInitSeconds = 3.0f;

  engine::Node* processBarObj = nullptr;
  engine::Image* dryProcessImg = nullptr;
  engine::Node* heatingObj = nullptr;
  engine::Node* notifyObj = nullptr;
  engine::Node* hasSlotNotifyObj = nullptr;
  bool inited = false;

  // Builds the marks on the button's node and the component that drives them.
  static UIDryerButton& Attach(engine::Node& button);

  void InitDone() { inited = true; }
  void UpdateHeating();
  void UpdateHeating2() {}

 protected:
  void Start() override;
  void Update() override;
};

}  // namespace game
