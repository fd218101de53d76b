#pragma once
// App-open ads: a full-screen ad shown when the player comes back to the game after it has been
// in the background for a while. Switched on and tuned by remote configuration (the master
// switch is kept in the preference store so it holds from the next start on), it keeps one ad
// loaded, spaces shows by a minimum time after the last one closed and stands aside while
// another full-screen ad plays (the lock the ads facade raises with "DeactiveAOA").
#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "game/flow/Singleton.h"

namespace game {

class AppOpenAdsManager : public Singleton<AppOpenAdsManager> {
 public:
  static constexpr const char* kSingletonName = "AppOpenAdsManager";
  using UtcTime = std::chrono::system_clock::time_point;

  std::string AD_UNIT_ID;
  int m_Ad = 0;  // the loaded ad's id; 0: none
  bool m_IsActive = false;
  bool m_IsShowingAd = false;
  bool m_IsDoneShowAdsFirstTime = false;
  UtcTime m_CloseAdsTime{};  // 1970
  UtcTime m_StartPauseTime{};
  bool m_IsActiveShowAdsFirstTime = false;
  bool m_IsLockingOpenAds = false;
  double m_AoaTimeBetweenStep = 15;        // minutes
  double m_AoaPauseTimeNeedToShowAds = 15;  // seconds

  bool IsAdAvailable() const;
  bool IsActive() const { return m_IsActive; }
  void SetIsActive(bool value) { m_IsActive = value; }
  bool IsDoneShowAdsFirstTime() const { return m_IsDoneShowAdsFirstTime; }
  void SetIsDoneShowAdsFirstTime(bool value);
  // A lock or unlock waiting to happen.
  bool LockPending() const { return pendingLock_.has_value(); }

  void LoadAd();
  void ShowAds();
  void ShowAdIfAvailable();
  void SetActiveAOA(bool value, float time);
  void ShowAdsFirstTime();
  void OnApplicationPause(bool paused);
  void UpdateRemoteConfigs();

 protected:
  bool DestroyDuplicate() const override { return true; }
  int ExecutionOrder() const override { return -880; }
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  struct PendingLock {
    double left = 0.0;
    bool value = false;
  };
  UtcTime Now() const;
  void Deactive() { SetActiveAOA(false, 0); }
  void Active() { SetActiveAOA(true, 1); }

  std::optional<PendingLock> pendingLock_;
  std::optional<double> firstTimeWait_;
  // The service answers later, maybe after this manager has gone: its handlers check this first.
  std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

}  // namespace game
