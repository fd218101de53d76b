#include "game/circulation/ListVeinsByPath.h"

#include "engine/core/Node.h"
#include "game/circulation/BodyDataSave.h"
#include "game/circulation/BodyManager.h"
#include "game/circulation/CirculationContext.h"
#include "game/circulation/Veins.h"
#include "game/ui/PanelVeinConnector.h"

namespace game {

void VeinsByPath::AbleVeinHole(bool show) {
  if (veinHole) veinHole->SetActive(show);
  if (vein == nullptr) return;
  if (show) vein->InitVeinFake();
  else vein->RemoveVeinFake();
}

void ListVeinsByPath::AbleVeinHole() {
  for (auto& slot : veins) {
    if (slot.active) continue;
    slot.AbleVeinHole(true);
    ableVeinHole = true;
    if (auto* body = circulation::Body()) body->ShowAnimAddVein(bodyType);
    return;
  }
  ableVeinHole = false;
}

void ListVeinsByPath::DisAbleVeinHole() {
  for (auto& slot : veins) slot.AbleVeinHole(false);
  if (auto* body = circulation::Body()) body->TurnOffVeinHoleAnim(bodyType);
}

bool ListVeinsByPath::VeinNotAble() const {
  for (const auto& slot : veins)
    if (slot.active) return false;
  return true;
}

VeinsByPath* ListVeinsByPath::ReturnVeinsFree(int level) {
  for (auto& slot : veins) {
    if (slot.active) continue;
    if (slot.vein) slot.vein->InitData(level);
    return &slot;
  }
  return nullptr;
}

VeinsByPath* ListVeinsByPath::ReturnVeinsFreeOnAddVein() {
  for (auto& slot : veins) {
    if (slot.active) continue;
    if (slot.vein) {
      // Level 0 while it grows in: it shows its level-1 pieces after the next physics step.
      slot.vein->ReSetVen();
      slot.vein->LevelUp();
    }
    return &slot;
  }
  return nullptr;
}

VeinsByPath* ListVeinsByPath::ReturnVeinOnPathActive(int veinID) {
  for (auto& slot : veins)
    if (slot.active && slot.veinID == veinID) return &slot;
  return nullptr;
}

void ListVeinsByPath::CallBloodStart(const std::function<void(VeinsByPath&, BodyPathType, int)>& action) {
  for (auto& slot : veins) {
    if (!slot.active) continue;
    circulation::Save().AddExp();
    action(slot, bodyType, slot.vein ? slot.vein->venLevel : 1);
  }
}

void ListVeinsByPath::OnMerge(int level, const std::function<void(int)>& off, const std::function<void(int, int)>& up) {
  int seen = 0;
  for (auto& slot : veins) {
    if (!slot.active || slot.vein == nullptr || slot.vein->venLevel != level) continue;
    ++seen;
    if (seen == 1) {
      slot.vein->LevelUp();
      if (panelVeinConnector == nullptr) panelVeinConnector = circulation::Hud();
      if (panelVeinConnector) {
        if (engine::Node* effect = panelVeinConnector->AddMergeEffect()) {
          glm::vec3 at = slot.pointSpawnEffect ? slot.pointSpawnEffect->Position() : glm::vec3(0.0f);
          at.z = kMergeEffectDepth;
          effect->SetPosition(at);
          effect->SetActive(true);
          mergeEffect = effect;
          vectorSpawnMergeEffect = at;
        }
      }
      up(slot.veinID, level + 1);
    } else {
      off(slot.veinID);
      slot.active = false;
      slot.vein->ReSetVen();
    }
    if (seen == 3) break;
  }
}

void ListVeinsByPath::StopAllBlood(const std::function<void(int)>& action) {
  for (auto& slot : veins)
    if (slot.active) action(slot.veinID);
}

void ListVeinsByPath::CheckIsHaveVeinNeedFix(const std::function<void(ListVeinsByPath&, bool)>& action) {
  if (circulation::Save().CheckOnCurrentVeinNeedFixID(bodyType)) action(*this, true);
}

void ListVeinsByPath::DeactiveAllVein() {
  for (auto& slot : veins) {
    if (slot.vein) slot.vein->ReSetVen();
    slot.active = false;
  }
}

}  // namespace game
