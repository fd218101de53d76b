#include "game/circulation/Blood.h"

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/spatial/SplineAnimate.h"
#include "game/circulation/BodyDataConfig.h"
#include "game/circulation/BodyDataSave.h"
#include "game/circulation/BodyLook.h"
#include "game/circulation/CirculationContext.h"

namespace game {

int Blood::ConvertLevelToMultipleConst(int level) {
  if (level == 3) return 20;
  if (level == 2) return 5;
  return 1;
}

void Blood::Awake() {
  if (splineAnimate == nullptr) splineAnimate = GetComponent<engine::SplineAnimate>();
  if (splineAnimate && speed <= 0) speed = splineAnimate->maxSpeed;
}

void Blood::SetSpline(engine::SplineContainer* container) {
  if (splineAnimate) splineAnimate->container = container;
}

void Blood::StartBlood(int level, glm::vec3 point, BodyPathType type) {
  bodyPathTarget = type;
  pointSpawnEffect = point;
  node().SetActive(true);
  if (level != venLevel) SetLevel(level);
  float duration = 0;
  if (splineAnimate) {
    splineAnimate->maxSpeed = type == BodyPathType::Brain ? speed * kBrainSpeedFactor : speed;
    splineAnimate->Restart(true);
    duration = splineAnimate->Duration();
  }
  arrival_.Kill();
  arrival_ = world().DelayedCall(duration, [this] { ResetAnimate(); });
  arrival_.SetLink(node());
}

void Blood::SetLevel(int level) {
  venLevel = level;
  const BodyDataConfig& config = circulation::BodyConfig();
  node().localScale = config.GetVectorScaleBloodByLevel(level);
  BodyLook::SetDropMaterial(node(), config.GetBloodMaterial(level));
}

void Blood::ResetBlood() {
  arrival_.Kill();
  node().SetActive(false);
}

void Blood::StopBlood() { ResetBlood(); }

void Blood::ResetAnimate() {
  const BodyDataSave& save = circulation::Save();
  const int level = venLevel;
  float amount = save.profitAmount * static_cast<float>(ConvertLevelToMultipleConst(level));
  if (save.inComex2) amount *= 2.0f;
  if (save.inComex4) amount *= 4.0f;
  circulation::AddBloodForBodyPath(bodyPathTarget, amount);
  if (circulation::InMainMode()) {
    circulation::Trigger(EventName::AddBloodOnAdding, level);
    circulation::AddBloodCoin(pointSpawnEffect, amount);
  }
  node().SetActive(false);
  if (actionWhenDone) actionWhenDone(bodyPathTarget);
  if (splineAnimate) splineAnimate->Restart(false);
}

}  // namespace game
