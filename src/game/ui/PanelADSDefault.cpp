#include "game/ui/PanelADSDefault.h"

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "game/flow/GameManager.h"
#include "game/presentation/AudioManager.h"
#include "game/ui/ProgressBar.h"
#include "game/ui/Widgets.h"

namespace game {

void PanelADSDefault::Awake() {
  ui::OnClick(btnNoThanks, [this] { ClosePanel(); });
  ui::OnClick(btnWatchADS, [this] { WatchADS(); });
}

void PanelADSDefault::OnEnable() {
  if (!delayActive || btnWatchADS == nullptr) return;
  ui::SetInteractable(btnWatchADS, false);
  delay_.Kill();
  delay_ = world().DelayedCall(kDelayActiveSeconds, [this] { ui::SetInteractable(btnWatchADS, true); });
}

void PanelADSDefault::InitData(const BigNumber& number) {
  BigNumber shown = number;
  ui::SetText(txtDes, shown.ToString());
}

void PanelADSDefault::InitData(const std::string& text) { ui::SetText(txtDes, text); }

void PanelADSDefault::ClosePanel() {
  if (actionCallBackNoThanks) actionCallBackNoThanks();
  node().SetActive(false);
}

void PanelADSDefault::WatchADS() {
  if (GameManager* game = GameManager::Find(); game != nullptr && game->audioManager != nullptr)
    game->audioManager->PlaySoundEffect(SoundId::SFX_UIClick, 1.0f);
  if (actionCallBackWatchAds) actionCallBackWatchAds();
  node().SetActive(false);
}

glm::vec2 PanelADSDefault::GetPointSpawnCoin() const {
  return btnWatchADS != nullptr ? ui::CanvasPointOf(btnWatchADS->node()) : ui::CanvasPointOf(node());
}

void PanelADSDefault::ChangeProgressBar(float change) {
  if (progressBar != nullptr) progressBar->ChangeFill(change);
}

}  // namespace game
