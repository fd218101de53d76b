/*
 * Turns pointer input into laser fire. A press copies the manager's energy into energyAmount, and
 * each held frame then turns the gun, casts the ray, damages a virus, places the beam and drains
 * both the copy and the manager by the same amount. Firing ends when the pointer lifts or the copy
 * runs out, and both paths go through StopFiring, which lets the manager refill.
 */
#include "game/repair/ShootMiniGame.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/Input.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/render/LineRenderer.h"
#include "engine/spatial/Physics.h"
#include "game/presentation/AudioManager.h"
#include "game/repair/MiniGameShootVirussManager.h"
#include "game/repair/Viruss.h"

namespace game {

void ShootMiniGame::Awake() { ShowBeam(false); }

void ShootMiniGame::OnEnable() { ShowBeam(false); }

void ShootMiniGame::ShowBeam(bool show) {
  if (beam != nullptr) beam->SetActive(show);
  if (hitTransform != nullptr) hitTransform->SetActive(show);
}

void ShootMiniGame::StopFiring() {
  onShooting = false;
  if (manager != nullptr) {
    manager->onFillTime = true;
    manager->currentTimeRefill = 0.0f;
  }
  if (AudioManager* audio = world().Find<AudioManager>(true)) audio->StopLaszerSource();
}

void ShootMiniGame::Update() {
  engine::Input& input = world().input();
  const float dt = world().time().deltaTime;
  if (input.PointerDown()) {
    lastPoint = input.PointerPosition();
    energyAmount = manager != nullptr ? manager->laserEnergy : 0.0f;
  }
  if (input.PointerHeld() && energyAmount > 0.0f) {
    // onShooting is still false on the first firing frame and is set further down, so the sound
    // starts once per burst.
    if (!onShooting)
      if (AudioManager* audio = world().Find<AudioManager>(true)) audio->PlayLazerSource();
    ShowBeam(true);

    currentPosition = input.PointerPosition();
    dir = currentPosition - lastPoint;
    if (glm::length(dir) > kMinDrag) {
      // With speedRotate 0.3, a 100-pixel move in a 0.02 s frame adds 0.3 * 100 * 0.02 = 0.6 to
      // the yaw.
      angleY = std::clamp(angleY + speedRotate * dir.x * dt, limitYMin, limitYMax);
      // The canvas's y runs down: a finger moving up aims up.
      angleX = std::clamp(angleX + speedRotate * dir.y * dt, limitXMin, limitXMax);
      if (gunTrasform != nullptr) gunTrasform->localEulerAngles = {angleX, angleY, 0.0f};
      if (model != nullptr) model->localEulerAngles = {0.0f, 0.0f, -angleY * 0.6f};
      lastPoint = currentPosition;
    }

    if (gunTrasform != nullptr) {
      engine::Ray ray{gunTrasform->Position(), gunTrasform->Forward()};
      const auto hit = engine::Physics::Raycast(world(), ray, depthRayCast, rayMask);
      if (hit) {
        if (hitTransform != nullptr) hitTransform->SetPosition(hit->point);
        Viruss* virus = hit->node != nullptr ? hit->node->GetComponent<Viruss>() : nullptr;
        // The timer goes back to 0 on a damaging hit and is counted up at the end of Update.
        if (virus != nullptr && timeReDamage >= timeReDamageSetting) {
          virussTarget = virus;
          virus->OnDamage(gunDamage);
          timeReDamage = 0.0f;
        }
      } else if (hitTransform != nullptr && pointStart != nullptr) {
        hitTransform->SetPosition(pointStart->Position() + pointStart->Forward() * depthRayCast);
      }
    }
    if (pointStart != nullptr && hitTransform != nullptr) {
      const glm::vec3 from = pointStart->Position();
      const glm::vec3 to = hitTransform->Position();
      if (line != nullptr) line->SetPositions({from, to});
      if (lineGlow != nullptr) lineGlow->SetPositions({from, to});
    }

    if (!onShooting) {
      onShooting = true;
      if (manager != nullptr) manager->onFillTime = false;
    }
    energyAmount -= consumEnergySpeed * dt;
    if (manager != nullptr) manager->ConsumeEnergy(consumEnergySpeed * dt);
    // energyAmount is only copied again on a new press, so a finger still held does not resume
    // firing while the manager refills.
    if (energyAmount <= 0.0f) {
      ShowBeam(false);
      energyAmount = 0.0f;
      StopFiring();
      return;
    }
  }
  if (input.PointerUp()) {
    ShowBeam(false);
    // After the energy ran out onShooting is already false, so lifting the finger does not restart
    // the refill wait.
    if (onShooting) StopFiring();
  }
  if (timeReDamage < timeReDamageSetting) timeReDamage += dt;
}

}  // namespace game
