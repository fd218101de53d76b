#include "game/circulation/HeartPath.h"

#include <algorithm>
#include <cmath>

#include "game/analytics/ProgressTracking.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/ui/EventSystem.h"
#include "game/circulation/Blood.h"
#include "game/circulation/BodyDataSave.h"
#include "game/circulation/BodyManager.h"
#include "game/circulation/CirculationContext.h"
#include "game/circulation/DrawLineManager.h"
#include "game/circulation/Veins.h"
#include "game/circulation/BodyLook.h"
#include "game/repair/VeinNeedFix.h"
#include "game/foundation/EventManager.h"
#include "game/presentation/SoundId.h"
#include "game/tutorial/TutorialType.h"
#include "game/ui/PanelVeinConnector.h"

namespace game {

// ---- BloodOnVein ----

void BloodOnVein::StartBlood(int venLevel, BodyPathType type) {
  const glm::vec3 point = pointSpawnEffect ? pointSpawnEffect->Position() : glm::vec3(0.0f);
  blood->StartBlood(venLevel, point, type);
}

void BloodOnVein::StopBlood() { blood->StopBlood(); }

// ---- HeartPath ----

int HeartPath::ConvertLevelToBloodCount(int level) {
  if (level == 3) return 5;
  if (level == 2) return 3;
  return 1;
}

void HeartPath::Awake() {
  BodyPath::Awake();
  EventManager::AddListener(EventName::LevelBloodCount, this, &HeartPath::UpdateBloodCount);
  EventManager::AddListener(EventName::RemoveFixVein, this, &HeartPath::DestroyVeinNeedFix);
}

ListVeinsByPath* HeartPath::FindPath(BodyPathType bodyType) {
  for (auto& p : veinsByBodyPaths)
    if (p.bodyType == bodyType) return &p;
  return nullptr;
}

void HeartPath::InitData() {
  const BodyDataSave& save = circulation::Save();
  bloodCountSetting = bloodCount = save.bloodCount;
  timeFillBlood = timeFillBloodSetting;
  BodyPath::InitData();
  // The heart fills its own mesh; it starts full at once, without the fill animation.
  if (meshFill) {
    fillTween_.Kill();
    BodyLook::SetFill(*meshFill, 1.0f * fillMax);
  }
}

void HeartPath::ChangeMaterial(float materialChange) {
  if (meshFill == nullptr) return;
  const bool nan = std::isnan(materialChange);
  const float to = nan ? fillMax : std::clamp(materialChange, 0.0f, 1.0f) * fillMax;
  fillTween_.Kill();
  fillTween_ = BodyLook::AnimateFill(*meshFill, to, nan ? 0.1f : 0.5f);
}

void HeartPath::ShowStock() {
  const float fraction = bloodCountSetting > 0 ? bloodCount / bloodCountSetting : 0.0f;
  ChangeMaterial(fraction);
  if (auto* hud = circulation::Hud()) hud->ChangeSpeedBar(fraction);
}

void HeartPath::UpdateBloodCount() {
  const float capacity = circulation::Save().bloodCount;
  bloodCountSetting = capacity == 0 ? 1.0f : capacity;
  bloodCount = bloodCountSetting;
  ShowStock();
}

// ---- the beat ----

void HeartPath::RepeatBeat(float interval) {
  repeating_ = true;
  beatInterval_ = interval;
  nextBeat_ = interval;
}

void HeartPath::CancelBeat() { repeating_ = false; }

void HeartPath::CallBloodByVeins() {
  BodyDataSave& save = circulation::Save();
  if (save.CheckVeinNeedFixIsAll()) return;
  if (circulation::InMainMode()) {
    circulation::PlaySound(SoundId::SFX_HeartBeat);
    circulation::SuccessVibration();
  }
  DoAnimShake();
  for (auto& path : veinsByBodyPaths) {
    if (save.CheckOnCurrentVeinNeedFixID(path.bodyType)) continue;
    path.CallBloodStart([this](VeinsByPath& slot, BodyPathType p, int level) { DispatchBlood(slot, p, level); });
  }
  lastBodyCall = BodyPathType::None;
}

void HeartPath::DispatchBlood(VeinsByPath& slot, BodyPathType path, int level) {
  const int cost = ConvertLevelToBloodCount(level);
  if (bloodCount - static_cast<float>(cost) < 0) {
    if (path != lastBodyCall) {
      timeComeZero += 1;
      if (timeComeZero == timeComeZeroSetting) {
        circulation::BeginHeartAttack();
        StopHeart();
      }
      lastBodyCall = path;
    }
    bloodCount = 0;
    ChangeMaterial(0);
    if (auto* hud = circulation::Hud()) hud->ChangeSpeedBar(0);
    circulation::PlayWarning();
    circulation::SuccessWarning();
    if (auto* hud = circulation::Hud()) hud->ShowPanelWarning();
    return;
  }
  BloodOnVein* idle = nullptr;
  for (auto& b : bloods)
    if (b.veinID == slot.veinID && !b.blood->IsTravelling()) {
      idle = &b;
      break;
    }
  // A drop made because the pool ran short pays like any other: a free drop would be income the
  // player gets only for having many drops in flight.
  if (idle == nullptr) idle = &AddBlood(slot, path);
  bloodCount -= static_cast<float>(cost);
  ShowStock();
  circulation::Trigger(EventName::ConsumeBloodOnAdding, level);
  idle->StartBlood(level, path);
}

BloodOnVein& HeartPath::AddBlood(VeinsByPath& slot, BodyPathType path) {
  engine::Node& node = world().Instantiate(kBloodPrefab, bloodTrsParents ? bloodTrsParents : &this->node());
  node.SetActive(false);
  Blood* blood = node.GetComponent<Blood>();
  blood->SetSpline(slot.vein ? slot.vein->splines : nullptr);
  blood->bodyPathTarget = path;
  blood->actionWhenDone = [this](BodyPathType p) { ActionCallBackOfBlood(p); };
  bloods.push_back(BloodOnVein{slot.veinID, blood, slot.pointSpawnEffect});
  return bloods.back();
}

void HeartPath::ActionCallBackOfBlood(BodyPathType path) {
  if (actionCallBackOnHeart) actionCallBackOnHeart(path);
}

void HeartPath::BloodLevelUp(int veinID, int level) {
  for (auto& b : bloods)
    if (b.veinID == veinID) b.blood->SetLevel(level);
}

void HeartPath::ResetBlood(int veinID) {
  for (auto& b : bloods)
    if (b.veinID == veinID) b.blood->ResetBlood();
}

// ---- every frame ----

void HeartPath::Update() {
  const float dt = world().time().deltaTime;
  // The boosts end when the boost manager's count runs out.
  if (onDoping) {
    if (auto left = circulation::DopingTimeLeft(); left && *left <= 0) OffDoping();
  }
  if (onAutoClick) {
    if (auto left = circulation::AutoClickTimeLeft(); left && *left <= 0) StopAutoClick();
  }
  // The repeating beat runs on its own clock, like a timer the heart set; StopHeart cancels it.
  if (repeating_) {
    nextBeat_ -= dt;
    if (nextBeat_ <= 0) {
      nextBeat_ += beatInterval_;
      if (nextBeat_ <= 0) nextBeat_ = beatInterval_;
      CallBloodByVeins();
    }
  }

  if (onStopBlood) return;

  if (timeFillBlood > 0) {
    timeFillBlood -= dt;
    if (timeFillBlood <= 0) {
      bloodCount += bloodCountSetting / 3;
      const float beforeCap = bloodCount;
      bloodCount = std::min(bloodCount, bloodCountSetting);
      if (timeComeZero > 0 && beforeCap >= bloodCountSetting / 2) timeComeZero -= 1;
      ShowStock();
    }
  } else {
    timeFillBlood = timeFillBloodSetting;
  }

  if (timeReTouch > 0) {
    timeReTouch -= dt;
    if (timeReTouch <= 0) {
      CancelBeat();
      RepeatBeat(timeCallBlood);
    }
  }

  if (circulation::InMainMode() && circulation::Save().CanAddVeinFix()) {
    timeNeedFixVein += dt;
    if (timeNeedFixVein >= timeAddVeinNeedFix) {
      AddVeinNeedFix();
      timeNeedFixVein = 0;
    }
  }
}

// ---- taps ----

void HeartPath::OnMouseDown() {
  const BodyDataSave& save = circulation::Save();
  if (engine::EventSystem::IsPointerOverUI(world())) return;
  if (const auto* draw = circulation::DrawLine(); draw && draw->ableDrawLine) return;
  if (deActiveClick) return;
  if (!circulation::TutorialFinished(TutorialType::PurchaseVein)) return;
  if (save.levelVeinSave == 0) return;

  tracking::OnHeartTab();
  if (auto* hud = circulation::Hud()) hud->AddClickEffect(world().input().PointerPosition());

  if (timeReTouch > 0) return;
  if (onStopBlood) {
    CancelBeat();
    return;
  }
  DoAnimShake();
  timeReTouch = timeRetouchSetting;
  CallBloodByVeins();
}

// ---- heart state ----

void HeartPath::StartHeart() {
  onStopBlood = false;
  timeCallBlood = onDoping ? timeCallBloodDoping : onAutoClick ? timeRetouchSetting : timeCallBloodNormal;
  CallBloodByVeins();
  // That first beat can itself stop the heart (a heart attack): then it stays stopped.
  if (!onStopBlood) RepeatBeat(timeCallBlood);
}

void HeartPath::StopHeart() {
  onStopBlood = true;
  timeComeZero = 0;
  CancelBeat();
}

void HeartPath::RestartHeart() {
  onStopBlood = false;
  bloodCount = bloodCountSetting;
  ShowStock();
  if (auto* hud = circulation::Hud()) hud->CallOnLoadMode();
  CallBloodByVeins();
  // As at a start: a first beat that runs dry again stops the revived heart, and it stays still.
  if (!onStopBlood) RepeatBeat(timeCallBlood);
}

void HeartPath::StopAllBlood() {
  for (auto& path : veinsByBodyPaths) path.StopAllBlood([this](int veinID) { ResetBlood(veinID); });
}

// ---- boosts ----

void HeartPath::OnAutoClick() {
  onAutoClick = true;
  CancelBeat();
  timeCallBlood = timeRetouchSetting;
  timeFillBloodSetting *= 0.5f;
  RepeatBeat(timeRetouchSetting);
}

void HeartPath::StopAutoClick() {
  onAutoClick = false;
  CancelBeat();
  timeFillBloodSetting *= 2.0f;
  timeCallBlood = timeCallBloodNormal;
  if (auto* hud = circulation::Hud()) hud->CallOnLoadMode();
  RepeatBeat(timeCallBloodNormal);
  circulation::AutoClickDone();
}

void HeartPath::OnStartAnimationDoping() {
  if (objAdrenaline) objAdrenaline->SetActive(true);
  deActiveClick = true;
  PlayDopingAnimation();
}

void HeartPath::PlayDopingAnimation() {
  // Three quick pulses of the heart while the syringe shows; the burst begins when they end.
  auto& tw = world().tweens();
  engine::Sequence s = tw.NewSequence();
  const glm::vec3 rest = node().localScale;
  const float pulse = kDopingAnimationSeconds / 6.0f;
  for (int i = 0; i < 3; ++i) s.Append(tw.Scale(node(), rest * 1.15f, pulse)).Append(tw.Scale(node(), rest, pulse));
  s.AppendCallback([this] { DoPing(); });
  s.SetLink(node());
}

void HeartPath::DoPing() {
  deActiveClick = false;
  circulation::ShowVeinConnectorPanel();
  circulation::ZoomCameraToDefault();
  if (objAdrenaline) objAdrenaline->SetActive(false);
  CancelBeat();
  timeCallBlood = timeCallBloodDoping;
  onDoping = true;
  timeFillBloodSetting *= 0.1f;
  if (objAdrenalineEffect) objAdrenalineEffect->SetActive(true);
  RepeatBeat(timeCallBloodDoping);
}

void HeartPath::OffDoping() {
  CancelBeat();
  onDoping = false;
  timeFillBloodSetting *= 10.0f;
  if (objAdrenalineEffect) objAdrenalineEffect->SetActive(false);
  timeCallBlood = timeCallBloodNormal;
  if (auto* hud = circulation::Hud()) hud->CallOnLoadMode();
  circulation::DopingDone();
  RepeatBeat(timeCallBloodNormal);
}

// ---- veins ----

// The bought vein was paid for (and the vein level raised) before the restart, so the heart
// re-enters the drawing state itself instead of through the HUD's purchase, which would charge
// and count the same vein a second time.
void HeartPath::ResumeWaitingVein() {
  if (BodyManager* body = circulation::Body()) body->ShowVeinHoleAble();
  else ShowVeinHoleAble();
  StopHeart();
  CallAnimationOutlineOn();
  if (DrawLineManager* draw = circulation::DrawLine()) draw->AbleDrawLine();
  if (PanelVeinConnector* hud = circulation::Hud()) {
    if (hud->objBlock) hud->objBlock->SetActive(true);
    if (hud->objHand) hud->objHand->SetActive(!circulation::TutorialFinished(TutorialType::DryOrgan));
  }
}

void HeartPath::InitVeins() {
  BodyDataSave& save = circulation::Save();
  rebuilding_ = true;
  for (auto& path : veinsByBodyPaths) {
    path.DeactiveAllVein();
    if (const auto* levels = save.GetListLevelOfBodyPath(path.bodyType)) {
      const std::vector<int> copy = *levels;
      for (int level : copy) AddVeins(path.bodyType, level);
    }
    path.CheckIsHaveVeinNeedFix([this](ListVeinsByPath& p, bool) { LayVirusMarkers(p); });
  }
  rebuilding_ = false;
  if (save.onAddVein) {
    ResumeWaitingVein();
    return;
  }
  const bool anyActive = std::any_of(veinsByBodyPaths.begin(), veinsByBodyPaths.end(),
                                     [](const ListVeinsByPath& p) { return !p.VeinNotAble(); });
  if (anyActive) StartHeart();
}

void HeartPath::AddVeins(BodyPathType bodyPathType, int level) {
  ListVeinsByPath* path = FindPath(bodyPathType);
  if (path == nullptr) return;
  VeinsByPath* slot = level == 1 ? path->ReturnVeinsFreeOnAddVein() : path->ReturnVeinsFree(level);
  if (slot == nullptr) return;
  // During a rebuild the broken path's markers are laid once afterwards, numbered in slot order.
  if (!rebuilding_ && circulation::Save().CheckOnCurrentVeinNeedFixID(bodyPathType)) LayVirusMarker(*slot, bodyPathType, 1);
  slot->active = true;
}

bool HeartPath::CheckBodyPathAbleToAddVein(BodyPathType bodyPathType) const {
  for (const auto& p : veinsByBodyPaths)
    if (p.bodyType == bodyPathType) return p.ableVeinHole;
  return false;
}

void HeartPath::ShowVeinHoleAble() {
  const BodyDataSave& save = circulation::Save();
  for (auto& p : veinsByBodyPaths)
    if (save.IsHaveBodyPath(p.bodyType)) p.AbleVeinHole();
}

void HeartPath::CloseVeinAllHole() {
  for (auto& p : veinsByBodyPaths) p.DisAbleVeinHole();
}

void HeartPath::OnMerge(BodyPathType bodyPathType, int level) {
  ListVeinsByPath* path = FindPath(bodyPathType);
  if (path == nullptr) return;
  path->OnMerge(
      level, [this](int veinID) { ResetBlood(veinID); }, [this](int veinID, int newLevel) { BloodLevelUp(veinID, newLevel); });
}

// ---- viruses ----

void HeartPath::AddVeinNeedFix() {
  BodyDataSave& save = circulation::Save();
  if (!save.CanAddVeinFix() || save.onNoVirus) return;
  const BodyPathType type = save.GetBodyPathTypeAbleVein();
  if (type == BodyPathType::None) return;
  save.AddVeinFix(type);
  if (ListVeinsByPath* path = FindPath(type)) LayVirusMarkers(*path);
  if (auto* hud = circulation::Hud()) hud->OnVeinNeedFix();
}

void HeartPath::LayVirusMarkers(ListVeinsByPath& path) {
  indexOfVeinNeedFix = 0;
  for (auto& slot : path.veins) {
    if (!slot.active) continue;
    LayVirusMarker(slot, path.bodyType, indexOfVeinNeedFix);
    ++indexOfVeinNeedFix;
  }
}

void HeartPath::LayVirusMarker(VeinsByPath& slot, BodyPathType path, int index) {
  engine::Node& node = world().Instantiate(kVeinNeedFixPrefab, veinNeedFixParents ? veinNeedFixParents : &this->node());
  if (auto* marker = node.GetComponent<VeinNeedFix>()) marker->SetSpline(slot.vein ? slot.vein->splines : nullptr, path, index);
  veinNeedFixs.push_back(VeinNeedFixMarker{path, index, slot.veinID, &node});
}

void HeartPath::RemoveAllVeinNeedFix() {
  for (auto& m : veinNeedFixs)
    if (m.node) m.node->Destroy();
  veinNeedFixs.clear();
}

void HeartPath::DestroyVeinNeedFix(const std::any& bodyType) {
  const auto* type = std::any_cast<BodyPathType>(&bodyType);
  if (type == nullptr) return;
  circulation::Log("Remnove on: " + std::string(EnumName(*type)));
  std::erase_if(veinNeedFixs, [&](VeinNeedFixMarker& m) {
    if (m.bodyType != *type) return false;
    if (m.node) m.node->Destroy();
    return true;
  });
}

}  // namespace game
