#include "game/circulation/DrawLineManager.h"

#include <glm/geometric.hpp>

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/spatial/Camera.h"
#include "engine/spatial/Physics.h"
#include "game/circulation/BodyLook.h"
#include "game/circulation/BodyManager.h"
#include "game/circulation/BodyPath.h"
#include "game/circulation/BodyDataSave.h"
#include "game/circulation/CirculationContext.h"
#include "game/circulation/HeartPath.h"
#include "game/flow/GameManager.h"
#include "game/foundation/EventManager.h"
#include "game/presentation/SoundId.h"
#include "game/ui/PanelVeinConnector.h"

namespace game {

namespace {

// What is under the pointer on the body layer, through the main camera.
engine::Node* PickBody(engine::World& world, glm::vec2 pointer) {
  engine::Camera* main = engine::Camera::Main(world);
  if (main == nullptr) return nullptr;
  const auto hit = engine::Physics::Raycast(world, main->ScreenPointToRay(pointer), DrawLineManager::kRayDistance);
  if (!hit || hit->node == nullptr || hit->node->layer != DrawLineManager::kBodyLayer) return nullptr;
  return hit->node;
}

}  // namespace

void DrawLineManager::Start() { previousPosition = node().Position(); }

void DrawLineManager::AbleDrawLine() {
  EventManager::TriggerEvent(EventName::OnDraw);
  ableDrawLine = true;
}

void DrawLineManager::Update() {
  if (!ableDrawLine) return;
  engine::World& w = world();
  const engine::Input& input = w.input();

  if (input.PointerDown() && !startDrawLine) {
    if (engine::Node* hit = PickBody(w, input.PointerPosition())) {
      if (auto* heart = hit->GetComponent<HeartPath>()) {
        heartPath = heart;
        if (heart->type == BodyPathType::Heart) startDrawLine = true;
      }
    }
  }

  if (input.PointerHeld() && startDrawLine) {
    engine::Camera* cam = camera ? camera : engine::Camera::Main(w);
    if (cam != nullptr) {
      const glm::vec2 p = input.PointerPosition();
      // Put the trail point on the plane z = kTrailDepth, in front of the body.
      const engine::Ray ray = cam->ScreenPointToRay(p);
      glm::vec3 point = ray.origin;
      if (ray.direction.z != 0.0f) point = ray.GetPoint((kTrailDepth - ray.origin.z) / ray.direction.z);
      point.z = kTrailDepth;
      if (glm::distance(point, previousPosition) > maxDistance) {
        trail_.push_back(point);
        previousPosition = point;
        SyncLine();
      }
    }
    engine::Node* hit = PickBody(w, input.PointerPosition());
    const BodyPath* body = hit ? hit->GetComponent<BodyPath>() : nullptr;
    bodySelect = body ? body->type : BodyPathType::None;
    if (static_cast<int>(trail_.size()) >= kMaxTrailPoints) {
      OnMouseButtonUpCall();
      return;
    }
  }

  if (input.PointerUp() && startDrawLine) OnMouseButtonUpCall();
}

void DrawLineManager::OnMouseButtonUpCall() {
  trail_.clear();
  SyncLine();
  heartPath = nullptr;
  startDrawLine = false;
  if (bodySelect == BodyPathType::None) return;

  GameManager* game = GameManager::Find();
  const bool added = game ? game->OnAddVein(bodySelect) : false;
  if (!added) return;

  BodyManager* body = circulation::Body();
  if (body) body->CloseVeinHole();
  DisAbleDrawLine();
  circulation::Save().OffAddVeinMode();
  bodySelect = BodyPathType::None;
  if (HeartPath* heart = circulation::Heart()) {
    heart->StartHeart();
    heart->CallAnimationOutlineOff();
  }
  circulation::PlaySound(SoundId::SFX_PlugVein);
  if (PanelVeinConnector* hud = circulation::Hud()) hud->DeactiveBlockButton();
}

void DrawLineManager::SyncLine() {
  if (line) BodyLook::SetTrail(*line, trail_);
}

}  // namespace game
