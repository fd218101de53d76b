#include "game/circulation/BodyDataSave.h"

#include <algorithm>

#include "game/analytics/ProgressTracking.h"
#include "game/circulation/BodyDataConfig.h"
#include "game/circulation/DoubleIncomeTime.h"
#include "game/circulation/CirculationContext.h"
#include "game/foundation/UpgradeDataConfig.h"

namespace game {

// ---- VensSave ----

int VensSave::CheckAbleMerge() {
  int level1 = 0, level2 = 0;
  for (int l : level) {
    if (l == 1) ++level1;
    if (l == 2) ++level2;
  }
  venByLevel = {level1, level2};
  if (level2 > 2) return 2;
  if (level1 > 2) return 1;
  return 0;
}

void VensSave::MergeAtLevel(int mergeLevel) {
  int seen = 0;
  for (int& l : level) {
    if (l != mergeLevel) continue;
    ++seen;
    if (seen == 1) l = mergeLevel + 1;
    else l = 0;
    if (seen == 3) break;
  }
  std::erase(level, 0);
}

// ---- BodyDataSave ----

VensSave* BodyDataSave::FindVens(BodyPathType type) {
  for (auto& v : vensSaves)
    if (v.bodyType == type) return &v;
  return nullptr;
}

const VensSave* BodyDataSave::FindVens(BodyPathType type) const {
  for (const auto& v : vensSaves)
    if (v.bodyType == type) return &v;
  return nullptr;
}

void BodyDataSave::MarkAndSave() {
  IsMarkChangeData();
  SaveData();
}

void BodyDataSave::LoadData() {
  SetStringSave(kKey);
  BodyDataSave stored;
  if (!ReadStored(*this, stored)) {
    markFirstGame = true;
    chapter = 1;
    FirstLoad();
  } else {
    markFirstGame = false;
    RestoreFields(*this, stored,
                  {"vensSaves", "profitAmount", "chapter", "levelBloodSave", "levelVeinSave", "levelMergeSave",
                   "levelProfitSave", "countBodyDone", "bloodCountForBodyPath", "currentVeinNeedFixIDs", "bloodCoin",
                   "onAddVein", "canAddVeinFix", "showTutorialFixVein", "currentLevel", "currentExp", "inComex2",
                   "timeGetDoubleIncome", "nextBodyPath"});
    circulation::Log(std::string("inComex2: ") + (inComex2 ? "true" : "false"));
    circulation::Log("time double income done: " + timeGetDoubleIncome);
    currentMaxExp = circulation::BodyConfig().GetExpLevelRequire(currentLevel - 1);
    CalculateBloodCount();
  }
  levelMax = circulation::UpgradeConfig().levelMax;
  currentTimeToRewatch = 60;
  SaveData();  // a repaired record (see ReadStored) is written at once
}

record::Assets BodyDataSave::RuleAssets() const {
  record::Assets assets;
  assets.upgrades = &circulation::UpgradeConfig();
  return assets;
}

void BodyDataSave::CheckStored(record::LoadReport& report) {
  record::DropRepeats(vensSaves, [](const VensSave& v) { return v.bodyType; }, "vensSaves", report);
  record::DropRepeats(bloodCountForBodyPath, [](const BodyPathTypeBlood& b) { return b.bodyType; },
                      "bloodCountForBodyPath", report);
  record::DropRepeats(currentVeinNeedFixIDs, [](BodyPathType t) { return t; }, "currentVeinNeedFixIDs", report);
}

void BodyDataSave::FirstLoad() {
  vensSaves.clear();
  bloodCountForBodyPath.clear();
  currentVeinNeedFixIDs.clear();
  currentLevel = 1;
  currentExp = 0;
  bloodCoin = BigNumber(0);
  bloodCoin.Add(BigNumber(circulation::UpgradeConfig().baseVein * static_cast<float>(chapter)));
  inComex2 = false;
  inComex4 = false;
  countAdsWatchedToUpgrade = 0;
  levelBloodSave = levelVeinSave = levelMergeSave = levelProfitSave = 0;
  countBodyDone = 0;
  onAddVein = false;
  canAddVeinFix = false;
  isComplete = false;
  bestLevelMerge = 0;
  maxBlood = 0;
  levelMerge = 0;
  profitAmount = 1;
  currentTimeToRewatch = 120;
  nextBodyPath = BodyPathType::Brain;
  CalculateBloodCount();
  AddBodyPath(BodyPathType::Brain);
  currentMaxExp = circulation::BodyConfig().GetExpLevelRequire(0);
  canAddVeinFix = false;
  circulation::RemoveAllVirusMarkers();
  MarkAndSave();
}

void BodyDataSave::CheckFirstGame() {
  if (!markFirstGame) return;
  markFirstGame = false;
  tracking::StartMileStone(BodyPathType::Brain);
}

void BodyDataSave::AddChapter() {
  circulation::StopHeartAndDrops();
  chapter += 1;
  FirstLoad();
  circulation::RebuildBody();
  circulation::Trigger(EventName::TurnOffAllADS);
  circulation::Trigger(EventName::BloodCoinChange);
  circulation::Trigger(EventName::LevelBloodCount);
  circulation::Trigger(EventName::TurnOffADSUpgradeOnOrgan);
  circulation::Trigger(EventName::LevelBloodCount);
  circulation::CloseVeinNeedFixPanel();
  MarkAndSave();
}

void BodyDataSave::OnUpdate(float deltaTime) {
  if (currentTimeToRewatch <= kAdsWindowSeconds) {
    currentTimeToRewatch += deltaTime;
    if (currentTimeToRewatch > kAdsWindowSeconds) countAdsWatchedToUpgrade = 0;
  }
}

// ---- currency ----

void BodyDataSave::AddBloodCoin(const BigNumber& amount) {
  bloodCoin.Add(amount);
  circulation::Trigger(EventName::BloodCoinChange);
  MarkAndSave();
}

void BodyDataSave::AddBloodCoin(float amount) {
  bloodCoin.Add(BigNumber(amount));
  circulation::Trigger(EventName::BloodCoinChange);
  tracking::SaveTimePlayLevel();
  MarkAndSave();
}

void BodyDataSave::ConsumeBloodCoin(float amount) {
  bloodCoin.Substract(BigNumber(amount));
  circulation::Trigger(EventName::BloodCoinChange);
  MarkAndSave();
}

// ---- level and experience ----

void BodyDataSave::AddExp() {
  currentExp += 1;
  circulation::Trigger(EventName::ExpChange);
  if (currentExp < currentMaxExp) {
    MarkAndSave();
    return;
  }
  currentExp = currentMaxExp;
  LevelUp();
}

void BodyDataSave::LevelUp() {
  if (currentLevel >= kMaxLevel) return;
  tracking::LevelUp(currentLevel);
  currentLevel += 1;
  tracking::TrackLevel();
  currentExp = 0;
  currentMaxExp = circulation::BodyConfig().GetExpLevelRequire(currentLevel - 1);
  circulation::Trigger(EventName::LevelUp);
  MarkAndSave();
}

void BodyDataSave::SetCurrentLevel(int level) {
  currentLevel = level;
  currentExp = 0;
  currentMaxExp = circulation::BodyConfig().GetExpLevelRequire(currentLevel - 1);
  circulation::Trigger(EventName::LevelUp);
  MarkAndSave();
}

// ---- upgrades ----

void BodyDataSave::LevelUpVeinLevel() {
  if (levelVeinSave == levelMax) return;
  levelVeinSave += 1;
  if (levelVeinSave == 5) canAddVeinFix = true;
  MarkAndSave();
}

void BodyDataSave::LevelUpBloodCount() {
  if (levelBloodSave == levelMax) return;
  levelBloodSave += 1;
  CalculateBloodCount();
  MarkAndSave();
}

void BodyDataSave::CalculateBloodCount() {
  bloodCount = circulation::UpgradeConfig().GetMaxBloodRatePriceByLevel(levelBloodSave);
  circulation::Trigger(EventName::LevelBloodCount);
}

void BodyDataSave::LevelUpProfit() {
  if (levelProfitSave == levelMax) return;
  levelProfitSave += 1;
  profitAmount = circulation::UpgradeConfig().GetProfitByLevel(levelProfitSave);
  MarkAndSave();
}

void BodyDataSave::AddProfitAmount(float amount) {
  profitAmount += amount;
  MarkAndSave();
}

BodyPathType BodyDataSave::OnMerge() {
  levelMerge = 0;
  bestLevelMerge = 0;
  VensSave* best = nullptr;
  for (auto& v : vensSaves) {
    const int result = v.CheckAbleMerge();
    if (result > bestLevelMerge) {
      bestLevelMerge = result;
      best = &v;
    }
  }
  if (best == nullptr) return BodyPathType::None;
  levelMerge = bestLevelMerge;
  best->MergeAtLevel(bestLevelMerge);
  levelMergeSave += 1;
  MarkAndSave();
  return best->bodyType;
}

// ---- organ paths and veins ----

void BodyDataSave::AddBodyPath(BodyPathType bodyType) {
  if (FindVens(bodyType) != nullptr) return;
  VensSave v;
  v.bodyType = bodyType;
  vensSaves.push_back(v);
  if (!markFirstGame) tracking::StartMileStone(bodyType);
  circulation::Log("Change next body path!");
  nextBodyPath = circulation::BodyConfig().GetNextBodyPath(nextBodyPath);
  circulation::Trigger(EventName::AddBodyPath, bodyType);
  MarkAndSave();
}

void BodyDataSave::AddVens(BodyPathType bodyType) {
  VensSave* v = FindVens(bodyType);
  if (v == nullptr) return;
  v->level.push_back(1);
  circulation::Trigger(EventName::AddVein);
  MarkAndSave();
}

void BodyDataSave::OnAddVeinMode() {
  onAddVein = true;
  MarkAndSave();
}

void BodyDataSave::OffAddVeinMode() {
  onAddVein = false;
  MarkAndSave();
}

void BodyDataSave::AddBloodToEntry(BodyPathTypeBlood& entry, float amount) {
  const float max = maxBlood;
  if (entry.currentBlood >= max) return;
  if (entry.currentBlood + amount >= max) {
    entry.currentBlood = max;
    tracking::MileStoneDone(entry.bodyType);
    OnBodyPathDone();
  } else {
    entry.currentBlood += amount;
  }
}

void BodyDataSave::OnBodyPathDone() {
  countBodyDone += 1;
  if (countBodyDone == 7) {
    circulation::Log("Check");
    circulation::BodyComplete();
  }
}

void BodyDataSave::AddBloodForBodyPath(BodyPathType bodyPathType, float amount) {
  maxBlood = static_cast<float>(circulation::BodyConfig().GetBloodRequire(bodyPathType));
  for (auto& entry : bloodCountForBodyPath) {
    if (entry.bodyType != bodyPathType) continue;
    AddBloodToEntry(entry, amount);
    circulation::Trigger(EventName::AddBloodCountOnBodyPath, bodyPathType);
    return;
  }
  BodyPathTypeBlood entry;
  entry.bodyType = bodyPathType;
  AddBloodToEntry(entry, amount);
  bloodCountForBodyPath.push_back(entry);
}

void BodyDataSave::FillBloodFull() {
  for (auto& entry : bloodCountForBodyPath) {
    maxBlood = static_cast<float>(circulation::BodyConfig().GetBloodRequire(entry.bodyType));
    if (entry.currentBlood >= maxBlood) continue;
    AddBloodToEntry(entry, maxBlood);
    circulation::Trigger(EventName::AddBloodCountOnBodyPath, entry.bodyType);
  }
  MarkAndSave();
}

void BodyDataSave::ClaimBodyComplete() { isComplete = countBodyDone == 7; }

// ---- queries ----

bool BodyDataSave::IsHaveBodyPath(BodyPathType type) const { return FindVens(type) != nullptr; }

const std::vector<int>* BodyDataSave::GetListLevelOfBodyPath(BodyPathType type) const {
  const VensSave* v = FindVens(type);
  return v ? &v->level : nullptr;
}

float BodyDataSave::GetBloodCountOfPath(BodyPathType type) const {
  for (const auto& entry : bloodCountForBodyPath)
    if (entry.bodyType == type) return entry.currentBlood;
  return 0;
}

bool BodyDataSave::IsAbleToAddVein() const {
  return std::any_of(vensSaves.begin(), vensSaves.end(),
                     [](const VensSave& v) { return v.level.size() <= kVeinsPerPath - 1; });
}

BodyPathType BodyDataSave::GetBodyPathTypeCanAddVein() const {
  for (const auto& v : vensSaves)
    if (v.level.size() < kVeinsPerPath) return v.bodyType;
  return BodyPathType::None;
}

bool BodyDataSave::IsAbleToMerge() {
  if (IsOnVeinNeedFix()) return false;
  for (auto& v : vensSaves)
    if (v.CheckAbleMerge() > 0) return true;
  return false;
}

bool BodyDataSave::CheckAbleToClaimBodyComplete() const { return countBodyDone == 7 && !isComplete; }

bool BodyDataSave::IsAbleADS() const {
  return countAdsWatchedToUpgrade < kAdsUpgradesPerWindow && currentLevel > 3;
}

// ---- broken veins ----

void BodyDataSave::AddVeinFix(BodyPathType type) {
  currentVeinNeedFixIDs.push_back(type);
  MarkAndSave();
}

void BodyDataSave::RemoveVeinFix(BodyPathType type) {
  auto it = std::find(currentVeinNeedFixIDs.begin(), currentVeinNeedFixIDs.end(), type);
  if (it != currentVeinNeedFixIDs.end()) currentVeinNeedFixIDs.erase(it);
  circulation::Trigger(EventName::RemoveFixVein, type);
  MarkAndSave();
}

void BodyDataSave::RemoveAllVeinNeedFix() {
  currentVeinNeedFixIDs.clear();
  MarkAndSave();
}

bool BodyDataSave::CheckOnCurrentVeinNeedFixID(BodyPathType type) const {
  return std::find(currentVeinNeedFixIDs.begin(), currentVeinNeedFixIDs.end(), type) != currentVeinNeedFixIDs.end();
}

bool BodyDataSave::CheckVeinNeedFixIsAll() const { return currentVeinNeedFixIDs.size() == vensSaves.size(); }

bool BodyDataSave::CanAddVeinFix() const { return canAddVeinFix && currentVeinNeedFixIDs.empty(); }

BodyPathType BodyDataSave::GetBodyPathTypeAbleVein() const {
  std::vector<BodyPathType> able;
  for (const auto& v : vensSaves)
    if (!v.level.empty() && !CheckOnCurrentVeinNeedFixID(v.bodyType)) able.push_back(v.bodyType);
  if (able.empty()) return BodyPathType::None;
  return able[static_cast<size_t>(circulation::RandomIndex(static_cast<int>(able.size())))];
}

void BodyDataSave::ShowedVeinNeedFixTut() {
  showTutorialFixVein = true;
  MarkAndSave();
}

// ---- boost state ----

void BodyDataSave::SetOnNoVirus(bool on) {
  onNoVirus = on;
  MarkAndSave();
}

void BodyDataSave::SetTimeDoubleIncome(float secondsAdd) {
  timeGetDoubleIncome = FormatLocalTime(circulation::Now() + SecondsToDuration(secondsAdd), circulation::UtcOffset());
  circulation::Log("time double income done: " + timeGetDoubleIncome);
  MarkAndSave();
}

float BodyDataSave::GetTimeDoubleIncomeRemain() {
  if (timeGetDoubleIncome.empty()) return 0;
  const auto end = ParseLocalTime(timeGetDoubleIncome);
  // An unreadable end time counts as long past.
  float remain = end ? DurationToSeconds(*end - circulation::Now()) : -1.0f;
  circulation::Log("time double income remain: " + std::to_string(remain));
  if (remain <= 0) {
    timeGetDoubleIncome.clear();
    return 0;
  }
  return remain;
}

void BodyDataSave::AddADSCount() {
  countAdsWatchedToUpgrade += 1;
  if (countAdsWatchedToUpgrade == kAdsUpgradesPerWindow) {
    circulation::Trigger(EventName::TurnOffADSUpgradeOnOrgan);
    currentTimeToRewatch = 0;
  }
}

}  // namespace game
