#pragma once
// The main mode's save record and rule book: coin, level and experience, the four upgrades, the
// veins of every organ path, the blood each path has collected, broken veins and boost flags.
// Every changing operation writes the record at once unless its comment says otherwise.
#include <limits>
#include <string>
#include <vector>

#include "game/circulation/BodyPathType.h"
#include "game/foundation/BigNumber.h"
#include "game/save/RecordLimits.h"
#include "game/save/SaveBase.h"

namespace game {

struct BodyDataConfig;
struct UpgradeDataConfig;

// The veins of one organ path: one level (1..3) per vein, in the order the veins were added.
struct VensSave {
  BodyPathType bodyType = BodyPathType::None;
  std::vector<int> level;
  std::vector<int> venByLevel;  // scratch of the last merge test, not stored

  // 2 when three level-2 veins can merge, else 1 when three level-1 veins can, else 0.
  int CheckAbleMerge();
  // The first vein of level `mergeLevel` rises one level, the next two are removed.
  void MergeAtLevel(int mergeLevel);

  template <class V>
  void Visit(V& v) {
    // A vein list of no organ path leaves the record; a path holds at most five veins, each of
    // level 1 to 3.
    v.Field("bodyType", bodyType, record::Range{BodyPathType::Brain, BodyPathType::Liver, record::Fix::Drop});
    v.Field("level", level, record::Each{record::Range{1, 3}, 5});
  }
};

struct BodyPathTypeBlood {
  BodyPathType bodyType = BodyPathType::None;
  float currentBlood = 0;

  template <class V>
  void Visit(V& v) {
    v.Field("bodyType", bodyType, record::Range{BodyPathType::Brain, BodyPathType::Liver, record::Fix::Drop});
    v.Field("currentBlood", currentBlood, record::Range{0.0f, std::numeric_limits<float>::max()});
  }
};

class BodyDataSave : public SaveBase {
 public:
  static constexpr const char* kKey = "BodyDataSave";
  static constexpr int kMaxLevel = 100;
  static constexpr int kVeinsPerPath = 5;
  static constexpr int kAdsUpgradesPerWindow = 3;
  static constexpr float kAdsWindowSeconds = 120;
  static constexpr int kOrganPaths = 7;
  // Far past any playthrough count, and far from the int limit that a new chapter would pass.
  static constexpr int kMaxChapter = 1'000'000;
  // Without the upgrade tables, the bound of the upgrade levels.
  static constexpr int kMaxUpgradeLevel = 100'000;

  // Stored, in record order (after IsChangeData).
  std::vector<VensSave> vensSaves;
  std::vector<BodyPathTypeBlood> bloodCountForBodyPath;
  std::vector<BodyPathType> currentVeinNeedFixIDs;
  int chapter = 1;
  int currentLevel = 1;
  int currentExp = 0;
  int currentMaxExp = 0;
  float bloodCount = 0;
  float profitAmount = 1;
  BigNumber bloodCoin;
  int levelBloodSave = 0;
  int levelVeinSave = 0;
  int levelMergeSave = 0;
  int levelProfitSave = 0;
  int countBodyDone = 0;
  bool onAddVein = false;
  bool canAddVeinFix = false;
  bool isComplete = false;
  bool showTutorialFixVein = false;
  bool inComex2 = false;
  bool inComex4 = false;
  bool onNoVirus = false;
  int countAdsWatchedToUpgrade = 0;
  float currentTimeToRewatch = 0;
  BodyPathType nextBodyPath = BodyPathType::Brain;
  std::string timeGetDoubleIncome;

  // Not stored.
  bool markFirstGame = false;
  int levelMax = 0;
  int levelMerge = 0;
  int bestLevelMerge = 0;
  float maxBlood = 0;

  template <class V>
  void Visit(V& v) {
    using record::Any;
    using record::Each;
    using record::Fix;
    using record::Nested;
    using record::Range;
    constexpr float kFloatMax = std::numeric_limits<float>::max();
    // Upgrade levels stop at the upgrade tables' levelMax.
    constexpr Range kUpgradeLevel{0, kMaxUpgradeLevel, Fix::Nearest, &limits::UpgradeLevelMax};
    SaveBase::Visit(v);
    v.Field("vensSaves", vensSaves, Each{Nested{}, kOrganPaths});
    v.Field("bloodCountForBodyPath", bloodCountForBodyPath, Each{Nested{}, kOrganPaths});
    v.Field("currentVeinNeedFixIDs", currentVeinNeedFixIDs,
            Each{Range{BodyPathType::Brain, BodyPathType::Liver, Fix::Drop}, kOrganPaths});
    v.Field("chapter", chapter, Range{1, kMaxChapter});
    v.Field("currentLevel", currentLevel, Range{1, kMaxLevel});
    // One below the int limit, so the next experience point cannot overflow.
    v.Field("currentExp", currentExp, Range{0, std::numeric_limits<int>::max() - 1});
    v.Field("currentMaxExp", currentMaxExp, Range{0, std::numeric_limits<int>::max()});
    v.Field("bloodCount", bloodCount, Range{0.0f, kFloatMax});
    // A drop earns something: a negative profit is a damaged value, not a smaller one.
    v.Field("profitAmount", profitAmount, Range{0.0f, kFloatMax, Fix::Default});
    v.Field("bloodCoin", bloodCoin, record::Amount{});
    v.Field("levelBloodSave", levelBloodSave, kUpgradeLevel);
    v.Field("levelVeinSave", levelVeinSave, kUpgradeLevel);
    v.Field("levelMergeSave", levelMergeSave, kUpgradeLevel);
    v.Field("levelProfitSave", levelProfitSave, kUpgradeLevel);
    v.Field("countBodyDone", countBodyDone, Range{0, kOrganPaths});
    v.Field("onAddVein", onAddVein, Any{});
    v.Field("canAddVeinFix", canAddVeinFix, Any{});
    v.Field("isComplete", isComplete, Any{});
    v.Field("showTutorialFixVein", showTutorialFixVein, Any{});
    v.Field("inComex2", inComex2, Any{});
    v.Field("inComex4", inComex4, Any{});
    v.Field("onNoVirus", onNoVirus, Any{});
    v.Field("countAdsWatchedToUpgrade", countAdsWatchedToUpgrade, Range{0, kAdsUpgradesPerWindow});
    v.Field("currentTimeToRewatch", currentTimeToRewatch, Range{0.0f, kFloatMax});
    // None once the last path of the unlock order has been added.
    v.Field("nextBodyPath", nextBodyPath, Range{BodyPathType::None, BodyPathType::Liver});
    v.Field("timeGetDoubleIncome", timeGetDoubleIncome, Any{});
  }

  // Loading and chapters.
  void LoadData() override;
  record::Assets RuleAssets() const override;
  // One entry per organ path in each of the three lists of a stored record.
  void CheckStored(record::LoadReport& report);
  void FirstLoad();
  void CheckFirstGame();
  void AddChapter();
  // The ad-paid upgrade window; called every frame through the profile manager.
  void OnUpdate(float deltaTime);

  // Currency.
  void AddBloodCoin(const BigNumber& amount);
  void AddBloodCoin(float amount);
  void ConsumeBloodCoin(float amount);

  // Level and experience.
  void AddExp();
  void LevelUp();
  void SetCurrentLevel(int level);

  // Upgrades.
  void LevelUpVeinLevel();
  void LevelUpBloodCount();
  void CalculateBloodCount();
  void LevelUpProfit();
  void AddProfitAmount(float amount);
  BodyPathType OnMerge();
  int GetLevelMerge() const { return bestLevelMerge; }

  // Organ paths and veins.
  void AddBodyPath(BodyPathType bodyType);
  void AddVens(BodyPathType bodyType);
  void OnAddVeinMode();
  void OffAddVeinMode();
  // Not saved: the coin of the same drop writes the record right after.
  void AddBloodForBodyPath(BodyPathType bodyPathType, float amount);
  void FillBloodFull();
  void ClaimBodyComplete();

  // Queries.
  bool IsHaveBodyPath(BodyPathType type) const;
  const std::vector<int>* GetListLevelOfBodyPath(BodyPathType type) const;
  float GetBloodCountOfPath(BodyPathType type) const;
  bool IsAbleToAddVein() const;
  BodyPathType GetBodyPathTypeCanAddVein() const;
  bool IsAbleToMerge();
  bool CheckAbleToClaimBodyComplete() const;
  BodyPathType GetNextBodyPathType() const { return nextBodyPath; }
  bool IsAbleADS() const;

  // Broken veins.
  void AddVeinFix(BodyPathType type);
  void RemoveVeinFix(BodyPathType type);
  void RemoveAllVeinNeedFix();
  bool IsOnVeinNeedFix() const { return !currentVeinNeedFixIDs.empty(); }
  bool CheckOnCurrentVeinNeedFixID(BodyPathType type) const;
  bool CheckVeinNeedFixIsAll() const;
  bool CanAddVeinFix() const;
  BodyPathType GetBodyPathTypeAbleVein() const;
  void ShowedVeinNeedFixTut();

  // Boost state.
  void SetOnNoVirus(bool on);
  void SetTimeDoubleIncome(float secondsAdd);
  float GetTimeDoubleIncomeRemain();
  void AddADSCount();

 private:
  VensSave* FindVens(BodyPathType type);
  const VensSave* FindVens(BodyPathType type) const;
  void AddBloodToEntry(BodyPathTypeBlood& entry, float amount);
  void OnBodyPathDone();
  void MarkAndSave();
};

}  // namespace game
