/*
 * Measures how long the player takes over organ paths, levels and drying, and reports each result.
 * OnUpdate adds frame time to the timers and to every open measurement; the Start methods open
 * one, and MileStoneDone and StopDryOrgan close the first that matches. Results go to the journal
 * through Track, and to the analytics manager when there is one. LoadData has to run first, as it
 * restores the open measurements and decides whether this is a first game.
 */
#include "game/analytics/ALManagerAndSave.h"

#include <algorithm>

#include "game/analytics/AnalyticsText.h"
#include "game/analytics/ZunoAnalyticsManager.h"
#include "game/circulation/BodyDataSave.h"
#include "game/save/ProfileManager.h"

namespace game {
namespace {

ZunoAnalyticsManager* Analytics() { return ZunoAnalyticsManager::Find(); }

// Null when there is no profile manager; callers then report chapter 1 and zero levels.
const BodyDataSave* Body() {
  ProfileManager* profile = ProfileManager::Find();
  return profile != nullptr ? &profile->playerData.bodyDataSave : nullptr;
}

std::string PathName(BodyPathType type) { return std::string(EnumName(type)); }

}  // namespace

std::string ALManagerAndSave::AppVersion() { return HF_GAME_VERSION; }

void ALManagerAndSave::MarkAndSave() {
  IsMarkChangeData();
  SaveData();
}

// The copy into strTracking comes before the move, which gives the text away. Track does not save;
// that is left to the caller.
void ALManagerAndSave::Track(std::string line) {
  strTracking = line;
  listStringTracking.push_back(std::move(line));
}

void ALManagerAndSave::LoadData() {
  SetStringSave(kKey);
  // The record is read into a scratch object, and only the fields named in RestoreFields below are
  // carried over.
  ALManagerAndSave stored;
  firstAdsInSecssion = false;
  timeFirstAdsInDay = 0.0f;
  // With no stored record this counts as the first game: the timers start at zero, the installed
  // version is noted and markFirstGame is left for CheckFirstGame.
  if (!ReadStored(*this, stored)) {
    timeFirstAdsOfApp = 0.0f;
    timeStartLevel = 0.0f;
    markFirstGame = true;
    Track("Tracking version: " + AppVersion());
    versionInstallSave = AppVersion();
    MarkAndSave();
    return;
  }
  markFirstGame = false;
  // firstAdsInSecssion is stored but not listed, so it stays false and each run times its own
  // first ad. The names have to match those in Visit.
  RestoreFields(*this, stored,
                {"firstAdsOfApp", "timeFirstAdsOfApp", "timeStartLevel", "listALDry", "listALMilestone",
                 "listStringTracking", "versionInstallSave"});
  SaveData();  // a repaired record is written at once
}

// The two first-ad timers stop once their flag is set, so an ad watched after 90 seconds leaves 90
// to be read later. The other timers keep running.
void ALManagerAndSave::OnUpdate(float deltaTime) {
  if (!firstAdsInSecssion) timeFirstAdsInDay += deltaTime;
  if (!firstAdsOfApp) timeFirstAdsOfApp += deltaTime;
  timeStartLevel += deltaTime;
  for (AlBodyTypeDry& dry : listALDry) dry.timeDuration += deltaTime;
  for (AlBodyTypeMileStone& milestone : listALMilestone) milestone.timeDuration += deltaTime;
}

// The flag is cleared before reporting, so repeated calls send the install event at most once per
// load.
void ALManagerAndSave::CheckFirstGame() {
  if (!markFirstGame) return;
  markFirstGame = false;
  if (ZunoAnalyticsManager* analytics = Analytics()) analytics->TrackApplicationVersionInstall();
}

// A tap counts for every open milestone, so with two paths open both gain one.
void ALManagerAndSave::OnHeartTab() {
  for (AlBodyTypeMileStone& milestone : listALMilestone) milestone.countHeartTab += 1;
  MarkAndSave();
}

void ALManagerAndSave::StartMileStone(BodyPathType bodyType) {
  AlBodyTypeMileStone milestone;
  milestone.bodyType = bodyType;
  listALMilestone.push_back(milestone);
  const int chapter = Body() != nullptr ? Body()->chapter : 1;
  Track("Track Milestone: " + std::to_string(chapter) + "_" + PathName(bodyType));
  if (ZunoAnalyticsManager* analytics = Analytics()) analytics->TrackMilestone(chapter, bodyType);
  MarkAndSave();
}

void ALManagerAndSave::MileStoneDone(BodyPathType bodyType) {
  auto it = std::find_if(listALMilestone.begin(), listALMilestone.end(),
                         [&](const AlBodyTypeMileStone& m) { return m.bodyType == bodyType; });
  // A path with no open measurement reports nothing and leaves the level timer alone.
  if (it == listALMilestone.end()) return;
  const BodyDataSave* body = Body();
  const int levelProfit = body != nullptr ? body->levelProfitSave : 0;
  const int levelBlood = body != nullptr ? body->levelBloodSave : 0;
  const int chapter = body != nullptr ? body->chapter : 1;
  // Cleared first, so a path without a level list reports zero veins, not those of the previous
  // path.
  veinLevel.clear();
  if (body != nullptr)
    if (const std::vector<int>* levels = body->GetListLevelOfBodyPath(bodyType)) veinLevel = *levels;
  const int veinCount = static_cast<int>(veinLevel.size());
  int veinMergeCount = 0;
  // A level 3 vein counts as 4 merges, level 2 as 1 and any other as 0: levels 3, 2, 2, 1 give 4 +
  // 1 + 1 + 0 = 6.
  for (int level : veinLevel) veinMergeCount += level == 3 ? 4 : level == 2 ? 1 : 0;
  Track("Track Pass map: " + std::to_string(chapter) + " type:" + PathName(bodyType) +
        " time:" + analytics::FloatText(it->timeDuration) + " levelBlood:" + std::to_string(levelBlood) +
        " levelProfit:" + std::to_string(levelProfit) + " heart tab Count:" + std::to_string(it->countHeartTab) +
        " veinCount: " + std::to_string(veinCount) + " veinMergeCount: " + std::to_string(veinMergeCount));
  if (ZunoAnalyticsManager* analytics = Analytics())
    analytics->TrackPassMap(chapter, bodyType, it->timeDuration, levelBlood, levelProfit, it->countHeartTab, veinCount,
                            veinMergeCount);
  // Erased only now, because the journal line and the event above still read the entry.
  listALMilestone.erase(it);
  // A finished path restarts the level timer too. If a path is finished 40 seconds after a
  // level-up and the next level comes 25 seconds later, LevelUp reports 25.
  timeStartLevel = 0.0f;
}

void ALManagerAndSave::StartDryOrgan(BodyPathType bodyType) {
  AlBodyTypeDry dry;
  dry.bodyType = bodyType;
  listALDry.push_back(dry);
  MarkAndSave();
}

void ALManagerAndSave::StopDryOrgan(BodyPathType bodyType) {
  auto it = std::find_if(listALDry.begin(), listALDry.end(), [&](const AlBodyTypeDry& d) { return d.bodyType == bodyType; });
  if (it == listALDry.end()) return;
  Track("Tracking Heater: " + PathName(bodyType) + " duration: " + analytics::FloatText(it->timeDuration));
  if (ZunoAnalyticsManager* analytics = Analytics()) analytics->TrackHeater(bodyType, it->timeDuration);
  listALDry.erase(it);
}

// OnUpdate changes the timers only in memory; this writes their current values to the store.
void ALManagerAndSave::SaveTimePlayLevel() { MarkAndSave(); }

void ALManagerAndSave::LevelUp(int level) {
  Track("Tracking LevelUp: " + std::to_string(level) + " duration: " + analytics::FloatText(timeStartLevel));
  if (ZunoAnalyticsManager* analytics = Analytics()) analytics->TrackLevelUp(level, timeStartLevel);
  timeStartLevel = 0.0f;
  MarkAndSave();
}

// Stops the install-wide timer for good, as the flag is stored; WatchFirstAds stops only the timer
// of this run.
void ALManagerAndSave::WatchFirstAdsOfApp() {
  firstAdsOfApp = true;
  MarkAndSave();
}

}  // namespace game
