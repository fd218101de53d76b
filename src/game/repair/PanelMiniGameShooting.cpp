/*
 * Turns laser energy events into a gauge fill and an empty warning, and shows the hint again after
 * a spell without touch. The listener is added in Awake and removed in OnDestroy, so energy
 * changes are followed for the panel's whole life. The enemy count and the win card are set by
 * direct calls instead.
 */
#include "game/repair/PanelMiniGameShooting.h"

#include <string>

#include "engine/core/Input.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "game/foundation/EventManager.h"
#include "game/repair/MiniGamePrefabs.h"
#include "game/ui/ProgressBar.h"
#include "game/ui/Widgets.h"

namespace game {

void PanelMiniGameShooting::Awake() {
  EventManager::AddListener(EventName::LaserEnergyChange, this, &PanelMiniGameShooting::OnEnergy);
  EnergyChange(1.0f);
  noneTouch = true;
  UIPanel::Awake();
}

void PanelMiniGameShooting::OnDestroy() {
  EventManager::RemoveListener(EventName::LaserEnergyChange, this, &PanelMiniGameShooting::OnEnergy);
}

void PanelMiniGameShooting::OnEnable() { ui::SetActive(objWin, false); }

void PanelMiniGameShooting::ShowWin() {
  if (objWin == nullptr) return;
  ActiveTutorial(false);
  PopRepairWinCard(*objWin);
}

void PanelMiniGameShooting::OnEnergy(const std::any& fraction) {
  // The pointer form of any_cast gives null for another type, so a payload that is not exactly a
  // float, such as a double, is ignored instead of throwing.
  if (const auto* f = std::any_cast<float>(&fraction)) EnergyChange(*f);
}

void PanelMiniGameShooting::EnergyChange(float fraction) {
  lastFraction = fraction;
  ui::SetActive(objWarning, fraction <= 0.0f);
  if (laserGunEngine != nullptr) laserGunEngine->ChangeFill(fraction);
}

void PanelMiniGameShooting::ActiveTutorial(bool active) { ui::SetActive(objTutorial, active); }

void PanelMiniGameShooting::ChangeEnemyCount(int enemyCount, int totalEnemy) {
  ui::SetText(txtEnemyCount, std::to_string(enemyCount) + "/" + std::to_string(totalEnemy));
}

void PanelMiniGameShooting::Update() {
  const engine::Input& input = world().input();
  if (input.PointerDown()) {
    ActiveTutorial(false);
    timeReCallTutorial = 0.0f;
  }
  if (!input.PointerHeld()) {
    // The timer stops once it passes the setting, so the hint is switched on once per pause. With
    // the default of 3 s it returns after 3 s without a finger down; the next press sets the timer
    // back to 0.
    if (timeReCallTutorial < timeRecallTutorialSetting) {
      timeReCallTutorial += world().time().deltaTime;
      if (timeReCallTutorial >= timeRecallTutorialSetting) ActiveTutorial(true);
    }
  }
}

}  // namespace game
