#pragma once
// The heart: owns the vein slots of every organ path, keeps a stock of blood, beats on a timer or
// when tapped, and sends one drop down every active vein on each beat. Also runs the rhythm
// boosts (auto click, doping), lets viruses break one path at a time and rebuilds the veins from
// the save.
#include <functional>
#include <vector>

#include "game/circulation/BodyPath.h"
#include "game/circulation/ListVeinsByPath.h"

namespace game {

class Blood;

// A drop in the heart's pool, bound to one vein slot for life.
struct BloodOnVein {
  int veinID = -1;
  Blood* blood = nullptr;
  engine::Node* pointSpawnEffect = nullptr;

  void StartBlood(int venLevel, BodyPathType type);
  void StopBlood();
};

// A virus marker laid on a broken vein.
struct VeinNeedFixMarker {
  BodyPathType bodyType = BodyPathType::None;
  int index = 0;
  int veinID = -1;
  engine::Node* node = nullptr;
};

class HeartPath : public BodyPath {
 public:
  static constexpr const char* kBloodPrefab = "Prefabs/Body/Blood";
  static constexpr const char* kVeinNeedFixPrefab = "Prefabs/Body/VeinNeedFix";
  // How long the syringe animation runs before the doping burst begins.
  static constexpr float kDopingAnimationSeconds = 1.2f;

  // Editor values.
  std::vector<ListVeinsByPath> veinsByBodyPaths;
  engine::Node* bloodTrsParents = nullptr;
  engine::Node* veinNeedFixParents = nullptr;
  engine::Node* objAdrenaline = nullptr;
  engine::Node* objAdrenalineEffect = nullptr;
  float fillMax = 1.0f;
  float timeCallBloodNormal = 1.0f;
  float timeCallBloodDoping = 0.2f;
  float timeRetouchSetting = 0.25f;
  float timeFillBloodSetting = 2.0f;
  float timeComeZeroSetting = 5.0f;
  float timeAddVeinNeedFix = 90.0f;

  // Run time.
  float bloodCountSetting = 0;
  float bloodCount = 0;
  float timeCallBlood = 1.0f;
  float timeFillBlood = 0;
  float timeReTouch = 0;
  float timeComeZero = 0;
  float timeNeedFixVein = 0;
  bool onStopBlood = true;
  bool onAutoClick = false;
  bool onDoping = false;
  bool deActiveClick = false;
  BodyPathType lastBodyCall = BodyPathType::None;
  std::vector<BloodOnVein> bloods;
  std::vector<VeinNeedFixMarker> veinNeedFixs;
  int indexOfVeinNeedFix = 0;
  std::function<void(BodyPathType)> actionCallBackOnHeart;

  HeartPath() { type = BodyPathType::Heart; }

  void InitData() override;
  void ChangeMaterial(float materialChange) override;
  void UpdateBloodCount();

  void InitVeins();
  void AddVeins(BodyPathType bodyPathType, int level);
  bool CheckBodyPathAbleToAddVein(BodyPathType bodyPathType) const;
  void ShowVeinHoleAble();
  void CloseVeinAllHole();

  void StartHeart();
  void StopHeart();
  void RestartHeart();
  void StopAllBlood();

  // A press on the heart, by the player or the auto-play bot.
  void OnMouseDown();
  void OnPointerDown() override { OnMouseDown(); }

  void OnAutoClick();
  void StopAutoClick();
  void OnStartAnimationDoping();
  void DoPing();
  void OffDoping();

  void OnMerge(BodyPathType bodyPathType, int level);
  void RemoveAllVeinNeedFix();
  void DestroyVeinNeedFix(const std::any& bodyType);

  // The beat: one drop down every active vein of every intact path.
  void CallBloodByVeins();
  void AddVeinNeedFix();

  // Drop cost per vein level: 1, 3 or 5.
  static int ConvertLevelToBloodCount(int level);

  ListVeinsByPath* FindPath(BodyPathType bodyType);
  // Whether the repeating automatic beat is running, and the seconds until its next beat.
  bool IsBeating() const { return repeating_; }
  float TimeToNextBeat() const { return nextBeat_; }

 protected:
  void Awake() override;
  void Update() override;

 private:
  void DispatchBlood(VeinsByPath& slot, BodyPathType path, int level);
  BloodOnVein& AddBlood(VeinsByPath& slot, BodyPathType path);
  void LayVirusMarkers(ListVeinsByPath& path);
  void LayVirusMarker(VeinsByPath& slot, BodyPathType path, int index);
  void ShowStock();
  void ResumeWaitingVein();
  void PlayDopingAnimation();
  void BloodLevelUp(int veinID, int level);
  void ResetBlood(int veinID);
  void ActionCallBackOfBlood(BodyPathType path);
  // InvokeRepeating-style beat: first beat one interval after the call.
  void RepeatBeat(float interval);
  void CancelBeat();

  bool repeating_ = false;
  float beatInterval_ = 1.0f;
  float nextBeat_ = 0;
  bool rebuilding_ = false;
  engine::Tween fillTween_;
};

}  // namespace game
