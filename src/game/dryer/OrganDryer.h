#pragma once
// One heater of the dryer mode. A bought heater takes a piece from the plates, heats it for its
// level's drying time and holds the dried piece until the player collects it.
//
//   state    unlock  cooling  working  available
//   Locked   false   -        false    true
//   Free     true    false    false    true
//   Loading  true    true     false    true      (the piece is on its way, 1.5 s)
//   Drying   true    false    true     false
//   Done     true    false    false    false     (a dried piece waits)
#include <optional>
#include <vector>

#include "engine/anim/Tween.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "game/circulation/BodyPathType.h"
#include "game/dryer/DryerScene.h"

namespace engine {
class Animator;
class Node;
class ShapeRenderer;
}  // namespace engine

namespace game {

struct OrganCut;
class OrganDryManager;
class UIDryerStatus;

class OrganDryer : public engine::Component {
 public:
  static constexpr float kDefaultDryTime = 10.0f;
  static constexpr float kTutorialDryTime = 5.0f;
  static constexpr float kMoveSeconds = 1.5f;
  static constexpr float kFirstTurnSeconds = 1.0f;
  static constexpr float kWaitSeconds = 0.18f;
  static constexpr const char* kDryParam = "Dry";
  // The piece's intermediate rotation on its way to the heater, degrees.
  static constexpr glm::vec3 kTempOrganAngle{0.0f, 80.0f, -80.0f};

  OrganDryManager* manager = nullptr;
  int id = 0;
  int level = 0;
  bool unlock = false;
  bool working = false;
  bool available = true;
  bool cooling = false;
  float dryTimeRequire = kDefaultDryTime;
  float dryTime = 0.0f;
  BodyPathType dryingPiece = BodyPathType::None;

  // Scene references.
  engine::Node* organ = nullptr;  // the held piece's model
  engine::ShapeRenderer* organRenderer = nullptr;
  engine::Node* organPos = nullptr;  // its resting pose on the heater
  engine::Color frezedColor;
  engine::Color heatedColor;
  engine::Node* lockDryer = nullptr;
  engine::Node* unlockedDryer = nullptr;
  engine::Node* activeObj = nullptr;
  engine::Node* deactiveObj = nullptr;
  engine::Animator* animator = nullptr;
  engine::Node* processPosRef = nullptr;
  UIDryerStatus* uIDryerStatus = nullptr;
  // One placement per layout; none hides the heater in that layout.
  std::vector<std::optional<DryerPlacement>> stateTrs;

  bool Waiting() const { return waiting_; }
  void SetWaiting(bool waiting) { waiting_ = waiting; }

  void Setup(int dryerId);
  void OnDryOrgan(int plateIndex);
  void SetWorking();
  // The frame step: heats a working piece; runs in every mode.
  void Step(float dt);
  void CollectPiece();
  void OnPurchase();
  void ResetForNewGame();
  // Start-up: the piece at `position` of the piece sequence, dried or half-way.
  void RestorePiece(int position, bool dried);

  bool IsDone() const { return unlock && !cooling && !working && !available; }
  bool IsDryerReadyToUse() const { return unlock && !cooling && !working && available; }
  bool IsAbleToDry() const { return !cooling && !working; }
  bool IsWorking() const { return working; }
  bool IsAvailable() const { return available; }
  float GetDryStatus() const { return dryTimeRequire > 0.0f ? dryTime / dryTimeRequire : 1.0f; }
  float GetProcess() const { return working ? GetDryStatus() : 0.0f; }
  void SetUIDryerStatus(UIDryerStatus* widget) { uIDryerStatus = widget; }

  void OnPointerDown() override;

 protected:
  void OnEnable() override;

 private:
  void ShowPiece(const OrganCut* mesh, engine::Color organColor, engine::Color tint);
  void FollowWorking();
  void SetDry(bool dry);

  bool waiting_ = false;
  engine::Color organColor_ = engine::Color::White();
  engine::Tween colorTween_;
};

}  // namespace game
