#include "game/ui/PanelADS.h"

#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "game/boosts/WatchADSManager.h"
#include "game/boosts/WatchVideoRewardType.h"
#include "game/circulation/BodyDataSave.h"
#include "game/foundation/EventManager.h"
#include "game/save/ProfileManager.h"
#include "game/ui/FillTimeADSBuff.h"
#include "game/ui/PanelADSDefault.h"
#include "game/ui/Widgets.h"

namespace game {
namespace {

BodyDataSave& Save() { return ProfileManager::Instance().playerData.bodyDataSave; }

}  // namespace

void PanelADS::Awake() {
  EventManager::AddListener(EventName::TurnOffAllADS, this, &PanelADS::TurnOffAll);
  EventManager::AddListener(EventName::LevelUp, this, &PanelADS::OnLevelUp);
}

void PanelADS::OnDestroy() {
  EventManager::RemoveListener(EventName::TurnOffAllADS, this, &PanelADS::TurnOffAll);
  EventManager::RemoveListener(EventName::LevelUp, this, &PanelADS::OnLevelUp);
}

void PanelADS::Start() {
  ui::SetInteractable(btnDoubleIncome, Save().currentLevel > 2 && !(Save().GetTimeDoubleIncomeRemain() > 0));
}

void PanelADS::OnLevelUp() {
  if (timeDoubleRemain <= 0) ui::SetInteractable(btnDoubleIncome, Save().currentLevel > 2);
}

void PanelADS::InitData() {
  const std::array<Action*, 6> watch = {&actionCallBackAutoClickWatchAds,   &actionCallBackDoubleIncomeWatchAds,
                                        &actionCallBackExtraIncomeWatchAds,  &actionCallBackCapsuleIncomeWatchAds,
                                        &actionCallBackDopingWatchAds,       &actionCallBackNoVirusWatchAds};
  const std::array<Action*, 6> decline = {&actionCallBackNoThanksAutoClick, &actionCallBackNoThanksDouble,
                                          &actionCallBackNoThanksExtra,     &actionCallBackNoThanksIncome,
                                          &actionCallBackNoThanksDoping,    &actionCallBackNoThanksNoVirus};
  for (size_t i = 0; i < panelADSDefaults.size(); ++i) {
    if (panelADSDefaults[i] == nullptr) continue;
    panelADSDefaults[i]->SetActionCallBackWatchAds(*watch[i]);
    panelADSDefaults[i]->SetActionCallBackNoThanks(*decline[i]);
  }
  ui::OnClick(buttonADS[0], [this] { ShowPanelAutoClickByButton(); });
  ui::OnClick(btnDoubleIncome, [this] { ShowPanelDoublekByButton(); });
  ui::OnClick(buttonADS[1], [this] { ShowPanelExtraByButton(); });
  ui::OnClick(buttonADS[2], [this] { ShowADSNoVirus(); });
}

void PanelADS::ShowPanel(int i) {
  if (i < 0 || i >= static_cast<int>(panelADSDefaults.size()) || panelADSDefaults[i] == nullptr) return;
  panelADSDefaults[i]->node().SetActive(true);
  currentPanelShow = panelADSDefaults[i];
}

void PanelADS::ClosePanel(int i) {
  if (i < 0 || i >= static_cast<int>(panelADSDefaults.size()) || panelADSDefaults[i] == nullptr) return;
  panelADSDefaults[i]->node().SetActive(false);
}

void PanelADS::ShowPanelCapsule() {
  coinReturnReward = CurrentWatchReward();
  if (panelADSDefaults[3] != nullptr) panelADSDefaults[3]->InitData(coinReturnReward);
  ShowPanel(3);
}

void PanelADS::ShowButton(int i) {
  if (i >= 0 && i < static_cast<int>(buttonADS.size()) && buttonADS[i] != nullptr) buttonADS[i]->node().SetActive(true);
}

void PanelADS::TurnOffButton() {
  for (engine::Button* b : buttonADS) ui::SetActive(b != nullptr ? &b->node() : nullptr, false);
}

void PanelADS::TurnOffButton(int buttonIndex) {
  int button = -1;
  if (buttonIndex == 0) button = 0;
  else if (buttonIndex == 2) button = 1;
  else if (buttonIndex == 4) button = 2;
  if (button >= 0 && buttonADS[button] != nullptr) buttonADS[button]->node().SetActive(false);
}

bool PanelADS::CheckAllButtonTurnOff() const {
  for (engine::Button* b : buttonADS)
    if (b != nullptr && b->node().ActiveSelf()) return false;
  return true;
}

void PanelADS::StartGauge(int index, float timeMax, int type) {
  FillTimeADSBuff* gauge = fillTimeADSBuffs[index];
  if (gauge == nullptr) return;
  gauge->SetTimeMax(timeMax);
  gauge->StartChangeFill(static_cast<WatchVideoRewardType>(type));
}

void PanelADS::AutoClickSucess(float timeMax) { StartGauge(0, timeMax, static_cast<int>(WatchVideoRewardType::AutoClick)); }
void PanelADS::DoubleIncomeSucess(float timeMax) { StartGauge(1, timeMax, static_cast<int>(WatchVideoRewardType::DoubleIncome)); }
void PanelADS::ExtraIncomeSuccess(float timeMax) { StartGauge(2, timeMax, static_cast<int>(WatchVideoRewardType::ExtraIncome)); }
void PanelADS::DopingSucess(float timeMax) { StartGauge(3, timeMax, static_cast<int>(WatchVideoRewardType::Doping)); }
void PanelADS::NOVirusgSucess(float timeMax) { StartGauge(4, timeMax, static_cast<int>(WatchVideoRewardType::NoVirus)); }

void PanelADS::TurnOffAll() {
  TurnOffButton();
  for (PanelADSDefault* offer : panelADSDefaults)
    if (offer != nullptr && offer->node().ActiveSelf()) offer->node().SetActive(false);
}

void PanelADS::ChangeTimeDoubleRemain(float time) {
  ui::SetActive(objTextTime, time > 1);
  timeDoubleRemain = time;
  ui::SetText(txtTimeDoubleIncomeRemain, std::to_string(static_cast<int>(time)) + "s");
}

void PanelADS::SetInteractDoubleIncome(bool active) {
  ui::SetInteractable(btnDoubleIncome, active && Save().currentLevel > 2);
}

void PanelADS::ChangeProgressOnButton(float change, int slot) {
  if (slot == 1 && panelADSDefaults[4] != nullptr) panelADSDefaults[4]->ChangeProgressBar(change);
}

void PanelADS::ShowPanelAutoClickByButton() {
  TurnOffButton(0);
  if (actionCallBackAutoClickWatchAds) actionCallBackAutoClickWatchAds();
}

void PanelADS::ShowPanelDoublekByButton() {
  ShowPanel(1);
  if (actionShowPanelDoubleIncome) actionShowPanelDoubleIncome();
}

void PanelADS::ShowPanelExtraByButton() {
  TurnOffButton(2);
  if (actionCallBackExtraIncomeWatchAds) actionCallBackExtraIncomeWatchAds();
}

void PanelADS::ShowADSNoVirus() {
  TurnOffButton(4);
  if (actionCallBackNoVirusWatchAds) actionCallBackNoVirusWatchAds();
}

}  // namespace game
