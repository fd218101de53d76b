#pragma once
// The one registry and loader of panels. Panels are created from their resource the first time
// they are needed, then only shown and hidden. Other code never toggles a registered panel
// itself: it calls the named show and close operations here, which also initialise the panel,
// keep the pop-up flag and, in a few cases, chain to another panel or an interstitial.
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/flow/Singleton.h"
#include "game/ui/AdsFacade.h"
#include "game/circulation/BodyPathType.h"
#include "game/ui/UIPanelType.h"

namespace engine {
class Node;
class Camera;
}  // namespace engine

namespace game {

class PanelVeinConnector;
struct Sprite;
class DebugConsole;

// Instance() is the manager of the current world, created (with a canvas) when there is none.
class UIManager : public Singleton<UIManager> {
 public:
  static constexpr const char* kSingletonName = "UIManager";

  // Editor references. mainCanvas is found or made at Awake when left empty.
  engine::Node* mainCanvas = nullptr;
  engine::Node* ingameDebugConsole = nullptr;
  engine::Camera* mainCamera = nullptr;

  // The registry: at most one panel object per type; entries are never removed.
  std::map<UIPanelType, engine::Node*> listPanel;
  // A pop-up is on screen. One flag, not a count: closing any pop-up clears it.
  bool isHasPopupOnScene = false;
  // The HUD, remembered at its first showing.
  PanelVeinConnector* panelVeinConnector = nullptr;

  // --- registry ---
  // The first registration of a type wins; the object is hidden in every case.
  void RegisterPanel(UIPanelType type, engine::Node* obj);
  bool IsHavePanel(UIPanelType type) const;
  // The registered panel (visibility unchanged), else loaded from its resource and returned
  // visible; nullptr for a type without a resource.
  engine::Node* GetPanel(UIPanelType type);
  // The panel's component of type T, loading the panel if needed.
  template <class T>
  T* GetPanelComponent(UIPanelType type);
  PanelVeinConnector* GetPanelVeinConnector() const { return panelVeinConnector; }
  // Whether the type's panel is registered and on screen.
  bool IsPanelShown(UIPanelType type) const;
  void CloseAllPopUp(bool isFirstLoad);
  bool IsHavePopUpOnScene() const { return isHasPopupOnScene; }

  // --- show and close ---
  void ShowPanelVeinConnector();
  void ClosePanelVeinConnector();
  void ShowPanelOrganDryer();
  void ClosePanelOrganDryer();
  void ShowPanelSkeletonConstructor();
  void ClosePanelSkeletonConstructor();
  void ShowPanelHeartAttack();
  void ClosePanelHeartAttack();
  void ShowPanelMiniGameShooting();
  void ClosePanelMiniGameShooting();
  void ShowPanelGameMouseVirus();
  void ClosePanelGameMouseVirus();
  // Only in the main mode; the form without arguments works in any mode.
  void ShowPanelVeinNeedFix(engine::Node* pointSpawn, BodyPathType bodyType);
  void ShowPanelVeinNeedFix();
  void ClosePanelVeinNeedFix();
  void ShowPanelSwitchMode(std::function<void()> actionCallBack);
  void ClosePanelSwitchMode();
  void ShowPanelPreProcess();
  void ClosePanelPreProcess();
  void ShowPanelSetting();
  void ClosePanelSetting();
  void ShowPanelNotify();
  void ClosePanelNotify();
  // sprIcon is the organ's picture (SpriteDataConfig::GetBodyPartSprite); may be null.
  void ShowPanelUnlockOrgan(const Sprite* sprIcon);
  void ClosePanelUnlockOrgan();
  void ShowPanelThankWatchAds();
  void ClosePanelThankWatchAds();

  // --- pop-ups held during a heart attack ---
  // The pop-ups (unlocked organ, notice, thank-you, settings) asked for while the heart attack
  // mode runs wait until the main mode is back: over the attack they would cover SHOCK. They
  // then show one at a time in the order they were asked, each after the previous one closes.
  // The game manager calls this on entering the main mode; every pop-up's close calls it too.
  void ShowHeldPopUp();
  size_t HeldPopUpCount() const { return heldPopUps_.size(); }

  // Forwarded to the HUD (the heart calls it when a dispatch finds the reservoir empty).
  void ShowPanelWarning();

  // --- ads ---
  // The facade rewarded videos and interstitials go through; without one set, a local stand-in
  // answers that no video is ready (so the notice opens) and shows no interstitial.
  IAdsFacade& Ads();
  void SetAdsFacade(IAdsFacade* facade) { adsFacade_ = facade; }

  // --- debug console (test builds) ---
  // Where the console reads its recent log lines from; the app binds the platform's sink.
  void SetDebugLogSource(std::function<std::vector<std::string>()> source);
  DebugConsole* GetDebugConsole() const { return debugConsole_; }

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  // Hides every other panel and then shows `type` with the flag set (the mode panels).
  engine::Node* ShowExclusive(UIPanelType type);
  void SetPanelActive(UIPanelType type, bool active);
  void HideAll();
  // Queues `show` when the pop-up must wait (see ShowHeldPopUp); false when it may show now.
  bool HoldPopUp(UIPanelType type, std::function<void()> show);
  bool HeldPopUpOnScreen() const;
  void ShowThankWatchAdsPanel();

  struct HeldPopUp {
    UIPanelType type;
    std::function<void()> show;
  };
  std::deque<HeldPopUp> heldPopUps_;
  // The held pop-up shown last; the next waits while it is on screen.
  std::optional<UIPanelType> releasedPopUp_;
  bool releasing_ = false;

  IAdsFacade* adsFacade_ = nullptr;
  std::unique_ptr<IAdsFacade> fallbackAds_;
  DebugConsole* debugConsole_ = nullptr;
  std::function<std::vector<std::string>()> pendingLogSource_;
  std::set<UIPanelType> missingLogged_;
};

}  // namespace game

#include "engine/core/Node.h"

namespace game {

template <class T>
T* UIManager::GetPanelComponent(UIPanelType type) {
  engine::Node* panel = GetPanel(type);
  return panel != nullptr ? panel->GetComponent<T>() : nullptr;
}

}  // namespace game
