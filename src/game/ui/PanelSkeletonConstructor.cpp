#include "game/ui/PanelSkeletonConstructor.h"

#include <string>

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/flow/GameManager.h"
#include "game/foundation/EventManager.h"
#include "game/presentation/AudioManager.h"
#include "game/skeleton/SkeletonConstructManager.h"
#include "game/skeleton/SkeletonConstructSave.h"
#include "game/tutorial/TutorialManager.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIUpgradeBoneButton.h"
#include "game/ui/Widgets.h"

namespace game {

namespace {

SkeletonConstructManager* Manager() {
  GameManager* game = GameManager::Find();
  return game != nullptr ? game->skeletonConstructManager : nullptr;
}

void Click() {
  GameManager* game = GameManager::Find();
  if (game != nullptr && game->audioManager != nullptr) game->audioManager->PlaySoundEffect(SoundId::SFX_UIClick, 1.0f);
}

bool ToolStepCurrent() {
  GameManager* game = GameManager::Find();
  return game != nullptr && game->tutorialManager != nullptr &&
         game->tutorialManager->CheckMeetRequire(TutorialType::SkeletonTutoral, 1);
}

}  // namespace

void PanelSkeletonConstructor::Awake() {
  UIPanel::Awake();
  for (UIUpgradeBoneButton* button : upgradesBtns)
    if (button != nullptr) button->panel = this;
}

void PanelSkeletonConstructor::Start() {
  if (wired_) return;
  wired_ = true;
  ui::OnClick(organBtn, [this] { SwitchToOrganMode(); });
  ui::OnClick(muscleBtn, [this] { SwitchToMuscleMode(); });
  ui::OnClick(claimCompleteBtn, [this] { ClaimComplete(); });
  ui::OnClick(questBtn, [this] { ShowQuestPopup(); });
  ui::OnClick(questExitBtn, [this] { HideQuestPopup(); });
  ui::OnClick(questRewardBtn, [this] { ClaimQuestReward(); });
  EventManager::AddListener(EventName::SkeletonCurrentcyChange, this, &PanelSkeletonConstructor::UpdateUI);
}

void PanelSkeletonConstructor::OnDestroy() {
  EventManager::RemoveListener(EventName::SkeletonCurrentcyChange, this, &PanelSkeletonConstructor::UpdateUI);
}

void PanelSkeletonConstructor::OnEnable() {
  UpdateUI();
  ShowPopupComplete();
  if (questPopup != nullptr) {
    world().tweens().KillTweensOf(*questPopup);
    questPopup->localScale = glm::vec3(0.0f);
    questPopup->SetActive(false);
  }
  ui::SetInteractable(questBtn, true);
  UpdateQuestButtons();
}

void PanelSkeletonConstructor::ShowContent(bool show) { ui::SetActive(content, show); }

void PanelSkeletonConstructor::UpdateQuestButtons() {
  SkeletonConstructManager* manager = Manager();
  const bool claimable = manager != nullptr && manager->IsAbleToClaimQuest();
  ui::SetInteractable(questRewardBtn, claimable);
  ui::SetActive(questNotifyObj, claimable);
  if (manager != nullptr)
    ui::SetText(boneCountTxt, std::to_string(manager->buildedCount) + "/" + std::to_string(manager->BoneCount()));
}

void PanelSkeletonConstructor::UpdateUI() {
  const bool lesson = SkeletonConstructSave::InSkeletonTutorial();
  ui::SetActive(blockerObj, lesson);
  ui::SetActive(toolBlockerObj, lesson && !ToolStepCurrent());
  UpdateCurrencyTxt();
  for (UIUpgradeBoneButton* button : upgradesBtns)
    if (button != nullptr) button->UpdateUI();
}

void PanelSkeletonConstructor::UpdateCurrencyTxt() {
  BigNumber currency = SkeletonConstructManager::Save().currency;
  ui::SetText(currencyTxt, currency.ToString());
  UpdateQuestButtons();
}

void PanelSkeletonConstructor::UpdateBuildProcess() {
  UpdateQuestButtons();
  if (SkeletonConstructManager* manager = Manager()) ui::SetFill(questProcessFill, manager->GetQuestProcess());
}

void PanelSkeletonConstructor::ShowPopupComplete() {
  SkeletonConstructManager* manager = Manager();
  ui::SetActive(completePopup, manager != nullptr && manager->CheckAbleToClaimComplete());
}

void PanelSkeletonConstructor::ClaimComplete() {
  Click();
  if (SkeletonConstructManager* manager = Manager()) manager->ClaimCompleteMode();
  ui::SetActive(completePopup, false);
  UpdateUI();
}

void PanelSkeletonConstructor::ShowQuestPopup() {
  InitQuestInfo();
  ui::SetInteractable(questBtn, false);
  if (questPopup == nullptr) return;
  questPopup->SetActive(true);
  world().tweens().KillTweensOf(*questPopup);
  world().tweens().Scale(*questPopup, 1.0f, kQuestPopupSeconds).SetLink(*questPopup);
}

void PanelSkeletonConstructor::HideQuestPopup() {
  ui::SetInteractable(questBtn, true);
  if (questPopup == nullptr) return;
  engine::Node* popup = questPopup;
  world().tweens().KillTweensOf(*popup);
  world().tweens().Scale(*popup, 0.0f, kQuestPopupSeconds).SetLink(*popup).OnComplete([popup] { popup->SetActive(false); });
}

void PanelSkeletonConstructor::InitQuestInfo() {
  SkeletonConstructManager* manager = Manager();
  if (manager == nullptr) return;
  const std::optional<SkeletonQuest> quest = manager->GetQuestInfo();
  if (!quest) {
    ui::SetActive(allQuestDoneObj, true);
    return;
  }
  ui::SetActive(allQuestDoneObj, false);
  // The target names the bones built at which the quest pays, counted from the first bone.
  const int q = SkeletonConstructManager::Save().currentQuest;
  const int bones = std::max(1, SkeletonConstructManager::Config().GetBuildRequire(q));
  ui::SetText(questTargetTxt, std::string(qtDes1) + std::to_string(bones) + qtDes2);
  BigNumber reward = quest->bonesReward;
  ui::SetText(questRewardTxt, reward.ToString());
  UpdateBuildProcess();
}

void PanelSkeletonConstructor::ClaimQuestReward() {
  if (SkeletonConstructManager* manager = Manager()) manager->ClaimQuest();
  InitQuestInfo();
}

void PanelSkeletonConstructor::SwitchToOrganMode() {
  Click();
  GameManager::Instance().SwitchMode(PlayMode::VeinConnector);
}

void PanelSkeletonConstructor::SwitchToMuscleMode() { Click(); }

}  // namespace game
