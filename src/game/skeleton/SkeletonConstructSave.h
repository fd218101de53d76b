#pragma once
// The skeleton constructor's save record: the skeleton currency, the bones built, the tools
// bought by level, the four upgrade levels, the quest to claim next, the build amount each
// constructor still needs for its bone, and the video-paid upgrades left in this period.
#include <vector>

#include "game/foundation/BigNumber.h"
#include "game/foundation/ConstantValue.h"
#include "game/save/SaveBase.h"

namespace game {

struct SkeletonConstructDataConfig;
struct UpgradeDataConfig;

class SkeletonConstructSave : public SaveBase {
 public:
  static constexpr const char* kKey = "SkeletonConstructSave";
  static constexpr int kStartCurrency = 150;
  // Far above any skeleton or slot count a scene has; the bounds of a stored record.
  static constexpr int kMostBones = 1000;
  static constexpr int kMostTools = 1000;
  static constexpr int kMostConstructors = 64;
  static constexpr int kMostUpgradeLevel = 1000;

  // Stored, in record order (after IsChangeData).
  BigNumber currency{static_cast<float>(kStartCurrency)};
  bool completed = false;
  int currentQuest = 0;
  int buildedBoneCount = 0;
  int lv1Tool = 0;
  int lv2Tool = 0;
  int lv3Tool = 0;
  std::vector<float> boneBuildingTime;
  int toolLevel = 0;
  int speedLevel = 0;
  int profitLevel = 0;
  int mergeLevel = 0;
  int freeUpgradeAds = 0;

  template <class V>
  void Visit(V& v) {
    SaveBase::Visit(v);
    using record::Range;
    constexpr Range kLevel{0, kMostUpgradeLevel};
    constexpr Range kTools{0, kMostTools};
    v.Field("currency", currency, record::Amount{});
    v.Field("completed", completed, record::Any{});
    v.Field("currentQuest", currentQuest, Range{0, kMostBones});
    v.Field("buildedBoneCount", buildedBoneCount, Range{0, kMostBones});
    v.Field("lv1Tool", lv1Tool, kTools);
    v.Field("lv2Tool", lv2Tool, kTools);
    v.Field("lv3Tool", lv3Tool, kTools);
    // A remaining amount lies within one bone's whole build amount.
    v.Field("boneBuildingTime", boneBuildingTime,
            record::Each{Range{0.0f, ConstantValue::BONE_CONSTRUCT_TIME}, static_cast<std::size_t>(kMostConstructors)});
    v.Field("toolLevel", toolLevel, kLevel);
    v.Field("speedLevel", speedLevel, kLevel);
    v.Field("profitLevel", profitLevel, kLevel);
    v.Field("mergeLevel", mergeLevel, kLevel);
    v.Field("freeUpgradeAds", freeUpgradeAds, Range{0, ConstantValue::FREE_UPGRADE_SKELETON_ADS});
  }

  // Loading and reset.
  void LoadData() override;
  void SetNewData();
  void ManualSave();

  // Currency.
  void AddCurrency(const BigNumber& amount);
  void ConsumeCurrency(const BigNumber& amount);
  bool IsEnoughCurrency(const BigNumber& amount) const {
    BigNumber mine = currency;  // the comparison normalises its operand
    return mine.IsBigger(amount);
  }

  // Video-paid upgrades.
  void ConsumeFreeUpgradeAds();
  void ResetFreeUpgradeAds();

  // Tools and merges.
  bool IsMaxToolLevel() const;
  BigNumber GetBonePrinterPriceByLevel() const;
  void ActiveNewTool();
  bool IsMaxMergeBoneLevel() const;
  BigNumber GetMergeBonePriceByLevel() const;
  void MergeTool(int levelToMerge);

  // Speed and profit.
  bool IsMaxSpeedBoneLevel() const;
  BigNumber GetSpeedBonePriceByLevel() const;
  float GetSpeedBoneByLevel() const;
  void UpgadeSpeed();
  bool IsMaxProfitBoneLevel() const;
  BigNumber GetProfitBonePriceByLevel() const;
  float GetProfitBoneByLevel() const;
  void UpgadeProfit();

  // Construction.
  void InitBoneWorkingTime(int index, float value);
  float GetBoneWorkingTime(int index) const;
  int FinishOneBone();
  bool IsSoundNeedPlay() const { return toolLevel > 0 && !completed; }

  // Quests and completion.
  void ClaimQuest() { currentQuest += 1; }
  void FinishGame();

  // The tables the prices come from; the profile's when left unset (tests set their own).
  void SetConfig(const UpgradeDataConfig* upgrades) { upgrades_ = upgrades; }
  // Whether the skeleton lesson still runs (the first tool is then free); asked of the
  // tutorial manager unless a test sets it.
  void SetTutorialQuery(bool (*inTutorial)()) { inTutorial_ = inTutorial; }
  static bool InSkeletonTutorial();

 private:
  const UpgradeDataConfig& Upgrades() const;
  void MarkAndSave();

  const UpgradeDataConfig* upgrades_ = nullptr;
  bool (*inTutorial_)() = nullptr;
};

}  // namespace game
