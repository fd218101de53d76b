#include "game/tutorial/TutorialManager.h"

#include "game/circulation/BodyDataSave.h"
#include "game/flow/GameManager.h"
#include "game/foundation/EventManager.h"
#include "game/save/ProfileManager.h"
#include "game/tutorial/TutorialDataConfig.h"
#include "game/tutorial/TutorialSave.h"
#include "game/ui/PanelOrganDryer.h"
#include "game/ui/UIManager.h"

namespace game {

TutorialSave& TutorialManager::Save() { return ProfileManager::Instance().playerData.tutorialSave; }

void TutorialManager::ReadSave() {
  const TutorialSave& save = Save();
  onGoingTutorial = save.onGoingTutorial;
  onGoingTutorialInfo = GetTutorialInfo(onGoingTutorial);
  currentStep = save.currentStep;
}

void TutorialManager::Awake() {
  // Placements may ask before this manager's first frame; they get the saved state.
  ReadSave();
}

void TutorialManager::Start() {
  EventManager::AddListener(EventName::LevelUp, this, &TutorialManager::HasUpdateStatus);
  EventManager::AddListener(EventName::BloodCoinChange, this, &TutorialManager::HasUpdateStatus);
  ReadSave();
  HasUpdateStatus();
}

void TutorialManager::OnDestroy() {
  EventManager::RemoveListener(EventName::LevelUp, this, &TutorialManager::HasUpdateStatus);
  EventManager::RemoveListener(EventName::BloodCoinChange, this, &TutorialManager::HasUpdateStatus);
}

bool TutorialManager::CheckTutorialFinished(TutorialType type) const { return Save().CheckTutorialFinished(type); }

bool TutorialManager::CheckTutorialStepDone(TutorialType type, int step) const {
  return Save().CheckTutorialStepDone(type, step);
}

bool TutorialManager::CheckMeetRequire(TutorialType type, int stepIndex) const {
  if (CheckTutorialFinished(type)) return false;
  if (type != onGoingTutorial || stepIndex != currentStep) return false;
  const TutorialInfo* info = onGoingTutorialInfo;
  if (info == nullptr) return false;
  const int value = info->tutorialCondition.value;
  switch (info->tutorialCondition.tutorialConditionType) {
    case TutorialConditionType::Level:
      return ProfileManager::Instance().playerData.bodyDataSave.currentLevel >= value;
    case TutorialConditionType::Coin:
      return GameManager::Instance().IsEnoughCoin(static_cast<float>(value));
    case TutorialConditionType::None:
      return false;
  }
  return false;
}

bool TutorialManager::ExecuteTutorial(TutorialType type, int stepIndex) {
  if (type != onGoingTutorial || stepIndex != currentStep) {
    HasUpdateStatus();
    return false;
  }
  TutorialSave& save = Save();
  currentStep = stepIndex + 1;
  save.ExecuteTutorialStep();
  // A tutorial missing from the list has no step count; one press finishes it, so the sequence
  // can never stall on an entry the list forgot.
  const int stepAmount = onGoingTutorialInfo != nullptr ? onGoingTutorialInfo->stepAmount : 1;
  if (currentStep >= stepAmount) {
    save.FinishTutorial(type);
    onGoingTutorial = save.onGoingTutorial;
    onGoingTutorialInfo = GetTutorialInfo(onGoingTutorial);
    currentStep = 0;
  }
  HasUpdateStatus();
  // The way back out of the dryer opens when the drying lesson ends.
  if (type == TutorialType::DryOrgan2 && stepIndex > 1)
    if (UIManager* ui = UIManager::Find(); ui != nullptr && ui->IsHavePanel(UIPanelType::PanelOrganDryer))
      if (auto* panel = ui->GetPanelComponent<PanelOrganDryer>(UIPanelType::PanelOrganDryer)) panel->CheckBlocker();
  return true;
}

const TutorialInfo* TutorialManager::GetTutorialInfo(TutorialType type) const {
  return ProfileManager::Instance().dataConfig.tutorialDataConfig.GetTutorialInfo(type);
}

void TutorialManager::HasUpdateStatus() { EventManager::TriggerEvent(EventName::UpdateTutorial); }

}  // namespace game
