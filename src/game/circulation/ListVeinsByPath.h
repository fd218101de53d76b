#pragma once
// The vein slots of one organ path. Each slot is a fixed curve from the heart to the organ; it is
// empty or holds a vein of level 1 to 3. Drops are bound to a slot by its veinID.
#include <functional>
#include <vector>

#include <glm/vec3.hpp>

#include "game/circulation/BodyPathType.h"

namespace engine {
class Node;
}

namespace game {

class Veins;
class PanelVeinConnector;

struct VeinsByPath {
  Veins* vein = nullptr;
  bool active = false;
  int veinID = -1;
  engine::Node* pointSpawnEffect = nullptr;
  engine::Node* veinHole = nullptr;

  // Show or hide the hole marker; showing also lays the preview vein.
  void AbleVeinHole(bool active);
};

struct ListVeinsByPath {
  static constexpr float kMergeEffectDepth = -0.786f;

  std::vector<VeinsByPath> veins;
  BodyPathType bodyType = BodyPathType::None;
  bool ableVeinHole = false;
  PanelVeinConnector* panelVeinConnector = nullptr;
  engine::Node* mergeEffect = nullptr;
  glm::vec3 vectorSpawnMergeEffect{0.0f};

  void AbleVeinHole();
  void DisAbleVeinHole();
  bool VeinNotAble() const;
  VeinsByPath* ReturnVeinsFree(int level);
  VeinsByPath* ReturnVeinsFreeOnAddVein();
  VeinsByPath* ReturnVeinOnPathActive(int veinID);
  // One experience, then `action`, for every active slot in order.
  void CallBloodStart(const std::function<void(VeinsByPath&, BodyPathType, int)>& action);
  void OnMerge(int level, const std::function<void(int)>& off, const std::function<void(int, int)>& up);
  void StopAllBlood(const std::function<void(int)>& action);
  void CheckIsHaveVeinNeedFix(const std::function<void(ListVeinsByPath&, bool)>& action);
  void DeactiveAllVein();
};

}  // namespace game
