#pragma once
// The look of one vein slot: copies of the level's vein piece laid along the slot's curve by the
// curve instancer, and a vessel drawn through them. Empty at level 0; the pale preview look while
// the slot waits for a drawn vein.
#include <cstddef>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace engine {
class SplineContainer;
class SplineInstantiate;
class TubeRenderer;
}  // namespace engine

namespace game {

struct VeinPieceLook;

class Veins : public engine::Component {
 public:
  static constexpr int kPreviewLook = 4;

  int venLevel = 0;
  engine::SplineContainer* splines = nullptr;
  engine::SplineInstantiate* splineInstatiate = nullptr;
  engine::TubeRenderer* vessel = nullptr;  // drawn through the laid pieces
  glm::vec3 vectorScaleOffset{1.0f};
  // The piece being laid (a look of the configuration).
  const VeinPieceLook* instantiableItem = nullptr;
  bool needRemoveFakeVein = false;
  bool needUpdate = false;

  void InitData(int level);
  // Removes the pieces at once; after the next physics step the vein is one level higher.
  void LevelUp();
  void ReSetVen();
  void InitVeinFake();
  void RemoveVeinFake();

  bool PendingLevelUp() const { return pendingLevelUp_; }
  // Pieces currently laid.
  int PieceCount() const;

 protected:
  void Awake() override;
  void FixedUpdate() override;
  void Update() override;
  // Redraws the vessel when pieces were laid or taken away, or the look changed.
  void Present() override;

 private:
  void UseLook(const VeinPieceLook& look);
  bool pendingLevelUp_ = false;
  size_t shownPieces_ = 0;
  const VeinPieceLook* shownLook_ = nullptr;
  float plannedPieces_ = 0.0f;
};

}  // namespace game
