#pragma once
// The status widget of one heater: the drying progress while it heats, the mark of a dried
// piece waiting, the hint to collect it during the first lesson, and the collected organ's icon
// flying to the panel's way back.
#include "game/circulation/BodyPathType.h"
#include "game/ui/UIFloating.h"

namespace engine {
class Image;
class Node;
}  // namespace engine

namespace game {

class OrganDryer;
class PanelOrganDryer;

class UIDryerStatus : public UIFloating {
 public:
  static constexpr float kFlySeconds = 1.0f;
  static constexpr float kShrinkSeconds = 0.25f;

  OrganDryer* organDryer = nullptr;
  PanelOrganDryer* panelOrganDryer = nullptr;
  engine::Node* doneObj = nullptr;
  engine::Node* loadingObj = nullptr;
  engine::Image* loadingFill = nullptr;
  engine::Node* organShowingObj = nullptr;
  engine::Node* organShowingImg = nullptr;
  engine::Node* organShowingTrs = nullptr;  // the icon's resting place
  engine::Node* tutorialCollect = nullptr;  // optional

  void Setup(OrganDryer* dryer);
  void SetActiveUI(bool show);
  void CallDoneDry();
  void OnCollectOrgan(BodyPathType bodyPathType);

 protected:
  void Update() override;
};

}  // namespace game
