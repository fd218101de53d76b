#pragma once
// The tutorial's progress: the tutorials finished (in the order they were), the one in progress
// and the index of its next step.
#include <vector>

#include "game/save/RecordLimits.h"
#include "game/save/SaveBase.h"
#include "game/tutorial/TutorialType.h"

namespace game {

struct TutorialDataConfig;

class TutorialSave : public SaveBase {
 public:
  static constexpr const char* kKey = "TutorialSave";
  // More finished entries than this means every tutorial is done (the auto-play bot asks).
  static constexpr size_t kAllTutorialsCount = 6;
  // Without the tutorial asset, the bound of currentStep.
  static constexpr int kMaxSteps = 1000;

  std::vector<TutorialType> finishedTutorials;
  TutorialType onGoingTutorial = TutorialType::None;
  int currentStep = 0;

  template <class V>
  void Visit(V& v) {
    SaveBase::Visit(v);
    using record::Fix;
    using record::Range;
    // A finished entry of no known tutorial leaves the list; the ongoing one may be None (the
    // sequence is over); a step lies within the longest tutorial.
    v.Field("finishedTutorials", finishedTutorials,
            record::Each{Range{TutorialType::PurchaseBlood, TutorialType::DryOrgan2, Fix::Drop}});
    v.Field("onGoingTutorial", onGoingTutorial, Range{TutorialType::None, TutorialType::DryOrgan2});
    v.Field("currentStep", currentStep, Range{0, kMaxSteps, Fix::Nearest, &limits::TutorialStepsMax});
  }

  // The sequence FinishTutorial moves along; the profile's configuration when left unset.
  const TutorialDataConfig* config = nullptr;

  void LoadData() override;
  record::Assets RuleAssets() const override;
  // A tutorial is finished once: a repeated entry of a stored record leaves the list.
  void CheckStored(record::LoadReport& report);
  bool CheckTutorialFinished(TutorialType type) const;
  bool CheckTutorialStepDone(TutorialType type, int step) const;
  void FinishTutorial(TutorialType type);
  void ExecuteTutorialStep();
  bool IsDoneAllTutorial() const { return finishedTutorials.size() > kAllTutorialsCount; }

 private:
  const TutorialDataConfig& Config() const;
};

}  // namespace game
