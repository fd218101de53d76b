#pragma once
// The heart attack gauge: a marker sweeps left and right over three zones centred on the gauge,
// and the shock button stops it. The grade goes to the manager, which plays the shock out and
// reports the points back as progress; a heart icon beats faster as the heart comes back.
#include "engine/anim/Tween.h"
#include "game/heartattack/ShockStatus.h"
#include "game/ui/UIPanel.h"

namespace engine {
class Button;
class Image;
class Node;
class Text;
class RectTransform;
}  // namespace engine

namespace game {

class PanelHeartAttack : public UIPanel {
 public:
  static constexpr float kSweepSeconds = 0.75f;
  static constexpr float kFollowDelay = 0.16f;
  static constexpr float kArmDelay = 1.0f;
  static constexpr float kBeatScale = 0.75f;

  PanelHeartAttack() : UIPanel(UIPanelType::PanelHeartAttack) {}

  // Editor references. The pointers and both ends are children of the gauge, anchored at its
  // centre, so their anchored x is their distance from the gauge centre.
  engine::Button* shockBtn = nullptr;
  engine::Node* movePointer = nullptr;
  engine::Node* refPointer = nullptr;  // a child of movePointer
  engine::Node* showPointer = nullptr;
  engine::Node* leftPos = nullptr;
  engine::Node* rightPos = nullptr;
  engine::Text* processText = nullptr;
  engine::Image* processImg = nullptr;
  engine::Node* heartIconTrs = nullptr;
  engine::Node* perfectRect = nullptr;
  engine::Node* goodRect = nullptr;
  engine::Node* badRect = nullptr;

  bool stoped = false;
  bool ableToShock = false;
  float heartRate = 0.0f;
  float perfectRange = 0.0f;
  float goodRange = 0.0f;
  float badRange = 0.0f;

  void OnShockClick();
  void OnChangeProcess(float process);
  void OnRechargeShock() { stoped = false; }
  void OnClose();

  // The displayed marker's distance from the gauge centre (what a press grades).
  float PointerX() const;
  // The grade a press would give now.
  ShockStatus CurrentGrade() const;
  // The progress bar's fill.
  float ProgressFill() const;
  // The heart icon is beating.
  bool IsBeating() const { return beating_; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;

 private:
  void Sweep(bool toRight);
  void HalfBeat(bool shrink);
  static float AnchoredX(const engine::Node* node);
  static void SetAnchoredX(engine::Node* node, float x);
  static float Width(const engine::Node* node);

  bool beating_ = false;
  engine::Tween sweep_;
};

}  // namespace game
