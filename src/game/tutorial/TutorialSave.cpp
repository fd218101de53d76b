#include "game/tutorial/TutorialSave.h"

#include <algorithm>

#include "game/save/ProfileManager.h"
#include "game/tutorial/TutorialDataConfig.h"

namespace game {

void TutorialSave::LoadData() {
  SetStringSave(kKey);
  TutorialSave stored;
  if (!ReadStored(*this, stored)) {
    // Whatever the list says, a new player starts with the blood purchase.
    onGoingTutorial = TutorialType::PurchaseBlood;
    currentStep = 0;
    IsMarkChangeData();
    SaveData();
    return;
  }
  RestoreFields(*this, stored, {"finishedTutorials", "onGoingTutorial", "currentStep"});
  SaveData();  // a repaired record (see ReadStored) is written at once
}

void TutorialSave::CheckStored(record::LoadReport& report) {
  record::DropRepeats(finishedTutorials, [](TutorialType t) { return t; }, "finishedTutorials", report);
}

record::Assets TutorialSave::RuleAssets() const {
  record::Assets assets;
  assets.tutorials = &Config();
  return assets;
}

const TutorialDataConfig& TutorialSave::Config() const {
  if (config != nullptr) return *config;
  return ProfileManager::Instance().dataConfig.tutorialDataConfig;
}

bool TutorialSave::CheckTutorialFinished(TutorialType type) const {
  return std::find(finishedTutorials.begin(), finishedTutorials.end(), type) != finishedTutorials.end();
}

bool TutorialSave::CheckTutorialStepDone(TutorialType type, int step) const {
  return CheckTutorialFinished(type) || (type == onGoingTutorial && step < currentStep);
}

void TutorialSave::FinishTutorial(TutorialType type) {
  if (CheckTutorialFinished(type)) return;
  finishedTutorials.push_back(type);
  onGoingTutorial = Config().GetNextTutorial(type);
  currentStep = 0;
  IsMarkChangeData();
  SaveData();
}

void TutorialSave::ExecuteTutorialStep() {
  ++currentStep;
  IsMarkChangeData();
  SaveData();
}

}  // namespace game
