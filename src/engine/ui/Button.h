#pragma once
// A pressable interface control. A press lands on the topmost raycast-target graphic under the
// pointer; the nearest Button on that node or above it takes it. It clicks (onClick) when the
// pointer is released over the same button, if it is interactable then. While held it draws
// its subtree at pressedScale about its pivot; a non-interactable button (its own flag, or a
// canvas group above it) draws its subtree tinted by disabledColor and never clicks, but still
// catches presses so they do not fall through to the world.
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Button : public Component {
 public:
  bool interactable = true;
  UIEvent onClick;
  float pressedScale = 0.92f;
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

  // Its flag, every canvas group above it (up to one that ignores its parents), active and enabled.
  bool IsInteractable() const;
  bool IsPressed() const { return pressed_; }
  // Runs onClick when interactable (what a release over the button does).
  void Click();

  void OnPointerDown() override;
  void OnPointerUp() override;

 protected:
  void OnDisable() override { pressed_ = false; }

 private:
  bool pressed_ = false;
};

}  // namespace engine
