#pragma once
// Base of every registered panel. The derived panel sets its type when it is constructed, so
// the registration at Awake files it under the right entry (and hides it).
#include <functional>

#include "engine/core/Component.h"
#include "game/circulation/BodyPathType.h"
#include "game/ui/UIPanelType.h"

namespace engine {
class Node;
class RectTransform;
}

namespace game {

class UIPanel : public engine::Component {
 public:
  explicit UIPanel(UIPanelType type) : panelType(type) {}

  bool isRegisterInUI = true;
  // The panel's top bar, moved down on very tall screens; optional.
  engine::RectTransform* topRectBase = nullptr;

  UIPanelType PanelType() const { return panelType; }

  // Moves the top bar clear of a notch when the screen is taller than 2.1 : 1.
  void CheckScreenObstacleBase(float screenWidth, float screenHeight);

  // What the panel manager hands some panels before showing them. A panel overrides the form it
  // takes; the others do nothing.
  virtual void InitData() {}
  virtual void InitData(engine::Node* pointSpawn, BodyPathType bodyType) {}
  virtual void InitData(std::function<void()> actionCallBack) {}
  // The skeleton panel hides its content when it closes.
  virtual void ShowContent(bool show) {}

 protected:
  // Derived panels build and wire themselves first, then call this to register.
  void Awake() override;

  UIPanelType panelType;
};

}  // namespace game
