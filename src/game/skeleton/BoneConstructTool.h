#pragma once
// The skeleton's builders: a flying tool (BoneConstructTool) with one model and one laser
// (DroneTool) per level, and a constructor (ConstructingBone), the group of tools that builds
// one bone at a time.
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "game/foundation/BigNumber.h"
#include "game/foundation/ConstantValue.h"

namespace engine {
class LineRenderer;
class Node;
class ShapeRenderer;
}  // namespace engine

namespace game {

class UIBoneAdded;

// The laser of one tool level: a line from its start anchor to the bone it aims at.
class DroneTool : public engine::Component {
 public:
  engine::LineRenderer* lineDrone = nullptr;
  engine::Node* pointStart = nullptr;
  glm::vec3 pointStartDefault{0.0f};
  engine::Node* pointHit = nullptr;
  engine::Node* objLaser = nullptr;
  engine::Node* objHit = nullptr;
  engine::Node* objStart = nullptr;
  engine::Node* target = nullptr;

  // Shows the laser and aims it; none is ignored.
  void SetTarget(engine::Node* bone);
  void SwitchOff();
  // Turns to face the target and draws the line to it.
  void Aim();

 protected:
  void Awake() override;
};

class BoneConstructTool : public engine::Component {
 public:
  static constexpr int kLevels = 3;
  static constexpr float kFirstPayout = 5.0f;

  int level = 1;
  bool actived = false;
  bool isFinished = false;
  BigNumber profit{1};
  float profitCooldown = kFirstPayout;
  float profitCounter = 0.0f;
  engine::Node* toolTransform = nullptr;     // the anchor the models hover around
  std::vector<engine::Node*> model;          // model n-1 shows level n
  DroneTool* droneToolLevel1 = nullptr;
  DroneTool* droneToolLevel2 = nullptr;
  DroneTool* droneToolLevel3 = nullptr;
  DroneTool* currentDroneTool = nullptr;
  engine::Node* target = nullptr;
  UIBoneAdded* uIBoneAdded = nullptr;

  void ActiveTool(bool active);
  void ActiveModel(int toLevel);
  void SetTarget(engine::Node* bone);
  // Finished: lasers off, no target; the tool stays active and keeps paying.
  void FinishWorking();
  // The shown model (the widget follows it); the tool's node when none shows.
  engine::Node& ShownModel();
  DroneTool* DroneOf(int ofLevel) const;
  // The next payout's wait, drawn from 4 to 7 s.
  void DrawNextPayout();

 protected:
  void Start() override;
  void Update() override;

 private:
  void Hover();
  float hoverLeft_ = 0.0f;
};

// One constructor: the tools that work for it and the bone it builds.
struct ConstructingBone {
  int constructorIndex = 0;
  std::vector<BoneConstructTool*> currentTool;
  bool actived = false;
  bool isFinished = false;
  float timeRemain = ConstantValue::BONE_CONSTRUCT_TIME;
  float constructSpeed = 0.0f;
  int currentBoneIndex = 0;
  engine::Node* currentBone = nullptr;
  engine::ShapeRenderer* boneRenderer = nullptr;
  bool inited = false;

  bool HasActiveTool() const;
};

}  // namespace game
