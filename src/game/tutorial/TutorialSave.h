#pragma once
// The tutorial's progress: the tutorials finished (in the order they were), the one in progress
// and the index of its next step.
#include <vector>

#include "game/save/SaveBase.h"
#include "game/tutorial/TutorialType.h"

namespace game {

struct TutorialDataConfig;

class TutorialSave : public SaveBase {
 public:
  static constexpr const char* kKey = "TutorialSave";
  // More finished entries than this means every tutorial is done (the auto-play bot asks).
  static constexpr size_t kAllTutorialsCount = 6;

  std::vector<TutorialType> finishedTutorials;
  TutorialType onGoingTutorial = TutorialType::None;
  int currentStep = 0;

  template <class V>
  void Visit(V& v) {
    SaveBase::Visit(v);
    v.Field("finishedTutorials", finishedTutorials);
    v.Field("onGoingTutorial", onGoingTutorial);
    v.Field("currentStep", currentStep);
  }

  // The sequence FinishTutorial moves along; the profile's configuration when left unset.
  const TutorialDataConfig* config = nullptr;

  void LoadData() override;
  bool CheckTutorialFinished(TutorialType type) const;
  bool CheckTutorialStepDone(TutorialType type, int step) const;
  void FinishTutorial(TutorialType type);
  void ExecuteTutorialStep();
  bool IsDoneAllTutorial() const { return finishedTutorials.size() > kAllTutorialsCount; }

 private:
  const TutorialDataConfig& Config() const;
};

}  // namespace game
