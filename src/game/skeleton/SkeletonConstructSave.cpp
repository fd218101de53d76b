/*
 * Holds the skeleton mode's progress and writes it out whenever a method here changes it. The
 * mutators set their fields first and then go through MarkAndSave, so the stored record follows
 * what is in memory; ClaimQuest in the header only raises its counter and relies on a later save
 * such as ManualSave. Prices and gains come from the upgrade tables, looked up for the level after
 * the current one, while the IsMax checks compare the current level with the table's length. The
 * mutators test neither funds nor maximum level, so a caller asks first and changes afterwards.
 */
#include "game/skeleton/SkeletonConstructSave.h"

#include <algorithm>

#include "game/flow/GameManager.h"
#include "game/foundation/ConstantValue.h"
#include "game/foundation/EventManager.h"
#include "game/foundation/UpgradeDataConfig.h"
#include "game/save/ProfileManager.h"
#include "game/tutorial/TutorialManager.h"

namespace game {

namespace {

// Signed, so that the int levels compare with it without mixing signed and unsigned.
int Length(const std::vector<float>& list) { return static_cast<int>(list.size()); }

}  // namespace

bool SkeletonConstructSave::InSkeletonTutorial() {
  // Without a tutorial in the game there is no lesson to wait for.
  GameManager* game = GameManager::Find();
  if (game == nullptr || game->tutorialManager == nullptr) return false;
  return !game->tutorialManager->CheckTutorialFinished(TutorialType::SkeletonTutoral);
}

// Tables given through SetConfig win. Otherwise the profile's tables are looked up again on each
// call, so no reference to them is kept here.
const UpgradeDataConfig& SkeletonConstructSave::Upgrades() const {
  return upgrades_ != nullptr ? *upgrades_ : ProfileManager::Instance().dataConfig.upgradeDataConfig;
}

void SkeletonConstructSave::MarkAndSave() {
  IsMarkChangeData();
  SaveData();
}

void SkeletonConstructSave::LoadData() {
  SetStringSave(kKey);
  SkeletonConstructSave stored;
  // With no usable record only the currency is set, to 150. Unlike SetNewData, this branch resets
  // no other field.
  if (!ReadStored(*this, stored)) {
    currency = BigNumber(static_cast<float>(kStartCurrency));
    MarkAndSave();
    return;
  }
  // These are the names Visit gives to this class's own fields; a field added there needs its name
  // here as well.
  RestoreFields(*this, stored,
                {"currency", "completed", "currentQuest", "buildedBoneCount", "lv1Tool", "lv2Tool", "lv3Tool",
                 "boneBuildingTime", "toolLevel", "speedLevel", "profitLevel", "mergeLevel", "freeUpgradeAds"});
  // After a restart the lowest constructor slot resumes with the smallest remaining amount.
  std::sort(boneBuildingTime.begin(), boneBuildingTime.end());
  SaveData();  // a repaired record (see ReadStored) is written at once
}

// Leaves freeUpgradeAds as it is; ResetFreeUpgradeAds is what refills that count.
void SkeletonConstructSave::SetNewData() {
  currency = BigNumber(static_cast<float>(kStartCurrency));
  completed = false;
  currentQuest = 0;
  buildedBoneCount = 0;
  lv1Tool = lv2Tool = lv3Tool = 0;
  toolLevel = speedLevel = profitLevel = mergeLevel = 0;
  boneBuildingTime.clear();
  MarkAndSave();
}

void SkeletonConstructSave::ManualSave() { MarkAndSave(); }

// The event follows the save, so listeners already find the new balance both in memory and in the
// record.
void SkeletonConstructSave::AddCurrency(const BigNumber& amount) {
  currency.Add(amount);
  MarkAndSave();
  EventManager::TriggerEvent(EventName::SkeletonCurrentcyChange);
}

void SkeletonConstructSave::ConsumeCurrency(const BigNumber& amount) {
  currency.Substract(amount);
  MarkAndSave();
  EventManager::TriggerEvent(EventName::SkeletonCurrentcyChange);
}

// Needs a count above 0, because the stored range for this field starts at 0.
void SkeletonConstructSave::ConsumeFreeUpgradeAds() {
  freeUpgradeAds -= 1;
  MarkAndSave();
}

void SkeletonConstructSave::ResetFreeUpgradeAds() {
  freeUpgradeAds = ConstantValue::FREE_UPGRADE_SKELETON_ADS;
  MarkAndSave();
}

// Level 0 means nothing bought: with a table of 5 entries, toolLevel 4 still allows a purchase and
// 5 is the maximum.
bool SkeletonConstructSave::IsMaxToolLevel() const { return toolLevel >= Length(Upgrades().bonePrinter); }

BigNumber SkeletonConstructSave::GetBonePrinterPriceByLevel() const {
  const bool lesson = inTutorial_ != nullptr ? inTutorial_() : InSkeletonTutorial();
  if (lesson) return BigNumber(0);
  return Upgrades().GetBonePrinterPriceByLevel(toolLevel + 1);
}

// A bought tool enters at level 1. toolLevel counts purchases and merging never lowers it, so the
// next price does not drop when three tools become one.
void SkeletonConstructSave::ActiveNewTool() {
  lv1Tool += 1;
  toolLevel += 1;
  MarkAndSave();
}

bool SkeletonConstructSave::IsMaxMergeBoneLevel() const { return mergeLevel >= Length(Upgrades().merge); }

BigNumber SkeletonConstructSave::GetMergeBonePriceByLevel() const { return Upgrades().GetMergeBoneByLevel(mergeLevel + 1); }

// Three tools of one level become one of the next: from lv1Tool 4 and lv2Tool 0, merging level 1
// leaves 1 and 1. The caller makes sure three are there. Any other level than 1 or 2 raises
// mergeLevel but moves no tools.
void SkeletonConstructSave::MergeTool(int levelToMerge) {
  mergeLevel += 1;
  if (levelToMerge == 1) {
    lv1Tool -= 3;
    lv2Tool += 1;
  } else if (levelToMerge == 2) {
    lv2Tool -= 3;
    lv3Tool += 1;
  }
  EventManager::TriggerEvent(EventName::SkeletonCurrentcyChange);
  MarkAndSave();
}

bool SkeletonConstructSave::IsMaxSpeedBoneLevel() const { return speedLevel >= Length(Upgrades().speedBone); }

BigNumber SkeletonConstructSave::GetSpeedBonePriceByLevel() const {
  return Upgrades().GetSpeedBonePriceByLevel(speedLevel + 1);
}

// Reads the same level number as the price getter, so with nothing bought it gives the value of
// level 1.
float SkeletonConstructSave::GetSpeedBoneByLevel() const { return Upgrades().GetSpeedBoneByLevel(speedLevel + 1); }

void SkeletonConstructSave::UpgadeSpeed() {
  speedLevel += 1;
  MarkAndSave();
}

bool SkeletonConstructSave::IsMaxProfitBoneLevel() const { return profitLevel >= Length(Upgrades().profit); }

BigNumber SkeletonConstructSave::GetProfitBonePriceByLevel() const {
  return Upgrades().GetProfitBonePriceByLevel(profitLevel + 1);
}

float SkeletonConstructSave::GetProfitBoneByLevel() const { return Upgrades().GetProfitBoneByLevel(profitLevel + 1); }

void SkeletonConstructSave::UpgadeProfit() {
  profitLevel += 1;
  MarkAndSave();
}

// An index outside the list appends one slot with the full build amount, whatever value says: with
// one slot stored, index 1 creates slot 1. Slots are therefore opened in rising order.
void SkeletonConstructSave::InitBoneWorkingTime(int index, float value) {
  if (index >= 0 && index < static_cast<int>(boneBuildingTime.size()))
    boneBuildingTime[static_cast<size_t>(index)] = value;
  else
    boneBuildingTime.push_back(ConstantValue::BONE_CONSTRUCT_TIME);
  MarkAndSave();
}

// A slot that was not opened yet reads as a whole bone still to build.
float SkeletonConstructSave::GetBoneWorkingTime(int index) const {
  if (index >= 0 && index < static_cast<int>(boneBuildingTime.size())) return boneBuildingTime[static_cast<size_t>(index)];
  return ConstantValue::BONE_CONSTRUCT_TIME;
}

int SkeletonConstructSave::FinishOneBone() {
  buildedBoneCount += 1;
  MarkAndSave();
  return buildedBoneCount;
}

void SkeletonConstructSave::FinishGame() {
  completed = true;
  MarkAndSave();
}

}  // namespace game
