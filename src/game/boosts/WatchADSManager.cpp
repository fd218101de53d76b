/*
 * Runs the offers that trade a rewarded video for a boost. Update advances a recall timer for each
 * timed offer and opens its panel when the timer is full and the screen is free; the panel's
 * callbacks then lead to a watch or a decline handler. A watch grants the boost and starts its
 * countdown in timeBuffs, where slots 0 to 4 are auto-click, double income, extra income, doping
 * and no virus. A decline may leave a button for a while, counted in timeShowButtons. Bind must
 * run first, because it connects the panel and restores a saved double income. GetTimeRemain ends
 * expired boosts in the save.
 */
#include "game/boosts/WatchADSManager.h"

#include "engine/Log.h"
#include "engine/core/Prefabs.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "game/circulation/BodyDataSave.h"
#include "game/circulation/BodyManager.h"
#include "game/circulation/HeartPath.h"
#include "game/flow/GameManager.h"
#include "game/foundation/EventManager.h"
#include "game/foundation/UpgradeDataConfig.h"
#include "game/presentation/AudioManager.h"
#include "game/save/ProfileManager.h"
#include "game/ui/PanelADS.h"
#include "game/ui/PanelADSDefault.h"
#include "game/ui/PanelVeinConnector.h"
#include "game/ui/UIManager.h"
#include "game/ui/BoostPanels.h"

namespace game {
namespace {

// Goes through ProfileManager::Instance() on each call, so delayed callbacks can use it without
// holding a reference.
BodyDataSave& Save() { return ProfileManager::Instance().playerData.bodyDataSave; }

}  // namespace

// Works from the saved upgrade levels at the time of the call, so the amount follows upgrades
// bought since the offer opened. The levels are passed by position: vein, merge, profit, blood.
BigNumber CurrentWatchReward() {
  const BodyDataSave& save = Save();
  const UpgradeDataConfig::UpgradeLevels levels{save.levelVeinSave, save.levelMergeSave, save.levelProfitSave,
                                                save.levelBloodSave};
  return ProfileManager::Instance().dataConfig.upgradeDataConfig.GetWatchReward(levels,
                                                                                engine::World::Current()->random());
}

void RegisterBoostPrefabs() {
  engine::Prefabs::Register(WatchADSManager::kPrefab, [](engine::World&, engine::Node& root) {
    WatchADSManager& boosts = root.AddComponent<WatchADSManager>();
    // The designer's durations and periods.
    boosts.timeBuffSetting = 60.0f;
    // Double income has its own, longer duration; auto-click, extra income and doping share
    // timeBuffSetting.
    boosts.timeBuffDoubleIncome = 300.0f;
    // How long a declined offer's button stays, and also how long an unanswered doping offer stays
    // open.
    boosts.timeShowBtnAdsSetting = 20.0f;
    boosts.timeReCallCapsuleSetting = 150.0f;
    boosts.timeReCallExtraIncomeSetting = 200.0f;
    boosts.timeReCallAutoClickSetting = 90.0f;
    boosts.timeReCallDopingSetting = 120.0f;
  });
}

// ---- creation ----

void WatchADSManager::Awake() {
  Singleton<WatchADSManager>::Awake();
  if (GameManager* game = GameManager::Find()) game->watchADSManager = this;
  EventManager::AddListener(EventName::OnDraw, this, &WatchADSManager::TurnOffAll);
}

void WatchADSManager::Start() { Bind(); }

void WatchADSManager::OnDestroy() {
  EventManager::RemoveListener(EventName::OnDraw, this, &WatchADSManager::TurnOffAll);
  // The pointer is cleared only if it is still this object, so a newer manager's registration
  // survives.
  if (GameManager* game = GameManager::Find(); game != nullptr && game->watchADSManager == this)
    game->watchADSManager = nullptr;
  Singleton<WatchADSManager>::OnDestroy();
}

void WatchADSManager::Bind() {
  // Start and Update both call this; the flag lets it run once. A HUD panel missing at that moment
  // is not looked for again, which is why panelADS is tested for null throughout.
  if (bound_) return;
  bound_ = true;
  UIManager& ui = UIManager::Instance();
  engine::Node* hudNode = ui.GetPanel(UIPanelType::PanelVeinConnector);
  panelVeinConnector = hudNode != nullptr ? hudNode->GetComponent<PanelVeinConnector>() : nullptr;
  if (panelVeinConnector != nullptr) {
    // A panel the HUD already has is reused, and a new one is built only when there is none.
    if (panelVeinConnector->panelADS == nullptr)
      ui::BuildPanelADS(*panelVeinConnector, {timeBuffSetting, timeBuffDoubleIncome, kNoVirusSeconds});
    panelADS = panelVeinConnector->panelADS;
  }
  if (panelADS != nullptr) {
    PanelADS& p = *panelADS;
    p.actionCallBackAutoClickWatchAds = [this] { ActionCallBackAutoClickWatchAds(); };
    p.actionCallBackDoubleIncomeWatchAds = [this] { ActionCallBackDoubleIncomeWatchAds(); };
    p.actionCallBackExtraIncomeWatchAds = [this] { ActionCallBackExtraIncomeWatchAds(); };
    p.actionCallBackCapsuleIncomeWatchAds = [this] { ActionCallBackCapsuleIncomeWatchAds(); };
    p.actionCallBackDopingWatchAds = [this] { ActionCallBackDopingWatchAds(); };
    p.actionCallBackNoVirusWatchAds = [this] { ActionCallBackNoVirusWatchAds(); };
    p.actionCallBackNoThanksAutoClick = [this] { ActionCallBackNoThanksAutoClick(); };
    p.actionCallBackNoThanksDouble = [this] { ActionCallBackNoThanksDouble(); };
    p.actionCallBackNoThanksExtra = [this] { ActionCallBackNoThanksExtra(); };
    p.actionCallBackNoThanksIncome = [this] { ActionCallBackNoThanksIncome(); };
    p.actionCallBackNoThanksNoVirus = [this] { ActionCallBackNoThankNoVirus(); };
    p.actionCallBackNoThanksDoping = [this] { DeclineDoping(); };
    p.actionShowPanelDoubleIncome = [this] { ShowPanelDouleIncome(); };
    p.InitData();
  }
  timeBuffs.fill(0.0f);
  // A negative value marks a slot with no countdown, which Update skips.
  timeShowButtons.fill(-1.0f);
  BodyDataSave& save = Save();
  // Has to follow the reset above, which would otherwise wipe the restored time. Of the five
  // boosts, only double income is carried over from the save here.
  timeBuffs[1] = save.GetTimeDoubleIncomeRemain();
  if (timeBuffs[1] > 0) {
    if (panelADS != nullptr) panelADS->DoubleIncomeSucess(timeBuffDoubleIncome);
  } else if (save.inComex2) {
    // A double income whose end passed while the game was closed does not go on.
    save.inComex2 = false;
    save.SaveData();
  }
}

// ---- every frame ----

void WatchADSManager::Update() {
  if (!bound_) Bind();
  // Below the first level nothing moves: neither recall timers nor running boosts nor buttons.
  if (Save().currentLevel < kFirstLevel) return;
  const float dt = world().time().deltaTime;
  // Auto-click and doping exclude each other: while either is on, or an offer panel is open, both
  // recall timers stand still.
  if (!onAutoClick && !onDoping && !onShowPanelAds) {
    // A full timer is not reset when the offer is refused, so the call is repeated each frame
    // until the panel can open.
    if (currentTimeRecallAutoClick < timeReCallAutoClickSetting) currentTimeRecallAutoClick += dt;
    else ShowPanelAutoClick();
    if (currentTimeRecallDoping < timeReCallDopingSetting) currentTimeRecallDoping += dt;
    else ShowPanelDoping();
  }
  // These two timers keep running during auto-click and doping; only an open offer stops them.
  if (!onShowPanelAds) {
    if (currentTimeRecallCapsule < timeReCallCapsuleSetting) currentTimeRecallCapsule += dt;
    else ShowPanelCapsule();
    // Asked again because the capsule offer may have opened just above; otherwise two panels could
    // open in one frame.
    if (!onShowPanelAds) {
      if (currentTimeRecallExtra < timeReCallExtraIncomeSetting) currentTimeRecallExtra += dt;
      else ShowPanelExtra();
    }
  }
  // A boost is over at zero or below. The last step may leave the value slightly negative, and it
  // then stays there.
  for (float& t : timeBuffs)
    if (t > 0) t -= dt;
  if (onShowButton) {
    for (int slot = 0; slot < static_cast<int>(timeShowButtons.size()); ++slot) {
      float& t = timeShowButtons[static_cast<size_t>(slot)];
      if (t < 0) continue;
      t -= dt;
      // Passes the share of time left: with 20 seconds set and 5 remaining, the button shows 0.25.
      if (panelADS != nullptr) panelADS->ChangeProgressOnButton(t / timeShowBtnAdsSetting, slot);
      if (t <= 0) TurnOffButton(slot);
    }
  }
  if (timeBuffs[1] >= 0 && panelADS != nullptr) panelADS->ChangeTimeDoubleRemain(timeBuffs[1]);
}

// ---- offers ----

bool WatchADSManager::PopUpOnScreen() {
  // Without a UI manager there is nothing that could cover the screen.
  const UIManager* ui = UIManager::Find();
  if (ui == nullptr) return false;
  // The body-complete card is the HUD's own pop-up; an offer waits until it is claimed.
  const PanelVeinConnector* hud = ui->panelVeinConnector;
  if (hud != nullptr && hud->completePopup != nullptr && hud->completePopup->ActiveInHierarchy()) return true;
  if (!ui->isHasPopupOnScene) return false;
  // The flag outlives what set it: the start-up routine's visits to the side modes raise it
  // and nothing lowers it until some pop-up closes. Only a panel on screen counts.
  for (const auto& [type, panel] : ui->listPanel)
    if (type != UIPanelType::PanelVeinConnector && panel != nullptr && panel->ActiveInHierarchy()) return true;
  return false;
}

// The Show methods use panelADS without testing it, relying on this check for a panel that exists.
bool WatchADSManager::CanShowOffer() const {
  const GameManager* game = GameManager::Find();
  return game != nullptr && game->GetPlayMode() == PlayMode::VeinConnector && !PopUpOnScreen() &&
         panelADS != nullptr;
}

// Called once an offer opens, to space out the next ones. Each timer that has reached a third of
// its period loses that third, so it never drops below zero. With the prefab's periods and all
// four at 90 seconds, auto-click falls to 60, doping to 50, capsule to 40 and extra income to
// about 23.3.
void WatchADSManager::MinusTimeCallShowPanel() {
  for (auto [acc, period] : {std::pair{&currentTimeRecallAutoClick, timeReCallAutoClickSetting},
                             std::pair{&currentTimeRecallDoping, timeReCallDopingSetting},
                             std::pair{&currentTimeRecallCapsule, timeReCallCapsuleSetting},
                             std::pair{&currentTimeRecallExtra, timeReCallExtraIncomeSetting}})
    if (*acc >= period / 3) *acc -= period / 3;
}

void WatchADSManager::ShowPanelAutoClick() {
  if (!CanShowOffer()) return;
  panelADS->ShowPanelAutoClick();
  // Keeps Update from opening another offer until a watch or decline handler clears it.
  onShowPanelAds = true;
  MinusTimeCallShowPanel();
}

void WatchADSManager::ShowPanelCapsule() {
  if (!CanShowOffer()) return;
  panelADS->ShowPanelCapsule();
  onShowPanelAds = true;
  MinusTimeCallShowPanel();
}

void WatchADSManager::ShowPanelExtra() {
  if (!CanShowOffer()) return;
  panelADS->ShowPanelExtra();
  onShowPanelAds = true;
  MinusTimeCallShowPanel();
}

// Update has no recall timer for this offer, so it opens only when called for, under the same
// conditions as the others.
void WatchADSManager::ShowPanelNoVirus() {
  if (!CanShowOffer()) return;
  panelADS->ShowPanelNoVirus();
  onShowPanelAds = true;
  MinusTimeCallShowPanel();
}

void WatchADSManager::ShowPanelDouleIncome() {
  if (!CanShowOffer()) return;
  panelADS->ShowPanelDoubleIncome();
  onShowPanelAds = true;
  MinusTimeCallShowPanel();
}

// Unlike the other offers, this one does not raise onShowPanelAds. It holds back auto-click
// through onDoping and closes by itself: slot 1 counts down, and Update then calls
// TurnOffButton(1).
void WatchADSManager::ShowPanelDoping() {
  if (!CanShowOffer()) return;
  const BodyDataSave& save = Save();
  // Returning here leaves the recall timer full, so the offer is tried again on the next frame and
  // opens once the veins allow it.
  if (save.CheckVeinNeedFixIsAll() || save.onAddVein) return;
  TurnOffButton(0);
  panelADS->ShowPanelDoping();
  onDoping = true;
  timeShowButtons[1] = timeShowBtnAdsSetting;
  // Reset before the general reduction below, which then leaves this timer at zero.
  currentTimeRecallDoping = 0;
  onShowButton = true;
  MinusTimeCallShowPanel();
}

void WatchADSManager::TurnOffButton(int slot) {
  if (panelADS != nullptr) panelADS->TurnOffButton(slot);
  // Update's button countdown may stop only when the panel shows no button and the doping offer is
  // not counting down in slot 1.
  if ((panelADS == nullptr || panelADS->CheckAllButtonTurnOff()) && timeShowButtons[1] <= 0) onShowButton = false;
  // Slot 1 is the doping offer, so its end also closes the panel and lets the auto-click and
  // doping timers run again.
  if (slot == 1) {
    if (panelADS != nullptr) panelADS->ClosePanelDoping();
    currentTimeRecallDoping = 0;
    onDoping = false;
  }
}

// Answers the OnDraw event by clearing the panel; the timers and running boosts here are left
// alone.
void WatchADSManager::TurnOffAll() {
  if (panelADS != nullptr) panelADS->TurnOffAll();
}

// ---- watching ----

void WatchADSManager::WatchADSOnPanelReward(WatchVideoRewardType type, std::function<void()> success,
                                           std::function<void()> failure) {
  // A player without ads gets the reward at once, with no video. The success callback then runs
  // inside this call, before the caller's own lines that close the panel.
  if (ProfileManager::Instance().playerData.resourseSave.noAds) {
    if (success) success();
    return;
  }
  UIManager::Instance().Ads().ShowRewardVideo(std::string(EnumName(type)), std::move(success), std::move(failure));
}

void WatchADSManager::ActionCallBackAutoClickWatchAds() {
  WatchADSOnPanelReward(
      WatchVideoRewardType::AutoClick,
      [this] {
        onAutoClick = true;
        timeBuffs[0] = timeBuffSetting;
        if (GameManager* game = GameManager::Find(); game != nullptr && game->bodyManager != nullptr)
          game->bodyManager->OnAutoClick();
        if (panelADS != nullptr) panelADS->AutoClickSucess(timeBuffSetting);
      },
      [] {});
  // These lines do not wait for the video: the offer closes and its timer restarts whether or not
  // the reward is granted later.
  if (panelADS != nullptr) panelADS->ClosePanelAutoClick();
  onShowPanelAds = false;
  currentTimeRecallAutoClick = 0;
}

void WatchADSManager::ActionCallBackDoubleIncomeWatchAds() {
  // A second watch while the boost runs is refused, so the time cannot be stacked.
  if (timeBuffs[1] > 0) return;
  WatchADSOnPanelReward(
      WatchVideoRewardType::DoubleIncome,
      [this] {
        BodyDataSave& save = Save();
        save.inComex2 = true;
        // The remainder is zero or a little below at this point, so the sum is 300 seconds or a
        // hair less.
        timeBuffs[1] += timeBuffDoubleIncome;
        if (panelADS != nullptr) {
          panelADS->SetInteractDoubleIncome(false);
          panelADS->DoubleIncomeSucess(timeBuffs[1]);
        }
        save.SetTimeDoubleIncome(timeBuffDoubleIncome);  // writes the record, the flag with it
      },
      [] {});
  if (panelADS != nullptr) panelADS->ClosePanelDoubleIncome();
  onShowPanelAds = false;
}

void WatchADSManager::ActionCallBackExtraIncomeWatchAds() {
  WatchADSOnPanelReward(
      WatchVideoRewardType::ExtraIncome,
      [this] {
        timeBuffs[2] = timeBuffSetting;
        if (panelADS != nullptr) panelADS->ExtraIncomeSuccess(timeBuffSetting);
        BodyDataSave& save = Save();
        save.inComex4 = true;
        save.SaveData();
        // Ends the saved boost even if nobody calls GetTimeRemain. The lambda captures nothing and
        // fetches the save again, so it does not depend on this manager still being there.
        world().DelayedCall(timeBuffSetting, [] {
          BodyDataSave& s = Save();
          // GetTimeRemain may have cleared the flag already; then there is nothing to write.
          if (!s.inComex4) return;
          s.inComex4 = false;
          s.SaveData();
        });
      },
      [] {});
  if (panelADS != nullptr) panelADS->ClosePanelExtra();
  onShowPanelAds = false;
  currentTimeRecallExtra = 0;
}

void WatchADSManager::ActionCallBackCapsuleIncomeWatchAds() {
  WatchADSOnPanelReward(
      WatchVideoRewardType::CapsuleIncome, [] { Save().AddBloodCoin(CurrentWatchReward()); }, [] {});
  // The coins start from a point on the panel being shown, so that point is read before the panel
  // is closed.
  if (panelADS != nullptr && panelADS->currentPanelShow != nullptr && panelVeinConnector != nullptr)
    panelVeinConnector->SpawnCoinEffect(panelADS->currentPanelShow->GetPointSpawnCoin());
  if (panelADS != nullptr) panelADS->ClosePanelCapsule();
  onShowPanelAds = false;
  currentTimeRecallCapsule = 0;
}

void WatchADSManager::ActionCallBackDopingWatchAds() {
  if (GameManager* game = GameManager::Find(); game != nullptr && game->audioManager != nullptr)
    game->audioManager->PlaySoundEffect(SoundId::SFX_UIClick, 1.0f);
  WatchADSOnPanelReward(
      WatchVideoRewardType::Doping,
      [this] {
        timeBuffs[3] = timeBuffSetting;
        // Stops the offer's countdown. If it ran on, Update would call TurnOffButton(1) and clear
        // onDoping in the middle of the boost.
        timeShowButtons[1] = -1;
        onShowButton = true;
        onDoping = true;
        if (GameManager* game = GameManager::Find()) game->OnDoping();
        if (panelADS != nullptr) panelADS->DopingSucess(timeBuffSetting);
      },
      [] {});
  // onShowPanelAds is not cleared here because this offer did not set it.
  if (panelADS != nullptr) panelADS->ClosePanelDoping();
}

void WatchADSManager::ActionCallBackNoVirusWatchAds() {
  WatchADSOnPanelReward(
      WatchVideoRewardType::NoVirus,
      [this] {
        BodyDataSave& save = Save();
        save.SetOnNoVirus(true);
        // Veins needing a fix are removed twice, from the saved record and from the live heart
        // path below, so that the two stay in step.
        save.RemoveAllVeinNeedFix();
        if (GameManager* game = GameManager::Find();
            game != nullptr && game->bodyManager != nullptr && game->bodyManager->heartPath != nullptr)
          game->bodyManager->heartPath->RemoveAllVeinNeedFix();
        timeBuffs[4] = kNoVirusSeconds;
        if (panelADS != nullptr) panelADS->NOVirusgSucess(kNoVirusSeconds);
      },
      [] {});
  if (panelADS != nullptr) panelADS->ClosePanelNoVirus();
  onShowPanelAds = false;
}

// ---- declining ----

void WatchADSManager::OfferDeclined() {
  // Declining may bring an interstitial instead, but only when the game manager agrees; without
  // one, none is shown.
  GameManager* game = GameManager::Find();
  if (game != nullptr && game->GoodToShowInter()) UIManager::Instance().Ads().ShowInterstitial();
}

void WatchADSManager::ActionCallBackNoThanksAutoClick() {
  if (panelADS != nullptr) {
    panelADS->ClosePanelAutoClick();
    panelADS->ShowButton(0);
  }
  currentTimeRecallAutoClick = 0;
  // Starts the button's countdown in slot 0; when it runs out, Update turns the button off.
  timeShowButtons[0] = timeShowBtnAdsSetting;
  onShowPanelAds = false;
  // Without this flag Update would not count the button down.
  onShowButton = true;
  OfferDeclined();
}

// Double income has no recall timer and no countdown button, so declining only closes the panel
// and frees the other offers.
void WatchADSManager::ActionCallBackNoThanksDouble() {
  if (panelADS != nullptr) panelADS->ClosePanelDoubleIncome();
  onShowPanelAds = false;
  OfferDeclined();
}

void WatchADSManager::ActionCallBackNoThanksExtra() {
  if (panelADS != nullptr) {
    panelADS->ClosePanelExtra();
    panelADS->ShowButton(1);
  }
  currentTimeRecallExtra = 0;
  timeShowButtons[2] = timeShowBtnAdsSetting;
  onShowPanelAds = false;
  onShowButton = true;
  OfferDeclined();
}

void WatchADSManager::ActionCallBackNoThanksIncome() {
  if (panelADS != nullptr) panelADS->ClosePanelCapsule();
  // Only the timer restarts: a declined capsule leaves no button behind, so the next offer comes
  // after a full period.
  currentTimeRecallCapsule = 0;
  onShowPanelAds = false;
  OfferDeclined();
}

void WatchADSManager::DeclineDoping() {
  // Declining ends the offer as its running out would, so the other offers go on at once.
  timeShowButtons[1] = 0;
  // The zero set above matters to this call, which lowers onShowButton only when slot 1 is no
  // longer above zero.
  TurnOffButton(1);
  OfferDeclined();
}

void WatchADSManager::ActionCallBackNoThankNoVirus() {
  if (panelADS != nullptr) {
    panelADS->ClosePanelNoVirus();
    panelADS->ShowButton(2);
  }
  timeShowButtons[4] = timeShowBtnAdsSetting;
  onShowPanelAds = false;
  onShowButton = true;
  OfferDeclined();
}

// ---- expiry ----

float WatchADSManager::GetTimeRemain(WatchVideoRewardType type) {
  // More than a getter: asking about an expired boost also clears its flag in the save, so the
  // flags for double income and no virus fall only when somebody asks. A result of zero or less
  // means the boost is over.
  BodyDataSave& save = Save();
  switch (type) {
    case WatchVideoRewardType::ExtraIncome:
      if (timeBuffs[2] <= 0 && save.inComex4) {
        save.inComex4 = false;
        save.SaveData();
      }
      return timeBuffs[2];
    case WatchVideoRewardType::Doping:
      return timeBuffs[3];
    case WatchVideoRewardType::AutoClick:
      return timeBuffs[0];
    case WatchVideoRewardType::DoubleIncome:
      if (timeBuffs[1] <= 0) {
        if (save.inComex2) {
          save.inComex2 = false;
          save.SaveData();
        }
        // Runs on each query while no double income is active, not just when it ends, so the offer
        // can be used again.
        if (panelADS != nullptr) panelADS->SetInteractDoubleIncome(true);
      }
      return timeBuffs[1];
    case WatchVideoRewardType::NoVirus:
      // The countdown starts at zero in each run, so a flag left in the save by an earlier session
      // is cleared by the first query.
      if (timeBuffs[4] <= 0 && save.onNoVirus) save.SetOnNoVirus(false);
      return timeBuffs[4];
    // Types without a duration, such as the capsule's coins, read as already over.
    default:
      return -1.0f;
  }
}

}  // namespace game
