#include "game/skeleton/BoneConstructTool.h"

#include <algorithm>
#include <cmath>

#include <glm/trigonometric.hpp>

#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/render/LineRenderer.h"



namespace game {

// ---------------------------------------------------------------- the laser

void DroneTool::Awake() {
  if (lineDrone != nullptr) lineDrone->Clear();
  for (engine::Node* part : {objLaser, objHit, objStart})
    if (part != nullptr) part->SetActive(false);
  if (pointStart != nullptr) pointStart->localPosition = pointStartDefault;
}

void DroneTool::SetTarget(engine::Node* bone) {
  if (bone == nullptr) return;
  target = bone;
  for (engine::Node* part : {objLaser, objHit, objStart})
    if (part != nullptr) part->SetActive(true);
  if (lineDrone != nullptr) lineDrone->SetPositionCount(2);
  Aim();
}

void DroneTool::SwitchOff() {
  target = nullptr;
  if (lineDrone != nullptr) lineDrone->Clear();
  // The spark on the bone and the emitter's glow go with the line.
  for (engine::Node* part : {objLaser, objHit, objStart})
    if (part != nullptr) part->SetActive(false);
}

void DroneTool::Aim() {
  if (target == nullptr || lineDrone == nullptr || lineDrone->positionCount() < 2) return;
  const glm::vec3 from = pointStart != nullptr ? pointStart->Position() : node().Position();
  const glm::vec3 to = target->Position();
  // The emitter turns towards the bone.
  if (pointStart != nullptr) {
    const glm::vec3 d = to - from;
    pointStart->localEulerAngles = {0.0f, 0.0f, glm::degrees(std::atan2(d.y, d.x))};
  }
  if (pointHit != nullptr) pointHit->SetPosition(to);
  lineDrone->SetPosition(0, from);
  lineDrone->SetPosition(1, to);
}

// ---------------------------------------------------------------- the tool

void BoneConstructTool::Start() { Hover(); }

void BoneConstructTool::Hover() {
  engine::Random& random = world().random();
  const float d = random.Range(0.5f, 2.0f);
  const glm::vec3 offset{random.Range(-0.25f, 0.25f), random.Range(-0.5f, 0.5f), random.Range(-0.25f, 0.25f)};
  const glm::vec3 anchor = toolTransform != nullptr ? toolTransform->localPosition : glm::vec3(0.0f);
  for (engine::Node* m : model) {
    if (m == nullptr || !m->ActiveSelf()) continue;
    world().tweens().KillTweensOf(*m);
    world().tweens().LocalMove(*m, anchor + offset, d).SetLink(*m);
  }
  hoverLeft_ = 2.0f * d;
}

void BoneConstructTool::Update() {
  hoverLeft_ -= world().time().deltaTime;
  if (hoverLeft_ <= 0.0f) Hover();
  if (actived && !isFinished && target != nullptr && currentDroneTool != nullptr && node().ActiveInHierarchy())
    currentDroneTool->Aim();
}

DroneTool* BoneConstructTool::DroneOf(int ofLevel) const {
  switch (ofLevel) {
    case 1: return droneToolLevel1;
    case 2: return droneToolLevel2;
    case 3: return droneToolLevel3;
    default: return nullptr;
  }
}

void BoneConstructTool::DrawNextPayout() { profitCooldown = world().random().Range(4.0f, 7.0f); }

engine::Node& BoneConstructTool::ShownModel() {
  const size_t i = static_cast<size_t>(std::clamp(level, 1, kLevels) - 1);
  if (i < model.size() && model[i] != nullptr && model[i]->ActiveSelf()) return *model[i];
  return node();
}

void BoneConstructTool::ActiveTool(bool active) {
  actived = active;
  level = 1;
  if (!active) {
    for (engine::Node* m : model)
      if (m != nullptr) m->SetActive(false);
    for (int l = 1; l <= kLevels; ++l)
      if (DroneTool* drone = DroneOf(l)) drone->SwitchOff();
    return;
  }
  ActiveModel(1);
}

void BoneConstructTool::ActiveModel(int toLevel) {
  level = toLevel;
  for (size_t i = 0; i < model.size(); ++i)
    if (model[i] != nullptr) model[i]->SetActive(static_cast<int>(i) == toLevel - 1);
  for (int l = 1; l <= kLevels; ++l)
    if (DroneTool* drone = DroneOf(l)) drone->SwitchOff();
  if (isFinished) {
    target = nullptr;
    currentDroneTool = nullptr;
    return;
  }
  currentDroneTool = DroneOf(toLevel);
  if (currentDroneTool != nullptr) currentDroneTool->SetTarget(target);
}

void BoneConstructTool::SetTarget(engine::Node* bone) {
  if (isFinished) return;
  target = bone;
  if (actived && currentDroneTool != nullptr) currentDroneTool->SetTarget(bone);
  if (toolTransform == nullptr || bone == nullptr) return;
  // The tool flies to the bone's height, on the bone's side of the skeleton.
  glm::vec3 at = toolTransform->localPosition;
  at.y = bone->localPosition.y;
  at.x = bone->localPosition.x >= 0.0f ? std::fabs(at.x) : -std::fabs(at.x);
  toolTransform->localPosition = at;
}

void BoneConstructTool::FinishWorking() {
  isFinished = true;
  target = nullptr;
  for (int l = 1; l <= kLevels; ++l)
    if (DroneTool* drone = DroneOf(l)) drone->SwitchOff();
  currentDroneTool = nullptr;
}

bool ConstructingBone::HasActiveTool() const {
  return std::any_of(currentTool.begin(), currentTool.end(), [](const BoneConstructTool* t) { return t != nullptr && t->actived; });
}

}  // namespace game
