#pragma once
// The body of the main mode: the seven organ paths and the heart. The game manager reaches the
// whole body through it.
#include <vector>

#include "engine/core/Component.h"
#include "game/circulation/BodyPathType.h"

namespace game {

class BodyPath;
class HeartPath;

class BodyManager : public engine::Component {
 public:
  static constexpr const char* kPrefab = "Prefabs/Body/Body";
  static constexpr float kArrivalSoundSeconds = 0.5f;

  std::vector<BodyPath*> bodyPaths;
  HeartPath* heartPath = nullptr;
  // Organs whose arrival sound played within the last half second.
  std::vector<BodyPathType> bodyTypeOnSounds;

  void InitData();
  void ActionCallBackOnHeart(BodyPathType pathType);
  BodyPath* GetBodyPath(BodyPathType type) const;
  void CheckOnUnlock();
  void ShowAnimAddVein(BodyPathType type);
  void TurnOffVeinHoleAnim(BodyPathType type);
  void ShowVeinHoleAble();
  void CloseVeinHole();
  bool CheckBodyPathAbleToAddVein(BodyPathType type) const;
  void OnAutoClick();
  void OnDopoing();
  void SetNewData();
};

}  // namespace game
