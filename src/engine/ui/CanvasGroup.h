#pragma once
// Opacity and input for a whole interface subtree: alpha multiplies every graphic under it;
// interactable false makes every button under it non-interactable (and dimmed); blocksRaycasts
// false lets presses pass through the subtree to what is below. Groups nest multiplicatively
// unless ignoreParentGroups.
#include "engine/core/Component.h"
#include "engine/core/Fadable.h"

namespace engine {

class CanvasGroup : public Component, public IFadable {
 public:
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  float GetOpacity() const override { return alpha; }
  void SetOpacity(float value) override { alpha = value; }
};

}  // namespace engine
