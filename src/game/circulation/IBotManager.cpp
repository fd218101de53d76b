#include "game/circulation/IBotManager.h"

#include <vector>

#include "engine/Log.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "game/boosts/WatchADSManager.h"
#include "game/circulation/BodyDataConfig.h"
#include "game/circulation/CirculationContext.h"
#include "game/circulation/BodyDataSave.h"
#include "game/circulation/BodyManager.h"
#include "game/circulation/BodyPath.h"
#include "game/circulation/HeartPath.h"
#include "game/dryer/OrganDryManager.h"
#include "game/dryer/OrganDryerSave.h"
#include "game/flow/GameManager.h"
#include "game/foundation/EventManager.h"
#include "game/foundation/UpgradeDataConfig.h"
#include "game/heartattack/HeartAttackManager.h"
#include "game/heartattack/PanelHeartAttack.h"
#include "game/save/ProfileManager.h"
#include "game/skeleton/SkeletonConstructManager.h"
#include "game/skeleton/SkeletonConstructSave.h"
#include "game/tutorial/TutorialSave.h"
#include "game/tutorial/TutorialType.h"
#include "game/ui/PanelADS.h"
#include "game/ui/PanelADSDefault.h"
#include "game/ui/PanelVeinConnector.h"
#include "game/ui/UIManager.h"

namespace game {
namespace {

PlayerData& Data() { return ProfileManager::Instance().playerData; }
BodyDataSave& Body() { return Data().bodyDataSave; }
const UpgradeDataConfig& Upgrades() { return ProfileManager::Instance().dataConfig.upgradeDataConfig; }
bool TutorialDone(TutorialType t) { return Data().tutorialSave.CheckTutorialFinished(t); }

// The organ still to fill with the fewest veins, else any path with room. The record's own choice
// (the first path with room) would put every vein on one organ for ever, as merging keeps
// freeing its slots, and the organs unlocked later would never fill.
BodyPathType PathForNewVein(const BodyDataSave& save) {
  const BodyDataConfig& config = ProfileManager::Instance().dataConfig.bodyDataConfig;
  BodyPathType best = BodyPathType::None;
  size_t fewest = BodyDataSave::kVeinsPerPath;
  for (const auto& v : save.vensSaves) {
    if (v.level.size() >= fewest) continue;
    if (save.GetBloodCountOfPath(v.bodyType) >= static_cast<float>(config.GetBloodRequire(v.bodyType))) continue;
    best = v.bodyType;
    fewest = v.level.size();
  }
  return best != BodyPathType::None ? best : save.GetBodyPathTypeCanAddVein();
}

// The organ's path opens in the record and on the body, as the unlock button opens it.
void UnlockOrgan(BodyPathType type) {
  GameManager& gm = GameManager::Instance();
  gm.AddBodyPath(type);
  if (gm.bodyManager != nullptr)
    if (BodyPath* path = gm.bodyManager->GetBodyPath(type)) path->Unlock();
}

}  // namespace

IBotManager& AddAutoPlayBot(engine::World& world) {
  engine::Node& node = world.CreateNode(IBotManager::kName);
  return node.AddComponent<IBotManager>();
}

void IBotManager::Begin() {
  begun_ = true;
  if (!TutorialDone(TutorialType::HeartTap) || !TutorialDone(TutorialType::PurchaseBlood)) {
    for (TutorialType t : kTutorialTypes) Data().tutorialSave.FinishTutorial(t);
  }
  CheckUpgrade();
  EventManager::AddListener(EnumName(EventName::LevelUp), this, &IBotManager::CheckUnlock);
  if (Data().organDryerSave.GetPieceRemaining() > 0) StartDrying();
  GameManager& gm = GameManager::Instance();
  if (gm.bodyManager != nullptr) heartPath = gm.bodyManager->heartPath;
  if (heartPath != nullptr) timeClickToHeart = heartPath->timeRetouchSetting;
  panelVeinConnector = UIManager::Instance().GetPanelVeinConnector();
  engine::Log::Info("bot: playing");
}

void IBotManager::Update() {
  GameManager& gm = GameManager::Instance();
  // After the start-up and the opening scene, as a player would start.
  if (!gm.StartUpDone() || !gm.inited) return;
  if (!begun_) Begin();
  const float dt = world().time().deltaTime;

  if (onDrying) {
    currentTimeDrying += dt;
    if (currentTimeDrying >= timeDryingSetting) {
      onDrying = false;
      CollectDryed();
      if (Data().organDryerSave.GetPieceRemaining() > 0) StartDrying();
    }
  }

  switch (gm.GetPlayMode()) {
    case PlayMode::HeartAttack:
      PlayHeartAttack(dt);
      return;
    case PlayMode::VeinConnector:
      break;
    case PlayMode::SkeletonConstructor:
      // A visit that only set the lab up for this chapter goes straight back.
      if (visitingLab_ && gm.skeletonConstructManager != nullptr && gm.skeletonConstructManager->inited) {
        visitingLab_ = false;
        gm.SwitchMode(PlayMode::VeinConnector);
      }
      return;
    default:
      // The side modes run by themselves; the bot is back when the main mode is.
      return;
  }

  if (Body().IsOnVeinNeedFix()) {
    PlayRepair(dt);
    return;
  }

  if (timeCheckUpgrade <= 0) {
    CheckUpgrade();
    PlaySkeleton();
    ClaimCompletions();
    if (takeOffers) TakeOffers();
    timeCheckUpgrade = 0.25f;
  } else {
    timeCheckUpgrade -= dt;
  }

  currentTimeClickToHeart += dt;
  if (currentTimeClickToHeart > timeClickToHeart && heartPath != nullptr) {
    heartPath->OnMouseDown();
    ++taps;
    currentTimeClickToHeart = 0;
  }
}

void IBotManager::CheckUpgrade() {
  GameManager& gm = GameManager::Instance();
  BodyDataSave& save = Body();
  const int levelMax = Upgrades().levelMax;
  bool bought = false;

  levelBlood = save.levelBloodSave;
  priceBlood = Upgrades().GetBloodPriceByLevel(levelBlood);
  if (gm.IsEnoughCoin(priceBlood) && levelBlood < levelMax) {
    gm.ConsumeBloodCoin(priceBlood);
    gm.LevelUpBloodCount();
    bought = true;
  }

  levelVein = save.levelVeinSave;
  priceVein = Upgrades().GetVeinPriceByLevel(levelVein);
  if (TutorialDone(TutorialType::PurchaseBlood) && gm.IsEnoughCoin(priceVein) && levelVein < levelMax) {
    const BodyPathType path = PathForNewVein(save);
    if (path != BodyPathType::None) {
      if (TutorialDone(TutorialType::PurchaseVein) && priceVein > 0) gm.ConsumeBloodCoin(priceVein);
      gm.LevelUpVein();
      save.AddVens(path);
      if (heartPath != nullptr) {
        heartPath->AddVeins(path, 1);
        // A drawn vein starts a waiting heart when the drawing ends; one placed without drawing
        // has to start it itself (never a heart stopped by an attack).
        const bool attack = gm.heartAttackManager != nullptr && gm.heartAttackManager->CheckNeedHeartAttack();
        if (heartPath->onStopBlood && !attack) heartPath->StartHeart();
      }
      bought = true;
    }
  }

  levelProfit = save.levelProfitSave;
  priceProfit = Upgrades().GetIncomePriceByLevel(levelProfit);
  if (gm.IsEnoughCoin(priceProfit) && levelProfit < levelMax) {
    gm.ConsumeBloodCoin(priceProfit);
    gm.LevelUpProfit();
    bought = true;
  }

  levelMerge = save.levelMergeSave;
  priceMerge = Upgrades().GetMergePriceByLevel(levelMerge);
  if (gm.IsEnoughCoin(priceMerge) && levelMerge < levelMax && save.IsAbleToMerge()) {
    gm.ConsumeBloodCoin(priceMerge);
    gm.OnMerge();
    bought = true;
  }

  if (!bought) return;
  ++purchases;
  if (panelVeinConnector == nullptr) panelVeinConnector = UIManager::Instance().GetPanelVeinConnector();
  if (panelVeinConnector != nullptr) panelVeinConnector->BloodCoinChange();
}

void IBotManager::CheckUnlock() {
  BodyDataSave& save = Body();
  bodyPathType = save.GetNextBodyPathType();
  currentLevel = save.currentLevel;
  // A whole body has no next organ: nothing goes to the dryer (docs/bot.md).
  if (bodyPathType == BodyPathType::None) return;
  levelNextBodyRequire = circulation::BodyConfig().GetLevelUnlock(bodyPathType);
  if (currentLevel < levelNextBodyRequire) return;
  if (bodyPathType == BodyPathType::Lungs1) {
    UnlockOrgan(bodyPathType);
    return;
  }
  OrganDryerSave& dryer = Data().organDryerSave;
  if (dryer.CheckIsDrying(bodyPathType) || dryer.CheckIsDryed(bodyPathType)) return;
  dryer.AddOrganToDry(bodyPathType);
  StartDrying();
}

void IBotManager::StartDrying() {
  onDrying = true;
  currentTimeDrying = 0;
}

void IBotManager::CollectDryed() {
  OrganDryerSave& dryer = Data().organDryerSave;
  bodyOnDrying = dryer.GetDryPieceType();
  GameManager& gm = GameManager::Instance();
  for (int i = 0; i < totalDryerUnlocked && dryer.GetPieceRemaining() > 0; ++i) {
    // The piece goes through the heater's steps in the record, so its counts stay in step.
    const BodyPathType piece = dryer.OnDryPiece();
    if (piece == BodyPathType::None) break;
    dryer.AddPieceDried();
    if (gm.organDryManager != nullptr) gm.organDryManager->OnCollectDryedPiece(piece);
    else dryer.OnCollectDryedPiece(piece);
  }
  if (dryer.GetPieceRemaining() <= 0 && bodyOnDrying != BodyPathType::None) {
    engine::Log::Info("UnlockPath");
    UnlockOrgan(bodyOnDrying);
    bodyOnDrying = BodyPathType::None;
  }
}

void IBotManager::PlayHeartAttack(float dt) {
  shockTime_ += dt;
  if (shockTime_ < timeShockSetting) return;
  auto* panel = UIManager::Instance().GetPanelComponent<PanelHeartAttack>(UIPanelType::PanelHeartAttack);
  if (panel == nullptr || panel->shockBtn == nullptr || !panel->shockBtn->IsInteractable()) return;
  shockTime_ = 0;
  panel->shockBtn->Click();
  ++shocks;
}

void IBotManager::PlayRepair(float dt) {
  // The repair games cannot be lost; the bot spends a game's length on one and wins it.
  repairTime_ += dt;
  if (repairTime_ < timeRepairSetting) return;
  repairTime_ = 0;
  BodyDataSave& save = Body();
  const std::vector<BodyPathType> broken = save.currentVeinNeedFixIDs;
  // Each removal tells the heart, which takes the path's markers away.
  for (BodyPathType type : broken) save.RemoveVeinFix(type);
  ++repairs;
}

void IBotManager::PlaySkeleton() {
  GameManager& gm = GameManager::Instance();
  SkeletonConstructManager* lab = gm.skeletonConstructManager;
  // A new chapter's lab is set up when a player first opens it: the bot looks in once.
  if (lab == nullptr || !lab->inited) {
    if (!visitingLab_) {
      visitingLab_ = true;
      gm.SwitchMode(PlayMode::SkeletonConstructor);
    }
    return;
  }
  SkeletonConstructSave& save = SkeletonConstructManager::Save();
  if (lab->IsAbleToClaimQuest()) lab->ClaimQuest();
  if (lab->IsAbleToActiveNewTool()) {
    lab->ConsumeCurrency(save.GetBonePrinterPriceByLevel());
    lab->ActiveNewTool();
  }
  if (lab->IsAbleToMerge()) {
    lab->ConsumeCurrency(save.GetMergeBonePriceByLevel());
    lab->MergeTool();
  }
  if (lab->IsAbleToUpgradeSpeed()) {
    lab->ConsumeCurrency(save.GetSpeedBonePriceByLevel());
    lab->UpgadeSpeed();
  }
  if (lab->IsAbleToUpgradeProfit()) {
    lab->ConsumeCurrency(save.GetProfitBonePriceByLevel());
    lab->UpgadeProfit();
  }
}

void IBotManager::ClaimCompletions() {
  GameManager& gm = GameManager::Instance();
  if (gm.CheckAbleToClaimBodyComplete()) gm.ClaimBodyComplete();
  SkeletonConstructManager* lab = gm.skeletonConstructManager;
  if (lab != nullptr && lab->inited && lab->CheckAbleToClaimComplete()) lab->ClaimCompleteMode();
}

void IBotManager::TakeOffers() {
  // The offer on screen, as a player sees it: its WATCH AD button once it can be pressed.
  WatchADSManager* boosts = WatchADSManager::Find();
  PanelADS* offers = boosts != nullptr ? boosts->panelADS : nullptr;
  PanelADSDefault* offer = offers != nullptr ? offers->currentPanelShow : nullptr;
  if (offer == nullptr || offer->btnWatchADS == nullptr || !offer->node().ActiveInHierarchy()) return;
  if (!offer->btnWatchADS->node().ActiveInHierarchy() || !offer->btnWatchADS->IsInteractable()) return;
  offer->btnWatchADS->Click();
  ++boostsTaken;
}

}  // namespace game
