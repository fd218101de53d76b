#pragma once
// What an organ asks of its overlay panel (lock, dry and unlock buttons, fill bar). The body
// overlay implements it; an organ without one simply shows nothing over itself.
#include <functional>

#include "game/circulation/BodyPathType.h"

namespace game {

class IBodyOverlay {
 public:
  virtual ~IBodyOverlay() = default;
  // The organ the overlay belongs to, and what its unlock button runs.
  virtual void Bind(BodyPathType type, std::function<void()> unlock) = 0;
  // Redraw for the current state of the saves.
  virtual void CheckShowPanel() = 0;
  // The fill bar at `fraction` of the organ's requirement (hidden from 1 upwards).
  virtual void SetProgress(float fraction) = 0;
};

}  // namespace game
