#pragma once
// The skeleton constructor mode: a skeleton whose bones are built one at a time by flying tools
// that aim their lasers at the bone they work on. Tools belong to constructors; each constructor
// builds one bone at a time at the speed of its tools, and every active tool pays skeleton
// currency every few seconds. Created from its resource on the first switch to the mode, then
// only deactivated and re-activated: building and payouts go on in every mode.
#include <optional>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "game/foundation/BigNumber.h"
#include "game/skeleton/BoneConstructTool.h"
#include "game/skeleton/SkeletonConstructDataConfig.h"

namespace engine {
class Camera;
class Node;
class ShapeRenderer;
}  // namespace engine

namespace game {

class PanelSkeletonConstructor;
class SkeletonConstructSave;

// The look of a bone: its tint and how strongly it glows.
struct BoneMaterial {
  engine::Color color = engine::Color::White();
  float glow = 0.0f;
};

// The four upgrades the panel offers.
enum class BoneUpgradeType { Tool = 0, Speed = 1, Profit = 2, Merge = 3 };

class SkeletonConstructManager : public engine::Component {
 public:
  static constexpr const char* kPrefab = "Prefabs/Manager/SkeletonConstructManager";
  static constexpr float kCamZoomSeconds = 0.5f;
  static constexpr float kPulseSeconds = 3.0f;

  // --- scene references (the prefab fills them) ---
  // The mode's camera; the camera manager takes it on first use.
  engine::Camera* skeletonCam = nullptr;
  float startCamSize = 9.5f;
  float showCamSize = 5.35f;
  engine::Node* showingContent = nullptr;
  PanelSkeletonConstructor* panelSkeletonConstructor = nullptr;
  std::vector<engine::ShapeRenderer*> boneRenderers;  // in building order
  BoneMaterial buildedMat;
  BoneMaterial tempMat;
  BoneMaterial tempMatRef;  // its colour pulses between the two below
  engine::Color baseColor;
  engine::Color buildedColor;
  std::vector<BoneConstructTool*> boneConstructTools;
  std::vector<ConstructingBone> constructingBones;

  // --- runtime ---
  std::vector<int> assignedBones;
  std::vector<int> buildedBones;
  int buildedCount = 0;
  bool completed = false;
  bool mergeLv1 = false;
  bool mergeLv2 = false;
  bool inited = false;
  float saveCounter = 0.0f;
  float saveCoolDown = 30.0f;
  int currentFreeAds = 0;
  float freeAdsCounter = 0.0f;
  float freeAdsCoolDown = 180.0f;
  std::optional<SkeletonQuest> currentSkeletonQuest;

  // --- called by the game manager (virtual so tests can record them) ---
  virtual void Init();
  virtual void DeactiveMode();
  virtual void SetNewData();

  // --- called by the panel ---
  void AddCurrency(const BigNumber& amount);
  void ConsumeCurrency(const BigNumber& amount);
  bool IsEnoughCurrency(const BigNumber& amount) const;
  bool IsAbleToActiveNewTool() const;
  bool IsAbleToUpgradeSpeed() const;
  bool IsAbleToUpgradeProfit() const;
  bool IsAbleToMerge();
  bool IsHasMergeSlot();
  bool IsMaxTools() const;
  bool HasFreeUpgradeAds() const { return currentFreeAds > 0; }
  void ConsumeFreeAds();
  void ActiveNewTool();
  void UpgadeSpeed();
  void UpgadeProfit();
  void MergeTool();
  std::optional<SkeletonQuest> GetQuestInfo();
  float GetQuestProcess() const;
  bool IsAbleToClaimQuest() const;
  void ClaimQuest();
  bool CheckAbleToClaimComplete() const;
  void ClaimCompleteMode();

  // The bones built and the number of bones, for the panel's display.
  int BoneCount() const { return static_cast<int>(boneRenderers.size()); }
  // The tool slots active now.
  int ActiveToolCount() const;
  bool IsShowingContent() const { return contentShown_; }

  static SkeletonConstructSave& Save();
  static const SkeletonConstructDataConfig& Config();

 protected:
  void Awake() override;
  void Update() override;

 private:
  bool LasersHum() const;
  void ShowContent(bool show);
  void InitTool(BoneConstructTool& tool, int toolLevel);
  void CanculateProfit(BoneConstructTool& tool);
  void RebuildBones();
  void StartConstructors();
  void AssignNewBone(ConstructingBone& constructor);
  void UpdateConstructSpeed(ConstructingBone& constructor);
  void UpdateConstructors();
  void ReleaseBone(ConstructingBone& constructor);
  void SaveRemain(const ConstructingBone& constructor);
  void SaveAllRemains();
  void FinishConstrucOneBone(ConstructingBone& constructor);
  void FinishWorking(ConstructingBone& constructor);
  void ShowBone(int index, const BoneMaterial& look);
  void ShowAllBuilt();
  void StepBuilding(float dt);
  void StepPayouts(float dt);

  bool contentShown_ = false;
  engine::Color pulse_;
};

}  // namespace game
