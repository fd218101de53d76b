#include "game/ui/PanelVeinConnector.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/circulation/BodyDataSave.h"
#include "game/circulation/BodyManager.h"
#include "game/circulation/DrawLineManager.h"
#include "game/circulation/HeartPath.h"
#include "game/flow/GameManager.h"
#include "game/foundation/EventManager.h"
#include "game/foundation/UpgradeDataConfig.h"
#include "game/presentation/AudioManager.h"
#include "game/save/ProfileManager.h"
#include "game/skeleton/SkeletonConstructManager.h"
#include "game/tutorial/TutorialHint.h"
#include "game/tutorial/TutorialManager.h"
#include "game/ui/BloodEffect.h"
#include "game/ui/FlyingEffect.h"
#include "game/ui/PoolingEffect.h"
#include "game/ui/ProgressBar.h"
#include "game/ui/UIDryerButton.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIUpgradeButton.h"
#include "game/ui/UiPrefabs.h"
#include "game/ui/Widgets.h"

namespace game {

namespace {

BodyDataSave& Save() { return ProfileManager::Instance().playerData.bodyDataSave; }
const UpgradeDataConfig& Upgrades() { return ProfileManager::Instance().dataConfig.upgradeDataConfig; }

bool TutorialDone(TutorialType type) {
  GameManager& gm = GameManager::Instance();
  return gm.tutorialManager == nullptr || gm.tutorialManager->CheckTutorialFinished(type);
}

void PlayClick(SoundId id) {
  if (AudioManager* audio = GameManager::Instance().audioManager) audio->PlaySoundEffect(id, 1.0f);
}

}  // namespace

int PanelVeinConnector::ConvertLevelToBloodCount(int veinLevel) {
  switch (veinLevel) {
    case 3: return 5;
    case 2: return 3;
    default: return 1;
  }
}

void PanelVeinConnector::Awake() {
  ui::OnClick(skeletonBtn, [this] { SwitchToSkeletonMode(); });
  ui::OnClick(muscleBtn, [] { PlayClick(SoundId::SFX_UIClick); });
  ui::OnClick(btnMerge, [this] { OnMerge(false); });
  ui::OnClick(btnAddVein, [this] { AddVein(false); });
  ui::OnClick(btnBlood, [this] { LevelUpBloodCount(false); });
  ui::OnClick(btnProfit, [this] { AddProfit(false); });
  ui::OnClick(btnSetting, [] { UIManager::Instance().ShowPanelSetting(); });
  ui::OnClick(dryerBtn, [this] { ActiveDryerMode(); });
  ui::OnClick(claimCompleteBtn, [this] { ClaimComplete(); });

  UIPanel::Awake();

  EventManager::AddListener(EventName::BloodCoinChange, this, &PanelVeinConnector::BloodCoinChange);
  EventManager::AddListener(EventName::LevelUp, this, &PanelVeinConnector::LevelUp);
  EventManager::AddListener(EventName::ExpChange, this, &PanelVeinConnector::ChangeFill);
  EventManager::AddListener(EventName::AddVein, this, &PanelVeinConnector::UpdateMergeButton);
  EventManager::AddListener(EventName::LevelBloodCount, this, &PanelVeinConnector::ChangeBloodCountMax);
  EventManager::AddListener(EventName::AddBloodOnAdding, this, &PanelVeinConnector::AddBloodOnAdding);
  EventManager::AddListener(EventName::ConsumeBloodOnAdding, this, &PanelVeinConnector::ConsumeBloodCount);

  BloodCoinChange();
  LevelUp();
  ChangeFill();
  ChangeBloodCountMax();
  // The heart starts with a full stock; the heart's own updates take over from here.
  ChangeSpeedBar(1.0f);

  if (uiUpgradeMerge != nullptr) uiUpgradeMerge->SetActionCallBackADS([this](bool byAds) { OnMerge(byAds); });
  if (uiUpgradeVein != nullptr) uiUpgradeVein->SetActionCallBackADS([this](bool byAds) { AddVein(byAds); });
  if (uiUpgradeBlood != nullptr)
    uiUpgradeBlood->SetActionCallBackADS([this](bool byAds) { LevelUpBloodCount(byAds); });
  if (uiUpgradeProfit != nullptr) uiUpgradeProfit->SetActionCallBackADS([this](bool byAds) { AddProfit(byAds); });
  AttachOverlays();
  if (dryerBtn != nullptr) UIDryerButton::Attach(dryerBtn->node());
}

void PanelVeinConnector::AttachOverlays() {
  // Organs made after the HUD get theirs the next time it shows.
  if (engine::Node* layer = node().FindChild("BodyOverlay")) AttachBodyOverlays(world(), *layer);
}

void PanelVeinConnector::OnDestroy() {
  EventManager::RemoveListener(EventName::BloodCoinChange, this, &PanelVeinConnector::BloodCoinChange);
  EventManager::RemoveListener(EventName::LevelUp, this, &PanelVeinConnector::LevelUp);
  EventManager::RemoveListener(EventName::ExpChange, this, &PanelVeinConnector::ChangeFill);
  EventManager::RemoveListener(EventName::AddVein, this, &PanelVeinConnector::UpdateMergeButton);
  EventManager::RemoveListener(EventName::LevelBloodCount, this, &PanelVeinConnector::ChangeBloodCountMax);
  EventManager::RemoveListener(EventName::AddBloodOnAdding, this, &PanelVeinConnector::AddBloodOnAdding);
  EventManager::RemoveListener(EventName::ConsumeBloodOnAdding, this, &PanelVeinConnector::ConsumeBloodCount);
}

void PanelVeinConnector::OnEnable() {
  AttachOverlays();
  ShowPopupComplete();
  ShowSkeletonQuestBadge();
}

void PanelVeinConnector::Update() {
  const float dt = world().time().deltaTime;
  if (warningTimeLeft_ > 0.0f) {
    warningTimeLeft_ -= dt;
    if (warningTimeLeft_ <= 0.0f) {
      ui::SetActive(warningEffect, false);
      messages_.Remove(kWarningLine);
    }
  }
  messages_.Advance(dt);
  ShowMessageTurn();
}

void PanelVeinConnector::ShowMessageTurn() {
  const int showing = messages_.Showing();
  if (warningEffect != nullptr)
    for (const char* part : {"textBack", "text"}) ui::SetActive(warningEffect->FindChild(part), showing == kWarningLine);
  if (txtDryerNotice != nullptr) txtDryerNotice->node().SetActive(showing == kModeNotice);
}

// ---- displays ----

void PanelVeinConnector::BloodCoinChange() {
  ui::SetText(txtBloodCoin, Save().bloodCoin.ToString());
  UpdateUI();
  ShowSkeletonQuestBadge();
}

void PanelVeinConnector::ShowSkeletonQuestBadge() {
  // The badge follows the skeleton's quests once the skeleton mode exists.
  GameManager* game = GameManager::Find();
  SkeletonConstructManager* skeleton = game != nullptr ? game->skeletonConstructManager : nullptr;
  ui::SetActive(skeletonQuestNotify, skeleton != nullptr && skeleton->IsAbleToClaimQuest());
}

void PanelVeinConnector::LevelUp() {
  ui::SetText(txtLevel, "LV." + std::to_string(Save().currentLevel));
  ui::SetFill(imgLevelFill, 0.0f);
}

void PanelVeinConnector::ChangeFill() {
  const BodyDataSave& save = Save();
  const float fill = save.currentMaxExp > 0
                         ? static_cast<float>(save.currentExp) / static_cast<float>(save.currentMaxExp)
                         : 0.0f;
  ui::SetFill(imgLevelFill, fill);
}

void PanelVeinConnector::ChangeBloodCountMax() { bloodCountMax = Save().bloodCount; }

void PanelVeinConnector::UpdateMergeButton() {
  if (uiUpgradeMerge != nullptr) uiUpgradeMerge->UpdateUI();
}

void PanelVeinConnector::UpdateUI() {
  for (UIUpgradeButton* button : {uiUpgradeMerge, uiUpgradeVein, uiUpgradeBlood, uiUpgradeProfit})
    if (button != nullptr) button->UpdateUI();
}

void PanelVeinConnector::CallOnLoadMode() {
  // Every display follows the record as it is now: after the ending the next chapter has reset
  // the level, experience and coin without the events that move them one step at a time.
  BloodCoinChange();
  LevelUp();
  ChangeFill();
  bloodCountMax = Save().bloodCount;
  bloodOnAdding = Save().bloodCount;
}

void PanelVeinConnector::ChangeSpeedBar(float change) {
  if (progressBar != nullptr) progressBar->ChangeFill(change);
  bloodOnAdding = std::trunc(bloodCountMax * change);
  ui::SetText(txtBloodCountOnAdding, std::to_string(static_cast<long long>(bloodOnAdding)) + "/" +
                                         std::to_string(static_cast<long long>(std::trunc(bloodCountMax))));
}

void PanelVeinConnector::AddBloodOnAdding(int veinLevel) {
  bloodOnAdding = std::clamp(bloodOnAdding + static_cast<float>(ConvertLevelToBloodCount(veinLevel)), 0.0f,
                             bloodCountMax);
}

void PanelVeinConnector::ConsumeBloodCount(int veinLevel) {
  bloodOnAdding = std::clamp(bloodOnAdding - static_cast<float>(ConvertLevelToBloodCount(veinLevel)), 0.0f,
                             bloodCountMax);
}

void PanelVeinConnector::ShowPanelWarning() {
  warningTimeLeft_ = kWarningSeconds;
  ui::SetActive(warningEffect, true);
  messages_.Post(kWarningLine, kWarningSeconds);
  ShowMessageTurn();
  if (uiUpgradeBlood != nullptr) uiUpgradeBlood->ShowTutorialUpgradeBlood();
}

void PanelVeinConnector::ShowPopupComplete() {
  if (completePopup == nullptr) return;
  completePopup->SetActive(GameManager::Instance().CheckAbleToClaimBodyComplete());
  // Above whatever the HUD gained since it was built (the boosts' buttons, hints).
  if (completePopup->ActiveSelf()) completePopup->SetAsLastSibling();
}

void PanelVeinConnector::ClaimComplete() {
  PlayClick(SoundId::SFX_CollectOrgans);
  GameManager::Instance().ClaimBodyComplete();
  ui::SetActive(completePopup, false);
}

// ---- purchases ----

void PanelVeinConnector::PressFeedback(engine::Button* button) {
  UIUpgradeButton* upgrade = nullptr;
  if (button == btnMerge) upgrade = uiUpgradeMerge;
  if (button == btnAddVein) upgrade = uiUpgradeVein;
  if (button == btnBlood) upgrade = uiUpgradeBlood;
  if (button == btnProfit) upgrade = uiUpgradeProfit;
  if (upgrade != nullptr) upgrade->OnClick();
}

void PanelVeinConnector::OnMerge(bool byAds) {
  PlayClick(SoundId::SFX_MergeVein);
  level = Save().levelMergeSave;
  price = Upgrades().GetMergePriceByLevel(level);
  GameManager& gm = GameManager::Instance();
  if (!byAds) gm.ConsumeBloodCoin(price);
  PressFeedback(btnMerge);
  gm.OnMerge();
  UpdateMergeButton();
  BloodCoinChange();
}

void PanelVeinConnector::LevelUpBloodCount(bool byAds) {
  level = Save().levelBloodSave;
  // The tutorial's blood purchase is free.
  price = TutorialDone(TutorialType::PurchaseBlood) ? Upgrades().GetBloodPriceByLevel(level) : 0.0f;
  GameManager& gm = GameManager::Instance();
  if (!byAds) gm.ConsumeBloodCoin(price);
  PressFeedback(btnBlood);
  if (uiUpgradeBlood != nullptr) uiUpgradeBlood->DeActiveTutorial();
  gm.LevelUpBloodCount();
  if (byAds) gm.LevelUpBloodCount();
  BloodCoinChange();
}

void PanelVeinConnector::AddProfit(bool byAds) {
  level = Save().levelProfitSave;
  price = Upgrades().GetIncomePriceByLevel(level);
  GameManager& gm = GameManager::Instance();
  if (byAds) {
    PressFeedback(btnProfit);
    gm.LevelUpProfit();
  } else {
    gm.ConsumeBloodCoin(price);
    PressFeedback(btnProfit);
  }
  gm.LevelUpProfit();
  BloodCoinChange();
}

void PanelVeinConnector::AddVein(bool byAds) {
  if (!TutorialDone(TutorialType::PurchaseBlood)) return;
  GameManager& gm = GameManager::Instance();
  BodyDataSave& save = Save();
  const auto veinPrice = [&] {
    return TutorialDone(TutorialType::PurchaseVein) ? Upgrades().GetVeinPriceByLevel(save.levelVeinSave) : 0.0f;
  };

  if (ProfileManager::Instance().IsShowCheat()) {
    // Cheat builds place the vein without drawing it.
    const BodyPathType path = save.GetBodyPathTypeCanAddVein();
    PressFeedback(btnAddVein);
    if (path == BodyPathType::None) return;
    level = save.levelVeinSave;
    price = veinPrice();
    if (!byAds) gm.ConsumeBloodCoin(price);
    gm.LevelUpVein();
    save.AddVens(path);
    if (gm.bodyManager != nullptr && gm.bodyManager->heartPath != nullptr) gm.bodyManager->heartPath->AddVeins(path, 1);
    return;
  }

  HeartPath* heart = gm.bodyManager != nullptr ? gm.bodyManager->heartPath : nullptr;
  if (gm.bodyManager != nullptr) gm.bodyManager->ShowVeinHoleAble();
  if (heart != nullptr) {
    heart->StopHeart();
    heart->CallAnimationOutlineOn();
  }
  if (gm.drawLineManager != nullptr) gm.drawLineManager->AbleDrawLine();
  save.OnAddVeinMode();
  level = save.levelVeinSave;
  price = veinPrice();
  if (!byAds) gm.ConsumeBloodCoin(price);
  PressFeedback(btnAddVein);
  gm.LevelUpVein();
  BloodCoinChange();
  ui::SetActive(objBlock, true);
  ui::SetActive(objHand, !TutorialDone(TutorialType::DryOrgan));
}

void PanelVeinConnector::DeactiveBlockButton() {
  ui::SetActive(objBlock, false);
  ui::SetActive(objHand, false);
  if (uiUpgradeVein != nullptr) uiUpgradeVein->UpdateUI();
}

void PanelVeinConnector::OnVeinNeedFix() { UpdateMergeButton(); }

// ---- mode buttons ----

void PanelVeinConnector::SwitchToSkeletonMode() {
  PlayClick(SoundId::SFX_UIClick);
  if (!world().HasPrefab(std::string(ResourcePathOf(UIPanelType::PanelSkeletonConstructor)))) {
    ShowModeNotice("The skeleton lab opens soon");
    return;
  }
  GameManager::Instance().SwitchMode(PlayMode::SkeletonConstructor);
}

void PanelVeinConnector::ActiveDryerMode() {
  PlayClick(SoundId::SFX_UIClick);
  // A build without the dryer's panel keeps the organs in its queue; say so instead of leaving
  // the player on an empty screen.
  if (!world().HasPrefab(std::string(ResourcePathOf(UIPanelType::PanelOrganDryer)))) {
    ShowModeNotice("The organ dryer opens soon");
    return;
  }
  GameManager::Instance().SwitchMode(PlayMode::OrganDryer);
}

void PanelVeinConnector::ShowModeNotice(const std::string& text) {
  ui::SetText(txtDryerNotice, text);
  messages_.Post(kModeNotice, kModeNoticeSeconds);
  ShowMessageTurn();
}

std::optional<engine::Rect> PanelVeinConnector::SideColumnRect() const {
  if (dryerBtn == nullptr || dryerBtn->node().parent() == nullptr) return std::nullopt;
  auto* rect = dryerBtn->node().parent()->GetComponent<engine::RectTransform>();
  if (rect == nullptr || !node().ActiveInHierarchy()) return std::nullopt;
  return rect->ScreenRect();
}

// ---- effects ----

void PanelVeinConnector::AddClickEffect(glm::vec2 canvasPoint) {
  if (poolingEffect == nullptr) return;
  clickEffectTrs = poolingEffect->GetClickEffect();
  if (clickEffectTrs == nullptr) return;
  ui::MoveToCanvasPoint(*clickEffectTrs, canvasPoint);
  clickEffectTrs->SetActive(true);
}

void PanelVeinConnector::AddBloodEffect(float amount, glm::vec3 worldPoint) {
  if (poolingEffect == nullptr) return;
  const std::optional<glm::vec2> clear = KeepBloodTextClear(ui::WorldToCanvas(world(), worldPoint));
  // No room clear of the overlays, or through words to read: the blood is paid, unseen.
  if (!clear || CrossesWordsToRead(*clear)) return;
  const glm::vec2 point = *clear;
  // A text that has just appeared there takes the blood in, so many veins never pile up texts;
  // so does any text still where the new one would be drawn (fast beats outpace the merging).
  for (engine::Node* instance : poolingEffect->bloodEffects.instances)
    if (auto* shown = instance->GetComponent<BloodEffect>(); shown != nullptr && shown->TryMerge(amount, point)) return;
  for (engine::Node* instance : poolingEffect->bloodEffects.instances)
    if (auto* shown = instance->GetComponent<BloodEffect>();
        shown != nullptr && shown->TakeInOver(amount, point, {kBloodTextHalfW, kBloodTextHalfH}))
      return;
  if (BloodEffect* effect = poolingEffect->GetBloodEffect()) effect->AddBlood(amount, point);
}

// A blood text's path as it rises from `point`: its width, from its top at the end of the rise
// to its bottom at the start.
engine::Rect PanelVeinConnector::BloodTextPath(glm::vec2 point) {
  return {point.x - kBloodTextHalfW, point.y - kBloodTextRise - kBloodTextHalfH, 2 * kBloodTextHalfW,
          kBloodTextRise + 2 * kBloodTextHalfH};
}

// A lesson's caption and hand, and the message line's warning or notice, are what the player
// reads now: a text rising through them is left out (the blood is paid all the same).
bool PanelVeinConnector::CrossesWordsToRead(glm::vec2 point) const {
  const engine::Rect path = BloodTextPath(point);
  std::vector<engine::Node*> words;
  for (TutorialHint* hint : world().FindAll<TutorialHint>()) {
    if (hint->parts == nullptr || !hint->parts->ActiveInHierarchy()) continue;
    words.push_back(hint->caption != nullptr ? &hint->caption->node() : nullptr);
    words.push_back(hint->hand);
  }
  words.push_back(warningEffect != nullptr ? warningEffect->FindChild("text") : nullptr);
  words.push_back(txtDryerNotice != nullptr ? &txtDryerNotice->node() : nullptr);
  for (engine::Node* part : words) {
    if (part == nullptr || !part->ActiveInHierarchy()) continue;
    auto* rect = part->GetComponent<engine::RectTransform>();
    if (rect == nullptr) continue;
    const engine::Rect r = rect->ScreenRect().Intersect(path);
    if (r.width > 0 && r.height > 0) return true;
  }
  return false;
}

std::optional<glm::vec2> PanelVeinConnector::KeepBloodTextClear(glm::vec2 point) const {
  // What floats over the body: each organ's lock, buttons and count, and the repair buttons
  // that follow a broken path's markers.
  std::vector<engine::Rect> parts;
  const auto add = [&parts](engine::Node& part) {
    if (!part.ActiveInHierarchy() || part.GetComponent<ProgressBar>() != nullptr) return;
    if (auto* rect = part.GetComponent<engine::RectTransform>()) parts.push_back(rect->ScreenRect());
  };
  if (engine::Node* layer = node().FindChild("BodyOverlay"))
    for (engine::Node* overlay : layer->Children())
      for (engine::Node* part : overlay->Children()) add(*part);
  if (const UIManager* ui = UIManager::Find())
    if (auto it = ui->listPanel.find(UIPanelType::PanelVeinNeedFix); it != ui->listPanel.end() && it->second != nullptr)
      for (engine::Node* slot : it->second->Children())
        if (engine::Node* button = slot->FindChild("btnActiveVein")) add(*button);
  if (parts.empty()) return point;
  // Blood reaching an organ whose lock, buttons or count float just above it would rise into
  // them: it starts under them instead and ends just below. Moved down, it may meet another
  // organ's parts; with no clear place after a few moves there is no text.
  for (int pass = 0; pass < 4; ++pass) {
    bool moved = false;
    for (const engine::Rect& r : parts) {
      const engine::Rect p = BloodTextPath(point);
      if (r.Intersect(p).width > 0 && r.Intersect(p).height > 0) {
        point.y = r.y + r.height + kBloodTextRise + kBloodTextHalfH + 4.0f;
        moved = true;
      }
    }
    if (!moved) return point;
  }
  return std::nullopt;
}

engine::Node* PanelVeinConnector::AddMergeEffect() {
  return poolingEffect != nullptr ? poolingEffect->GetEffectMerge() : nullptr;
}

void PanelVeinConnector::SpawnCoinEffect(glm::vec2 canvasPoint) {
  if (poolingEffect == nullptr || pointCoinGo == nullptr) return;
  engine::Node* coins = poolingEffect->GetEffectCoin();
  if (coins == nullptr) return;
  FlyingEffect* fly = coins->GetComponent<FlyingEffect>();
  if (fly == nullptr) return;
  engine::Node* counter = animCoin;
  fly->Play(canvasPoint, ui::CanvasPointOf(*pointCoinGo), nullptr, [this, counter] {
    if (counter != nullptr) ui::Punch(world(), *counter);
  });
}

void PanelVeinConnector::AddOrganDry(engine::Node* pointSpawn, const Sprite* imgIcon) {
  if (poolingEffect == nullptr || pointSpawn == nullptr || dryerBtn == nullptr) return;
  organEffect = poolingEffect->GetOrganMove();
  if (organEffect == nullptr) return;
  organEffect->SetActive(false);
  FlyingEffect* fly = organEffect->GetComponent<FlyingEffect>();
  if (fly == nullptr) return;
  const glm::vec2 from = ui::WorldToCanvas(world(), pointSpawn->Position());
  const glm::vec2 to = ui::CanvasPointOf(dryerBtn->node());
  engine::Node* effect = organEffect;
  world().DelayedCall(0.1f, [effect, fly, from, to, imgIcon] {
    effect->SetActive(true);
    fly->Play(from, to, imgIcon, nullptr);
  }).SetLink(*effect);
  world().DelayedCall(1.0f, [effect] { effect->SetActive(false); }).SetLink(*effect);
}

}  // namespace game
