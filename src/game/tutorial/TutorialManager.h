#pragma once
// The tutorial in play: which tutorial is in progress and at which step, whether a step's hint
// may show (its condition: enough blood coin or a player level), and completing a step when its
// placement is pressed. The rest of the game asks one question only: is a tutorial finished.
#include "engine/core/Component.h"
#include "game/tutorial/TutorialType.h"

namespace game {

struct TutorialInfo;
class TutorialSave;

class TutorialManager : public engine::Component {
 public:
  static constexpr const char* kPrefab = "Prefabs/Manager/TutorialManager";

  TutorialType onGoingTutorial = TutorialType::None;
  int currentStep = 0;
  const TutorialInfo* onGoingTutorialInfo = nullptr;

  // `type` is among the finished tutorials.
  virtual bool CheckTutorialFinished(TutorialType type) const;
  // `type` is finished, or it is the saved tutorial in progress and `step` is behind its step.
  bool CheckTutorialStepDone(TutorialType type, int step) const;
  // The step is the current one of the tutorial in progress, and its condition holds.
  bool CheckMeetRequire(TutorialType type, int stepIndex) const;
  // Completes the step when it is the current one; returns whether it was.
  bool ExecuteTutorial(TutorialType type, int stepIndex);
  const TutorialInfo* GetTutorialInfo(TutorialType type) const;
  // Every placement re-evaluates (the bus event "UpdateTutorial").
  void HasUpdateStatus();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void ReadSave();
  static TutorialSave& Save();
};

}  // namespace game
