#pragma once
// The skeleton constructor's panel: the skeleton currency, the four upgrade buttons with their
// video offers, the quest pop-up with its progress and reward, the completion pop-up, the way
// back to the body, and a floating payout text over each tool.
#include <vector>

#include "game/ui/UIPanel.h"

namespace engine {
class Button;
class Image;
class Node;
class Text;
}  // namespace engine

namespace game {

class UIBoneAdded;
class UIUpgradeBoneButton;

class PanelSkeletonConstructor : public UIPanel {
 public:
  static constexpr float kQuestPopupSeconds = 0.25f;

  PanelSkeletonConstructor() : UIPanel(UIPanelType::PanelSkeletonConstructor) {}

  // Editor references.
  engine::Button* organBtn = nullptr;
  engine::Button* skeletonBtn = nullptr;
  engine::Button* muscleBtn = nullptr;
  engine::Node* content = nullptr;
  std::vector<UIUpgradeBoneButton*> upgradesBtns;
  engine::Text* currencyTxt = nullptr;
  engine::Node* blockerObj = nullptr;
  // The part of the blocker over the tool button: lifted while the lesson asks for the tool.
  engine::Node* toolBlockerObj = nullptr;
  std::vector<UIBoneAdded*> uIBoneAddeds;
  engine::Node* questPopup = nullptr;
  engine::Image* questProcessFill = nullptr;
  engine::Button* questBtn = nullptr;
  engine::Button* questRewardBtn = nullptr;
  engine::Button* questExitBtn = nullptr;
  engine::Text* questTargetTxt = nullptr;
  engine::Text* questRewardTxt = nullptr;
  engine::Node* allQuestDoneObj = nullptr;
  engine::Node* questNotifyObj = nullptr;
  engine::Text* boneCountTxt = nullptr;
  const char* qtDes1 = "Build ";
  const char* qtDes2 = " bones";
  engine::Node* completePopup = nullptr;
  engine::Button* claimCompleteBtn = nullptr;

  void UpdateUI();
  void ShowPopupComplete();
  void ShowContent(bool show) override;
  void UpdateCurrencyTxt();
  void UpdateBuildProcess();
  void ClaimComplete();
  void ShowQuestPopup();
  void InitQuestInfo();
  void HideQuestPopup();
  void ClaimQuestReward();
  void SwitchToOrganMode();
  void SwitchToMuscleMode();

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void UpdateQuestButtons();
  bool wired_ = false;
};

}  // namespace game
