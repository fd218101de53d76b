#include "game/debug/PanelCheatControl.h"

#include <string>

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/circulation/BodyManager.h"
#include "game/circulation/HeartPath.h"
#include "game/debug/Cheat.h"
#include "game/debug/LevelCheatSlot.h"
#include "game/flow/GameManager.h"
#include "game/save/ProfileManager.h"
#include "game/ui/UIManager.h"
#include "game/ui/Widgets.h"

namespace game {

void LevelCheatSlot::Init(int lv, std::function<void(int)> callback) {
  level = lv;
  callback_ = std::move(callback);
  ui::SetText(txtLevel, "LEVEL" + std::to_string(lv));
  if (btnChooseLevel) btnChooseLevel->onClick.AddListener([this] {
    if (callback_) callback_(level);
  });
}

void PanelCheatControl::Awake() {
  if (!ProfileManager::Instance().IsShowCheat()) {
    node().SetActive(false);
    return;
  }
  if (levelCheatSlot && contentParents != nullptr) {
    for (int n = 1; n <= levelMax; ++n) {
      LevelCheatSlot& slot = levelCheatSlot(*contentParents, n);
      slot.Init(n, [this](int level) { OnChooseLevel(level); });
      levelCheatSlots.push_back(&slot);
    }
  }
  auto wire = [](engine::Button* b, std::function<void()> action) {
    if (b) b->onClick.AddListener(std::move(action));
  };
  wire(btnShowCheat, [this] { ToggleShowCheat(); });
  wire(btnHideCheat, [this] { ToggleShowCheat(); });
  wire(btnControllUI, [this] { ToggleControlUI(); });
  wire(btnUIHandleMode, [this] { ToggleUIHandleMode(); });
  wire(btnNoAds, [this] { NoAds(); });
  wire(btnAddBlood, [this] { AddBlood(); });
  wire(btnAddBone, [this] { AddBone(); });
  wire(btnFixAllVein, [this] { FixAllVein(); });
  wire(btnDoneOrgan, [this] { DoneOrgan(); });
  wire(btnProgressOrgan, [this] { ProgressOrgan(); });
  if (objCheat) objCheat->SetActive(showCheat);
  if (btnControllUI) btnControllUI->node().SetActive(onHandlePanelMode);
}

void PanelCheatControl::OnChooseLevel(int level) {
  ProfileManager::Instance().playerData.bodyDataSave.SetCurrentLevel(level);
}

void PanelCheatControl::ToggleShowCheat() {
  showCheat = !showCheat;
  if (objCheat) objCheat->SetActive(showCheat);
}

void PanelCheatControl::ShowMainPanels(bool show) {
  if (objMainPanel) {
    objMainPanel->SetActive(show);
    return;
  }
  // Every other panel on the canvas: what is hidden now is what comes back.
  if (!show) {
    hiddenPanels_.clear();
    if (engine::Node* canvas = node().parent()) {
      for (engine::Node* child : canvas->Children()) {
        if (child == &node() || !child->ActiveSelf()) continue;
        child->SetActive(false);
        hiddenPanels_.push_back(child);
      }
    }
  } else {
    for (engine::Node* child : hiddenPanels_) child->SetActive(true);
    hiddenPanels_.clear();
  }
}

void PanelCheatControl::ToggleControlUI() {
  allPanelTurnOn = !allPanelTurnOn;
  ShowMainPanels(allPanelTurnOn);
  if (objCheat) objCheat->SetActive(allPanelTurnOn && showCheat);
  if (btnShowCheat) btnShowCheat->node().SetActive(allPanelTurnOn);
}

void PanelCheatControl::ToggleUIHandleMode() {
  onHandlePanelMode = !onHandlePanelMode;
  ui::SetText(txtControllUIStatus, onHandlePanelMode ? "Control UI on" : "Control UI off");
  if (btnControllUI) btnControllUI->node().SetActive(onHandlePanelMode);
  if (onHandlePanelMode) ToggleControlUI();
}

void PanelCheatControl::NoAds() { CheatNoAds(world()); }

void PanelCheatControl::AddBlood() {
  ProfileManager::Instance().playerData.bodyDataSave.AddBloodCoin(BigNumber::FromParts(1.0, 30));
}

void PanelCheatControl::AddBone() {
  ProfileManager::Instance().playerData.skeletonConstructSave.AddCurrency(BigNumber(1000000000));
}

void PanelCheatControl::FixAllVein() {
  ProfileManager::Instance().playerData.bodyDataSave.RemoveAllVeinNeedFix();
  if (GameManager::Instance().bodyManager && GameManager::Instance().bodyManager->heartPath)
    GameManager::Instance().bodyManager->heartPath->RemoveAllVeinNeedFix();
}

void PanelCheatControl::DoneOrgan() { ProfileManager::Instance().playerData.organDryerSave.DoneOrgan(); }

void PanelCheatControl::ProgressOrgan() { ProfileManager::Instance().playerData.bodyDataSave.FillBloodFull(); }

}  // namespace game
