#pragma once
// One organ of the body (or, as the base of HeartPath, the heart): frozen in ice until its path is
// added, filled by the blood its veins bring, shaken on arrival, outlined while a vein can be
// drawn to it.
#include <any>

#include "engine/anim/Tween.h"
#include "engine/core/Component.h"
#include "game/circulation/BodyPathType.h"

namespace engine {
class Node;
class Animator;
}  // namespace engine

namespace game {

class IBodyOverlay;

class BodyPath : public engine::Component {
 public:
  static constexpr float kShakeSeconds = 0.5f;

  BodyPathType type = BodyPathType::None;
  engine::Animator* anim = nullptr;  // may be absent
  engine::Node* objIceLock = nullptr;
  engine::Node* objCrackStay = nullptr;
  engine::Node* objIceUnlock = nullptr;
  engine::Node* objOutline = nullptr;
  // The organ's overlay (lock, dry/unlock buttons, fill bar); may be absent.
  IBodyOverlay* canvasBody = nullptr;
  // The node whose visual carries the "_Fill" and outline parameters.
  engine::Node* meshFill = nullptr;
  int bloodMax = 0;
  float fillAmount = 0;

  virtual void InitData();
  virtual void ChangeMaterial(float materialChange);

  void CheckShowPanel();
  void AddBodyPathCall(const std::any& path);
  void CheckUpdateBodyPathBlood(const std::any& path);
  void ActiveButtonAddToDry();
  void Unlock();
  void DoAnimShake();
  bool IsShaking() const { return shaking_; }
  void CallAnimationOutlineOn();
  void CallAnimationOutlineOff();
  void ChangeOutlineOnMaterial(float outlineWidth);
  float OutlineWidth() const { return outlineWidth_; }
  // The fraction last handed to the overlay's bar (NaN when the organ has no requirement).
  float ShownFill() const { return shownFill_; }

 protected:
  void Awake() override;

 private:
  bool shaking_ = false;
  float outlineWidth_ = 0;
  float shownFill_ = 0;
  engine::Tween outlineTween_;
};

}  // namespace game
