#include "game/circulation/Veins.h"

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/render/ShapeRenderers.h"
#include "engine/spatial/SplineContainer.h"
#include "engine/spatial/SplineInstantiate.h"
#include "game/circulation/BodyDataConfig.h"
#include "game/circulation/BodyLook.h"
#include "game/circulation/CirculationContext.h"

namespace game {

void Veins::Awake() {
  if (splines == nullptr) splines = GetComponent<engine::SplineContainer>();
  if (splineInstatiate == nullptr) splineInstatiate = GetComponent<engine::SplineInstantiate>();
  if (vessel == nullptr) vessel = GetComponent<engine::TubeRenderer>();
}

void Veins::UseLook(const VeinPieceLook& look) {
  instantiableItem = &look;
  if (splineInstatiate == nullptr) return;
  engine::InstantiableItem item;
  item.factory = [&look](engine::World& world, engine::Node& parent) -> engine::Node& {
    return BodyLook::MakeVeinPiece(world, parent, look);
  };
  splineInstatiate->itemsToInstantiate = {item};
  splineInstatiate->minSpacing = splineInstatiate->maxSpacing = look.spacing;
}

void Veins::InitData(int level) {
  needRemoveFakeVein = false;
  venLevel = level;
  const BodyDataConfig& config = circulation::BodyConfig();
  vectorScaleOffset = config.GetVectorScaleVenByLevel(level);
  if (splineInstatiate) splineInstatiate->minScaleOffset = splineInstatiate->maxScaleOffset = vectorScaleOffset;
  UseLook(config.GetVenObj(level));
  needUpdate = true;
}

void Veins::LevelUp() {
  if (splineInstatiate) splineInstatiate->Clear();
  needUpdate = false;
  pendingLevelUp_ = true;
}

void Veins::FixedUpdate() {
  if (!pendingLevelUp_) return;
  pendingLevelUp_ = false;
  InitData(venLevel + 1);
}

void Veins::ReSetVen() {
  venLevel = 0;
  if (splineInstatiate) splineInstatiate->Clear();
  needUpdate = false;
  pendingLevelUp_ = false;
}

void Veins::InitVeinFake() {
  UseLook(circulation::BodyConfig().GetVenObj(kPreviewLook));
  needRemoveFakeVein = true;
  needUpdate = true;
}

void Veins::RemoveVeinFake() {
  if (!needRemoveFakeVein || needUpdate) return;
  if (splineInstatiate) splineInstatiate->Clear();
  needRemoveFakeVein = false;
}

void Veins::Update() {
  if (!needUpdate) return;
  if (splineInstatiate) splineInstatiate->UpdateInstances();
  needUpdate = false;
}

void Veins::Present() {
  if (vessel == nullptr || splineInstatiate == nullptr) return;
  const auto& pieces = splineInstatiate->Instances();
  if (pieces.size() == shownPieces_ && instantiableItem == shownLook_) return;
  if (pieces.empty() || instantiableItem == nullptr) {
    vessel->positions.clear();
  } else {
    // The whole vein's piece count, once per laying, so the taper stays put while it grows.
    if (shownPieces_ == 0 || instantiableItem != shownLook_ || pieces.size() < shownPieces_)
      plannedPieces_ = static_cast<float>(splineInstatiate->PlannedTimes().size());
    const float laid = plannedPieces_ > 0.0f ? static_cast<float>(pieces.size()) / plannedPieces_ : 1.0f;
    BodyLook::ShowVein(*vessel, pieces, *instantiableItem, vectorScaleOffset.x, laid);
  }
  shownPieces_ = pieces.size();
  shownLook_ = instantiableItem;
}

int Veins::PieceCount() const {
  return splineInstatiate ? static_cast<int>(splineInstatiate->Instances().size()) : 0;
}

}  // namespace game
