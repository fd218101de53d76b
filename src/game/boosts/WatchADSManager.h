#pragma once
// The main mode's timed boosts paid for by rewarded videos: when each offer opens, starting the
// video through the ads facade, granting the boost on success, running the countdowns and ending
// each boost. Offers and countdowns run only from player level 3.
#include <array>
#include <functional>

#include "game/boosts/WatchVideoRewardType.h"
#include "game/flow/Singleton.h"
#include "game/foundation/BigNumber.h"

namespace game {

class PanelADS;
class PanelVeinConnector;

// Registers "Prefabs/Manager/WatchADSManager" with the designer's durations and periods.
void RegisterBoostPrefabs();

// The blood coin an income capsule pays now (drawn from the world's random source).
BigNumber CurrentWatchReward();

class WatchADSManager : public Singleton<WatchADSManager> {
 public:
  static constexpr const char* kSingletonName = "WatchADSManager";
  static constexpr const char* kPrefab = "Prefabs/Manager/WatchADSManager";
  static constexpr float kNoVirusSeconds = 1800.0f;
  static constexpr int kFirstLevel = 3;

  // --- settings, seconds ---
  float timeBuffSetting = 60.0f;
  float timeBuffDoubleIncome = 5.0f;
  float timeShowBtnAdsSetting = 20.0f;
  float timeReCallCapsuleSetting = 150.0f;
  float timeReCallExtraIncomeSetting = 200.0f;
  float timeReCallAutoClickSetting = 90.0f;
  float timeReCallDopingSetting = 120.0f;

  // --- run time ---
  // Slots: 0 auto click, 1 double income, 2 extra income, 3 doping, 4 no virus.
  std::array<float, 5> timeBuffs{};
  // Slots: 0 auto click side button, 1 the open doping offer, 2 extra income side button,
  // 3 never started, 4 no virus side button. Negative: not running.
  std::array<float, 5> timeShowButtons{-1, -1, -1, -1, -1};
  float currentTimeRecallCapsule = 0, currentTimeRecallExtra = 0, currentTimeRecallDoping = 0,
        currentTimeRecallAutoClick = 0;
  bool onDoping = false;
  bool onAutoClick = false;
  bool onShowPanelAds = false;
  bool onShowButton = false;
  PanelADS* panelADS = nullptr;
  PanelVeinConnector* panelVeinConnector = nullptr;

  // --- called by other parts ---
  float GetTimeRemain(WatchVideoRewardType type);
  void AutoClickDone() { onAutoClick = false; }
  void DoPingDone() { onDoping = false; }
  void ShowPanelNoVirus();
  void SetOnDoping(bool value) { onDoping = value; }
  void SetOnShowPanelAds(bool value) { onShowPanelAds = value; }

  // --- offers ---
  void ShowPanelAutoClick();
  void ShowPanelCapsule();
  void ShowPanelExtra();
  void ShowPanelDoping();
  void ShowPanelDouleIncome();
  void MinusTimeCallShowPanel();
  void TurnOffButton(int slot);
  void TurnOffAll();

  // --- the panel's handlers ---
  void ActionCallBackAutoClickWatchAds();
  void ActionCallBackDoubleIncomeWatchAds();
  void ActionCallBackExtraIncomeWatchAds();
  void ActionCallBackCapsuleIncomeWatchAds();
  void ActionCallBackDopingWatchAds();
  void ActionCallBackNoVirusWatchAds();
  void ActionCallBackNoThanksAutoClick();
  void ActionCallBackNoThanksDouble();
  void ActionCallBackNoThanksExtra();
  void ActionCallBackNoThanksIncome();
  void ActionCallBackNoThankNoVirus();
  // The doping offer's own decline: it ends the offer at once.
  void DeclineDoping();

  // Runs `success` at once without ads, else asks the facade for a video of that placement.
  void WatchADSOnPanelReward(WatchVideoRewardType type, std::function<void()> success,
                             std::function<void()> failure);

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  bool CanShowOffer() const;
  static bool PopUpOnScreen();
  void OfferDeclined();
  void Bind();
  bool bound_ = false;
};

}  // namespace game
