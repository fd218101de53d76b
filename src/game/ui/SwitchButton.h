#pragma once
// An on/off switch: the knob slides between two points and the track changes colour.
#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace engine {
class Node;
class Image;
}  // namespace engine

namespace game {

class SwitchButton : public engine::Component {
 public:
  engine::Node* trsSwitch = nullptr;
  engine::Node* pointDeactive = nullptr;
  engine::Node* pointActive = nullptr;
  engine::Image* imgButton = nullptr;
  // The track's two looks: index 0 off, 1 on.
  engine::Color sprButton[2] = {engine::Color::FromRGB(0x6B5A6E), engine::Color::FromRGB(0x4CC46A)};

  void SetActive(bool active, float timeSwitch);
  bool IsOn() const { return on_; }

 private:
  bool on_ = false;
};

}  // namespace game
