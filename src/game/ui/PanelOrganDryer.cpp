#include "game/ui/PanelOrganDryer.h"

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "game/circulation/BodyDataSave.h"
#include "game/dryer/OrganDryManager.h"
#include "game/dryer/OrganDryerSave.h"
#include "game/flow/GameManager.h"
#include "game/foundation/EventManager.h"
#include "game/presentation/AudioManager.h"
#include "game/save/ProfileManager.h"
#include "game/ui/UIDryerPruchase.h"
#include "game/ui/UIManager.h"
#include "game/ui/Widgets.h"

namespace game {

void PanelOrganDryer::Awake() {
  UIPanel::Awake();
  for (UIDryerPruchase* widget : uIDryerPruchases)
    if (widget != nullptr) widget->panel = this;
}

void PanelOrganDryer::Start() {
  ui::OnClick(closeBtn, [this] { CloseMode(); });
  EventManager::AddListener(EventName::BloodCoinChange, this, &PanelOrganDryer::UpdateUI);
}

void PanelOrganDryer::OnDestroy() { EventManager::RemoveListener(EventName::BloodCoinChange, this, &PanelOrganDryer::UpdateUI); }

void PanelOrganDryer::OnEnable() {
  UpdateUI();
  CheckBlocker();
}

void PanelOrganDryer::UpdateUI() {
  ui::SetText(moneyTxt, ProfileManager::Instance().playerData.bodyDataSave.bloodCoin.ToString());
  // The prices turn affordable or not with the coin.
  if (node().ActiveInHierarchy()) ReloadPurchase();
}

void PanelOrganDryer::CheckBlocker() {
  // The way back stays closed while the first drying lesson runs, but only while the dryer has a
  // piece to teach it with: a player who came in with nothing queued is never shut in.
  const bool lesson = OrganDryManager::InDryTutorial() && OrganDryManager::Save().GetPieceRemaining() > 0;
  ui::SetActive(blockerOBj, lesson);
}

void PanelOrganDryer::CloseMode() {
  GameManager& game = GameManager::Instance();
  if (game.audioManager != nullptr) game.audioManager->PlaySoundEffect(SoundId::SFX_UIClick, 1.0f);
  UIManager::Instance().ClosePanelOrganDryer();
  game.SwitchMode(PlayMode::VeinConnector);
}

engine::Node* PanelOrganDryer::GetReturnOrganPos() const { return closeBtn != nullptr ? &closeBtn->node() : nullptr; }

void PanelOrganDryer::ReloadPurchase() {
  for (UIDryerPruchase* widget : uIDryerPruchases)
    if (widget != nullptr) widget->ReloadUI();
}

}  // namespace game
