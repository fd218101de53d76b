#pragma once
// The HUD's boost sub-panel: the six offer pop-ups, the three side buttons that stay a while
// after an offer was declined, the double-income button with its time left, and the five gauges
// of the running boosts. It decides nothing: the boost manager tells it what to show and gives it
// the handlers the player's presses run.
#include <array>
#include <functional>

#include "engine/core/Component.h"
#include "game/foundation/BigNumber.h"

namespace engine {
class Button;
class Node;
class Text;
}  // namespace engine

namespace game {

class PanelADSDefault;
class FillTimeADSBuff;

class PanelADS : public engine::Component {
 public:
  using Action = std::function<void()>;

  // Offers: 0 auto click, 1 double income, 2 extra income, 3 income capsule, 4 doping, 5 no virus.
  std::array<PanelADSDefault*, 6> panelADSDefaults{};
  PanelADSDefault* currentPanelShow = nullptr;
  // Side buttons: 0 auto click, 1 extra income, 2 no virus.
  std::array<engine::Button*, 3> buttonADS{};
  engine::Button* btnDoubleIncome = nullptr;
  // Gauges: 0 auto click, 1 double income, 2 extra income, 3 doping, 4 no virus.
  std::array<FillTimeADSBuff*, 5> fillTimeADSBuffs{};
  engine::Text* txtTimeDoubleIncomeRemain = nullptr;
  engine::Node* objTextTime = nullptr;

  Action actionCallBackAutoClickWatchAds, actionCallBackDoubleIncomeWatchAds, actionCallBackExtraIncomeWatchAds,
      actionCallBackCapsuleIncomeWatchAds, actionCallBackDopingWatchAds, actionCallBackNoVirusWatchAds;
  Action actionCallBackNoThanksAutoClick, actionCallBackNoThanksDouble, actionCallBackNoThanksExtra,
      actionCallBackNoThanksIncome, actionCallBackNoThanksDoping, actionCallBackNoThanksNoVirus;
  Action actionShowPanelDoubleIncome;

  BigNumber coinReturnReward{0};
  float timeDoubleRemain = 0.0f;

  void InitData();
  void ShowPanel(int i);
  void ClosePanel(int i);
  void ShowPanelAutoClick() { ShowPanel(0); }
  void ClosePanelAutoClick() { ClosePanel(0); }
  void ShowPanelDoubleIncome() { ShowPanel(1); }
  void ClosePanelDoubleIncome() { ClosePanel(1); }
  void ShowPanelExtra() { ShowPanel(2); }
  void ClosePanelExtra() { ClosePanel(2); }
  void ShowPanelCapsule();
  void ClosePanelCapsule() { ClosePanel(3); }
  void ShowPanelDoping() { ShowPanel(4); }
  void ClosePanelDoping() { ClosePanel(4); }
  void ShowPanelNoVirus() { ShowPanel(5); }
  void ClosePanelNoVirus() { ClosePanel(5); }

  void ShowButton(int i);
  void TurnOffButton();
  // `buttonIndex` is a countdown slot: 0 → button 0, 2 → button 1, 4 → button 2.
  void TurnOffButton(int buttonIndex);
  bool CheckAllButtonTurnOff() const;

  void AutoClickSucess(float timeMax);
  void DoubleIncomeSucess(float timeMax);
  void ExtraIncomeSuccess(float timeMax);
  void DopingSucess(float timeMax);
  void NOVirusgSucess(float timeMax);

  void TurnOffAll();
  void ChangeTimeDoubleRemain(float time);
  void SetInteractDoubleIncome(bool active);
  void ChangeProgressOnButton(float change, int slot);

  // The side buttons' and the double-income button's own actions.
  void ShowPanelAutoClickByButton();
  void ShowPanelDoublekByButton();
  void ShowPanelExtraByButton();
  void ShowADSNoVirus();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void OnLevelUp();
  void StartGauge(int index, float timeMax, int type);
};

}  // namespace game
