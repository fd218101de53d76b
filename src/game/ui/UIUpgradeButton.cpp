#include "game/ui/UIUpgradeButton.h"

#include <algorithm>
#include <cctype>

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/circulation/BodyDataSave.h"
#include "game/flow/GameManager.h"
#include "game/foundation/EventManager.h"
#include "game/foundation/UpgradeDataConfig.h"
#include "game/presentation/AudioManager.h"
#include "game/save/ProfileManager.h"
#include "game/ui/AdsFacade.h"
#include "game/ui/UIManager.h"
#include "game/ui/Widgets.h"

namespace game {

namespace {
BodyDataSave& Save() { return ProfileManager::Instance().playerData.bodyDataSave; }
const UpgradeDataConfig& Upgrades() { return ProfileManager::Instance().dataConfig.upgradeDataConfig; }
}  // namespace

void UIUpgradeButton::Awake() {
  ui::OnClick(btnADS, [this] { ClickOnADS(); });
  EventManager::AddListener(EventName::TurnOffADSUpgradeOnOrgan, this, &UIUpgradeButton::TurnOffAdsObj);
  std::string title(EnumName(bodyUpgradeType));
  std::transform(title.begin(), title.end(), title.begin(), [](unsigned char c) { return std::toupper(c); });
  ui::SetText(txtTitle, title);
  levelMax = Upgrades().levelMax;
}

void UIUpgradeButton::Start() { UpdateUI(); }

void UIUpgradeButton::OnDestroy() {
  EventManager::RemoveListener(EventName::TurnOffADSUpgradeOnOrgan, this, &UIUpgradeButton::TurnOffAdsObj);
}

UpgradeButtonInputs UIUpgradeButton::ReadInputs() const {
  BodyDataSave& save = Save();
  const UpgradeDataConfig& tables = Upgrades();
  UpgradeButtonInputs in;
  in.type = bodyUpgradeType;
  in.levelMax = levelMax;
  in.ableAds = save.IsAbleADS();
  switch (bodyUpgradeType) {
    case BodyUpgradeType::Vein:
      in.level = save.levelVeinSave;
      in.price = tables.GetVeinPriceByLevel(in.level);
      in.canAddVein = save.IsAbleToAddVein();
      break;
    case BodyUpgradeType::Blood:
      in.level = save.levelBloodSave;
      in.price = tables.GetBloodPriceByLevel(in.level);
      break;
    case BodyUpgradeType::Profit:
      in.level = save.levelProfitSave;
      in.price = tables.GetIncomePriceByLevel(in.level);
      break;
    case BodyUpgradeType::Merge:
      in.level = save.levelMergeSave;
      in.price = tables.GetMergePriceByLevel(in.level);
      in.canMerge = save.IsAbleToMerge();
      in.veinNeedFix = save.IsOnVeinNeedFix();
      break;
  }
  in.enoughCoin = GameManager::Instance().IsEnoughCoin(in.price);
  return in;
}

void UIUpgradeButton::UpdateUI() {
  const UpgradeButtonView view = ComputeUpgradeButtonView(ReadInputs());
  level = view.level;
  if (view.maxMode) {
    OnMaxMode();
    return;
  }
  price = view.price;
  Apply(view);
}

void UIUpgradeButton::Apply(const UpgradeButtonView& view) {
  ui::SetInteractable(mainBtn, view.interactable);
  ui::SetActive(objAds, view.showAds);
  ui::SetActive(objMax, view.showMax);
  ShowOverlays(view.showAds, view.showMax);
  if (view.showAds) ui::SetText(txtLevelAdd, view.levelAddText);
  ui::SetText(levelTxt, view.levelText);
  SetSprites(view.interactable);
  if (price != 0.0f) priceBigNum = BigNumber(price);
  ui::SetText(priceTxt, view.priceText);
}

void UIUpgradeButton::OnMaxMode() {
  ui::SetText(levelTxt, "LEVEL " + std::to_string(levelMax));
  ui::SetInteractable(mainBtn, false);
  ui::SetActive(objMax, true);
  ui::SetActive(objAds, false);
  ShowOverlays(false, true);
  SetSprites(false);
}

void UIUpgradeButton::ShowOverlays(bool ads, bool max) {
  // The video offer takes the icon's place and the MAX badge the price strip's: one thing on
  // each spot of the card.
  if (iconImg != nullptr) iconImg->node().SetActive(!ads);
  if (imgWrapMoney != nullptr) imgWrapMoney->node().SetActive(!max);
}

namespace {
void SetTextColor(engine::Text* text, engine::Color color) {
  if (text != nullptr) text->color = color;
}
}  // namespace

void UIUpgradeButton::SetSprites(bool active) {
  // The four pictures of the button: bright when it can be pressed, greyed when not.
  ui::SetColor(imgMainWrap, active ? ui::color::Blood : ui::color::Disabled);
  ui::SetColor(imgWrapMoney, active ? ui::color::BloodDark : ui::color::Panel);
  ui::SetColor(imgBloodIcon, active ? ui::color::Gold : ui::color::TextDim);
  ui::SetColor(iconImg, active ? ui::color::Text : ui::color::TextDim);
  // The card is not tinted as a whole, so its words grey with it.
  for (engine::Text* text : {txtTitle, levelTxt}) SetTextColor(text, active ? ui::color::Text : ui::color::TextDim);
  SetTextColor(priceTxt, active ? ui::color::Gold : ui::color::TextDim);
}

void UIUpgradeButton::OnClick() {
  if (AudioManager* audio = GameManager::Instance().audioManager) audio->PlaySoundEffect(SoundId::SFX_UIClick, 1.0f);
  if (mainBtn == nullptr) return;
  engine::Node* target = &mainBtn->node();
  engine::TweenRunner& tweens = world().tweens();
  tweens.Scale(*target, 0.9f, 0.05f).OnComplete([&tweens, target] { tweens.Scale(*target, 1.0f, 0.05f); });
}

void UIUpgradeButton::ClickOnADS() {
  const std::string placement(VideoPlacementOf(bodyUpgradeType));
  if (ProfileManager::Instance().playerData.resourseSave.noAds) {
    WatchAdsReward();
  } else {
    UIManager::Instance().Ads().ShowRewardVideo(placement, [this] { WatchAdsReward(); }, nullptr);
  }
  DeActiveTutorial();
}

void UIUpgradeButton::WatchAdsReward() {
  if (actionCallBackADS) actionCallBackADS(true);
  Save().AddADSCount();
}

void UIUpgradeButton::TurnOffAdsObj() {
  ui::SetActive(objAds, false);
  if (iconImg != nullptr) iconImg->node().SetActive(true);
}

void UIUpgradeButton::DeActiveTutorial() { ui::SetActive(objTutorial, false); }

void UIUpgradeButton::ShowTutorialUpgradeBlood() {
  if (objTutorial != nullptr && ui::IsInteractable(mainBtn)) objTutorial->SetActive(true);
}

}  // namespace game
