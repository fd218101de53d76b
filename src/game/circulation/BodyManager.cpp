#include "game/circulation/BodyManager.h"

#include <algorithm>

#include "engine/core/World.h"
#include "game/circulation/BodyDataSave.h"
#include "game/circulation/BodyPath.h"
#include "game/circulation/CirculationContext.h"
#include "game/circulation/HeartPath.h"
#include "game/presentation/SoundId.h"

namespace game {

void BodyManager::InitData() {
  for (BodyPath* path : bodyPaths) {
    if (path->type == BodyPathType::Heart)
      if (auto* heart = dynamic_cast<HeartPath*>(path))
        heart->actionCallBackOnHeart = [this](BodyPathType t) { ActionCallBackOnHeart(t); };
    path->InitData();
  }
  if (heartPath) heartPath->InitData();
}

void BodyManager::ActionCallBackOnHeart(BodyPathType pathType) {
  for (BodyPath* path : bodyPaths)
    if (path->type == pathType) path->DoAnimShake();
  if (!circulation::InMainMode()) return;
  if (std::find(bodyTypeOnSounds.begin(), bodyTypeOnSounds.end(), pathType) != bodyTypeOnSounds.end()) return;
  bodyTypeOnSounds.push_back(pathType);
  circulation::PlaySound(SoundId::SFX_RaiseBlood);
  world().DelayedCall(kArrivalSoundSeconds, [this, pathType] {
    auto it = std::find(bodyTypeOnSounds.begin(), bodyTypeOnSounds.end(), pathType);
    if (it != bodyTypeOnSounds.end()) bodyTypeOnSounds.erase(it);
  }).SetLink(node());
}

BodyPath* BodyManager::GetBodyPath(BodyPathType type) const {
  for (BodyPath* path : bodyPaths)
    if (path->type == type) return path;
  return nullptr;
}

void BodyManager::CheckOnUnlock() {
  for (BodyPath* path : bodyPaths) path->CheckShowPanel();
}

void BodyManager::ShowAnimAddVein(BodyPathType type) {
  for (BodyPath* path : bodyPaths)
    if (path->type == type) path->CallAnimationOutlineOn();
}

void BodyManager::TurnOffVeinHoleAnim(BodyPathType type) {
  for (BodyPath* path : bodyPaths)
    if (path->type == type) path->CallAnimationOutlineOff();
}

void BodyManager::ShowVeinHoleAble() {
  if (heartPath) heartPath->ShowVeinHoleAble();
}

void BodyManager::CloseVeinHole() {
  if (heartPath) heartPath->CloseVeinAllHole();
}

bool BodyManager::CheckBodyPathAbleToAddVein(BodyPathType type) const {
  return heartPath && heartPath->CheckBodyPathAbleToAddVein(type);
}

void BodyManager::OnAutoClick() {
  if (heartPath) heartPath->OnAutoClick();
}

void BodyManager::OnDopoing() {
  if (heartPath) heartPath->OnStartAnimationDoping();
}

void BodyManager::SetNewData() { circulation::Save().AddChapter(); }

}  // namespace game
