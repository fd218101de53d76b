#pragma once
// The progress-tracking record: how long the player takes over the steps of the game. It times
// the filling of each organ path (with the upgrade levels, heart taps and veins at that moment),
// each player level, the drying of each organ and the play time before the first rewarded ad of
// a run and of the install, turns them into progress events, and keeps a journal of every step.
// Open measurements and timers are stored, so they count play time across restarts.
#include <string>
#include <vector>

#include "game/circulation/BodyPathType.h"
#include "game/save/SaveBase.h"

namespace game {

struct AlBodyTypeDry {
  BodyPathType bodyType = BodyPathType::None;
  float timeDuration = 0.0f;

  template <class V>
  void Visit(V& v) {
    v.Field("bodyType", bodyType, record::Range{BodyPathType::Brain, BodyPathType::Liver, record::Fix::Drop});
    v.Field("timeDuration", timeDuration, record::Range{0.0f, kMaxSeconds});
  }
  // About 30 years of play: a stored time beyond it is damage.
  static constexpr float kMaxSeconds = 1.0e9f;
};

struct AlBodyTypeMileStone : AlBodyTypeDry {
  int countHeartTab = 0;

  template <class V>
  void Visit(V& v) {
    AlBodyTypeDry::Visit(v);
    v.Field("countHeartTab", countHeartTab, record::Range{0, 2'000'000'000});
  }
};

class ALManagerAndSave : public SaveBase {
 public:
  static constexpr const char* kKey = "ALManagerAndSave";
  // Open measurements: one per organ path in play; more is damage.
  static constexpr int kMaxOpen = 64;

  // Stored, in record order (after IsChangeData).
  std::vector<AlBodyTypeDry> listALDry;
  std::vector<AlBodyTypeMileStone> listALMilestone;
  std::vector<std::string> listStringTracking;
  bool firstAdsOfApp = false;
  bool firstAdsInSecssion = false;
  float timeFirstAdsOfApp = 0.0f;
  float timeStartLevel = 0.0f;
  std::string versionInstallSave;

  // Not stored.
  bool markFirstGame = false;
  float timeFirstAdsInDay = 0.0f;
  std::vector<int> veinLevel;
  std::string strTracking;

  template <class V>
  void Visit(V& v) {
    SaveBase::Visit(v);
    using record::Each;
    using record::Range;
    // The journal is never trimmed.
    v.Field("listALDry", listALDry, Each{record::Nested{}, kMaxOpen});
    v.Field("listALMilestone", listALMilestone, Each{record::Nested{}, kMaxOpen});
    v.Field("listStringTracking", listStringTracking, Each{record::Any{}});
    v.Field("firstAdsOfApp", firstAdsOfApp, record::Any{});
    v.Field("firstAdsInSecssion", firstAdsInSecssion, record::Any{});
    v.Field("timeFirstAdsOfApp", timeFirstAdsOfApp, Range{0.0f, AlBodyTypeDry::kMaxSeconds});
    v.Field("timeStartLevel", timeStartLevel, Range{0.0f, AlBodyTypeDry::kMaxSeconds});
    v.Field("versionInstallSave", versionInstallSave, record::Any{});
  }

  // The version of this build of the game.
  static std::string AppVersion();

  void LoadData() override;
  void OnUpdate(float deltaTime);
  void CheckFirstGame();
  void OnHeartTab();
  void StartMileStone(BodyPathType bodyType);
  void MileStoneDone(BodyPathType bodyType);
  void StartDryOrgan(BodyPathType bodyType);
  void StopDryOrgan(BodyPathType bodyType);
  void SaveTimePlayLevel();
  void LevelUp(int level);
  void WatchFirstAds() { firstAdsInSecssion = true; }
  void WatchFirstAdsOfApp();
  float GetFirstAdsTime() const { return timeFirstAdsInDay; }
  float GetTimeFirstADSOfApp() const { return timeFirstAdsOfApp; }

 private:
  void Track(std::string line);
  void MarkAndSave();
};

}  // namespace game
