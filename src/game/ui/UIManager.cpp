#include "game/ui/UIManager.h"

#include <string>
#include <utility>

#include "engine/Log.h"
#include "engine/core/World.h"
#include "game/circulation/BodyDataSave.h"
#include "game/flow/GameManager.h"
#include "game/save/ProfileManager.h"
#include "game/ui/DebugConsole.h"
#include "game/ui/PanelPreProcess.h"
#include "game/ui/PanelUnlockOrgan.h"
#include "game/ui/PanelVeinConnector.h"
#include "game/ui/SaveStatusNotice.h"
#include "game/ui/StartCover.h"
#include "game/ui/UIPanel.h"
#include "game/ui/UiPrefabs.h"
#include "game/ui/Widgets.h"

namespace game {


void UIManager::Awake() {
  Singleton<UIManager>::Awake();
  if (mainCanvas == nullptr) mainCanvas = &ui::FindOrCreateMainCanvas(world());
  if (world().Find<SaveStatusNotice>(true) == nullptr) SaveStatusNotice::Create(*mainCanvas);
  if (world().Find<StartCover>(true) == nullptr) StartCover::Create(*mainCanvas);
  fallbackAds_ = std::make_unique<LocalNoAds>();
}

void UIManager::Start() {
  // The console is for test builds only.
  const bool showDebug = ProfileManager::Instance().IsShowDebug();
  if (showDebug && ingameDebugConsole == nullptr) {
    ingameDebugConsole = &ui::CreateDebugConsole(*mainCanvas);
    debugConsole_ = ingameDebugConsole->GetComponent<DebugConsole>();
    if (debugConsole_ != nullptr && pendingLogSource_) debugConsole_->SetSource(pendingLogSource_);
  }
  if (ingameDebugConsole != nullptr) ingameDebugConsole->SetActive(showDebug);
}

void UIManager::OnDestroy() { Singleton<UIManager>::OnDestroy(); }

void UIManager::SetDebugLogSource(std::function<std::vector<std::string>()> source) {
  pendingLogSource_ = source;
  if (debugConsole_ != nullptr) debugConsole_->SetSource(std::move(source));
}

IAdsFacade& UIManager::Ads() { return adsFacade_ != nullptr ? *adsFacade_ : *fallbackAds_; }

// ---- registry ----

void UIManager::RegisterPanel(UIPanelType type, engine::Node* obj) {
  if (obj == nullptr) return;
  listPanel.try_emplace(type, obj);
  obj->SetActive(false);
}

bool UIManager::IsHavePanel(UIPanelType type) const { return listPanel.count(type) > 0; }

bool UIManager::IsPanelShown(UIPanelType type) const {
  auto it = listPanel.find(type);
  return it != listPanel.end() && it->second != nullptr && it->second->ActiveInHierarchy();
}

engine::Node* UIManager::GetPanel(UIPanelType type) {
  if (auto it = listPanel.find(type); it != listPanel.end()) return it->second;
  const std::string path(ResourcePathOf(type));
  if (path.empty()) return nullptr;
  if (!world().HasPrefab(path)) {
    // Panels of modes still to come have no resource yet; say so once per type.
    if (missingLogged_.insert(type).second)
      engine::Log::Warning("UI: no panel resource \"" + path + "\" yet");
    return nullptr;
  }
  engine::Node& created = world().Instantiate(path, mainCanvas);
  engine::Node* panel = &created;
  if (auto it = listPanel.find(type); it != listPanel.end()) panel = it->second;
  panel->SetActive(true);
  return panel;
}

void UIManager::SetPanelActive(UIPanelType type, bool active) {
  if (engine::Node* panel = GetPanel(type)) panel->SetActive(active);
}

void UIManager::HideAll() {
  for (auto& [type, panel] : listPanel)
    if (panel != nullptr) panel->SetActive(false);
}

void UIManager::CloseAllPopUp(bool /*isFirstLoad*/) {
  isHasPopupOnScene = false;
  HideAll();
}

engine::Node* UIManager::ShowExclusive(UIPanelType type) {
  CloseAllPopUp(false);
  isHasPopupOnScene = true;
  engine::Node* panel = GetPanel(type);
  if (panel != nullptr) panel->SetActive(true);
  return panel;
}

// ---- show and close ----

void UIManager::ShowPanelVeinConnector() {
  engine::Node* panel = GetPanel(UIPanelType::PanelVeinConnector);
  if (panel == nullptr) return;
  panel->SetActive(true);
  if (panelVeinConnector == nullptr) panelVeinConnector = panel->GetComponent<PanelVeinConnector>();
}

void UIManager::ClosePanelVeinConnector() { SetPanelActive(UIPanelType::PanelVeinConnector, false); }

void UIManager::ShowPanelOrganDryer() { ShowExclusive(UIPanelType::PanelOrganDryer); }

void UIManager::ClosePanelOrganDryer() {
  isHasPopupOnScene = false;
  SetPanelActive(UIPanelType::PanelOrganDryer, false);
  if (GameManager::Instance().GoodToShowInter()) Ads().ShowInterstitial();
  ShowPanelVeinConnector();
}

void UIManager::ShowPanelSkeletonConstructor() { ShowExclusive(UIPanelType::PanelSkeletonConstructor); }

void UIManager::ClosePanelSkeletonConstructor() {
  isHasPopupOnScene = false;
  if (engine::Node* panel = GetPanel(UIPanelType::PanelSkeletonConstructor)) {
    if (auto* p = panel->GetComponent<UIPanel>()) p->ShowContent(false);
    panel->SetActive(false);
  }
  if (GameManager::Instance().GoodToShowInter()) Ads().ShowInterstitial();
}

void UIManager::ShowPanelHeartAttack() { ShowExclusive(UIPanelType::PanelHeartAttack); }

void UIManager::ClosePanelHeartAttack() {
  isHasPopupOnScene = false;
  SetPanelActive(UIPanelType::PanelHeartAttack, false);
  ShowPanelVeinConnector();
}

void UIManager::ShowPanelMiniGameShooting() { ShowExclusive(UIPanelType::PanelMiniGameShooting); }

void UIManager::ClosePanelMiniGameShooting() {
  CloseAllPopUp(false);
  SetPanelActive(UIPanelType::PanelMiniGameShooting, false);
}

void UIManager::ShowPanelGameMouseVirus() { ShowExclusive(UIPanelType::PanelGameMouseVirus); }

void UIManager::ClosePanelGameMouseVirus() {
  CloseAllPopUp(false);
  SetPanelActive(UIPanelType::PanelGameMouseVirus, false);
}

void UIManager::ShowPanelVeinNeedFix(engine::Node* pointSpawn, BodyPathType bodyType) {
  if (GameManager::Instance().GetPlayMode() != PlayMode::VeinConnector) return;
  engine::Node* panel = GetPanel(UIPanelType::PanelVeinNeedFix);
  if (panel == nullptr) return;
  if (auto* p = panel->GetComponent<UIPanel>()) p->InitData(pointSpawn, bodyType);
  panel->SetActive(true);
}

void UIManager::ShowPanelVeinNeedFix() {
  engine::Node* panel = GetPanel(UIPanelType::PanelVeinNeedFix);
  if (panel == nullptr) return;
  if (auto* p = panel->GetComponent<UIPanel>()) p->InitData();
  panel->SetActive(true);
}

void UIManager::ClosePanelVeinNeedFix() { SetPanelActive(UIPanelType::PanelVeinNeedFix, false); }

void UIManager::ShowPanelSwitchMode(std::function<void()> actionCallBack) {
  isHasPopupOnScene = true;
  engine::Node* panel = GetPanel(UIPanelType::PanelSwitchMode);
  if (panel == nullptr) {
    // Without the fade panel there is nothing to wait for: the switch happens at once.
    if (actionCallBack) actionCallBack();
    return;
  }
  if (auto* p = panel->GetComponent<UIPanel>()) p->InitData(std::move(actionCallBack));
  panel->SetAsLastSibling();
  panel->SetActive(true);
}

void UIManager::ClosePanelSwitchMode() {
  isHasPopupOnScene = false;
  SetPanelActive(UIPanelType::PanelSwitchMode, false);
}

void UIManager::ShowPanelPreProcess() {
  engine::Node* panel = GetPanel(UIPanelType::PanelPreProcess);
  if (panel == nullptr) return;
  panel->SetActive(true);
  if (auto* p = panel->GetComponent<PanelPreProcess>()) p->Play();
}

void UIManager::ClosePanelPreProcess() { SetPanelActive(UIPanelType::PanelPreProcess, false); }

void UIManager::ShowPanelSetting() {
  if (HoldPopUp(UIPanelType::PanelSetting, [this] { ShowPanelSetting(); })) return;
  isHasPopupOnScene = true;
  SetPanelActive(UIPanelType::PanelSetting, true);
}

void UIManager::ClosePanelSetting() {
  isHasPopupOnScene = false;
  SetPanelActive(UIPanelType::PanelSetting, false);
  ShowHeldPopUp();
}

void UIManager::ShowPanelNotify() {
  if (HoldPopUp(UIPanelType::PanelNotify, [this] { ShowPanelNotify(); })) return;
  isHasPopupOnScene = true;
  SetPanelActive(UIPanelType::PanelNotify, true);
}

void UIManager::ClosePanelNotify() {
  isHasPopupOnScene = false;
  SetPanelActive(UIPanelType::PanelNotify, false);
  ShowHeldPopUp();
}

void UIManager::ShowPanelUnlockOrgan(const Sprite* sprIcon) {
  if (HoldPopUp(UIPanelType::PanelUnlockOrgan, [this, sprIcon] { ShowPanelUnlockOrgan(sprIcon); })) return;
  isHasPopupOnScene = true;
  engine::Node* panel = GetPanel(UIPanelType::PanelUnlockOrgan);
  if (panel == nullptr) return;
  panel->SetActive(true);
  if (auto* p = panel->GetComponent<PanelUnlockOrgan>()) p->InitData(sprIcon);
}

void UIManager::ClosePanelUnlockOrgan() {
  isHasPopupOnScene = false;
  SetPanelActive(UIPanelType::PanelUnlockOrgan, false);
  ShowHeldPopUp();
}

void UIManager::ShowPanelThankWatchAds() {
  // The coin is the player's at once; only the panel may have to wait.
  ProfileManager::Instance().playerData.bodyDataSave.AddBloodCoin(1000.0f);
  if (HoldPopUp(UIPanelType::PanelThankWatchADS, [this] { ShowThankWatchAdsPanel(); })) return;
  ShowThankWatchAdsPanel();
}

void UIManager::ShowThankWatchAdsPanel() {
  isHasPopupOnScene = true;
  SetPanelActive(UIPanelType::PanelThankWatchADS, true);
}

void UIManager::ClosePanelThankWatchAds() {
  isHasPopupOnScene = false;
  SetPanelActive(UIPanelType::PanelThankWatchADS, false);
  ShowHeldPopUp();
}

// ---- pop-ups held during a heart attack ----

namespace {

bool InHeartAttackMode() {
  const GameManager* game = GameManager::Find();
  return game != nullptr && game->GetPlayMode() == PlayMode::HeartAttack;
}

}  // namespace

bool UIManager::HeldPopUpOnScreen() const { return releasedPopUp_.has_value() && IsPanelShown(*releasedPopUp_); }

bool UIManager::HoldPopUp(UIPanelType type, std::function<void()> show) {
  if (releasing_) return false;  // its turn has come
  const bool attack = InHeartAttackMode();
  // Outside an attack a pop-up still queues behind the held ones, so their order holds.
  if (!attack && heldPopUps_.empty()) return false;
  heldPopUps_.push_back({type, std::move(show)});
  if (!attack) ShowHeldPopUp();
  return true;
}

void UIManager::ShowHeldPopUp() {
  if (heldPopUps_.empty() || InHeartAttackMode() || HeldPopUpOnScreen()) return;
  HeldPopUp next = std::move(heldPopUps_.front());
  heldPopUps_.pop_front();
  releasedPopUp_ = next.type;
  releasing_ = true;
  next.show();
  releasing_ = false;
}

void UIManager::ShowPanelWarning() {
  if (panelVeinConnector != nullptr) panelVeinConnector->ShowPanelWarning();
}

// ---- the stand-in ads ----

void LocalNoAds::ShowRewardVideo(const std::string& placement, std::function<void()>,
                                 std::function<void()>) {
  engine::Log::Info("Ads: no rewarded video ready for " + placement);
  UIManager::Instance().ShowPanelNotify();
}

void LocalNoAds::ShowInterstitial() {}

}  // namespace game
