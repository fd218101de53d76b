#pragma once
// The repair buttons of broken paths. Each floats beside the first virus marker of its path and,
// pressed, sends the player into a repair mini-game for that path. The first button a player
// ever sees carries a pointing hand, once.
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "game/circulation/BodyPathType.h"
#include "game/ui/UIPanel.h"

namespace engine {
class Button;
class Camera;
class Node;
class World;
}  // namespace engine

namespace game {

class VeinNeedFix;

class ButtonVeinNeedFix : public engine::Component {
 public:
  engine::Button* btnActiveVein = nullptr;
  engine::Node* objHandTutorial = nullptr;
  glm::vec3 vectorOffSet{0.0f, 0.9f, 0.0f};
  engine::Camera* myCamera = nullptr;
  VeinNeedFix* target = nullptr;
  BodyPathType bodyType = BodyPathType::None;
  glm::vec2 pointSpawn{0.0f, 0.0f};

  void InitData(BodyPathType type, VeinNeedFix* marker);
  void ShowTutorial();
  void OnPress();

 protected:
  void Awake() override;
  void Update() override;

 private:
  void Follow();
};

class PanelVeinNeedFix : public UIPanel {
 public:
  PanelVeinNeedFix() : UIPanel(UIPanelType::PanelVeinNeedFix) {}

  // Builds one more button under `parent` (the panel's template).
  using ButtonFactory = ButtonVeinNeedFix& (*)(engine::Node& parent);
  ButtonFactory btnVeinNeedFixPref = nullptr;
  std::vector<ButtonVeinNeedFix*> buttonVeinNeedFixes;

  void InitData(engine::Node* target, BodyPathType bodyType) override;
  void InitData() override {}
};

}  // namespace game
