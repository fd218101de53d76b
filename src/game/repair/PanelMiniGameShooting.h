#pragma once
// The shooting game's panel: how many viruses are left, the laser's energy gauge with its empty
// warning, and a hint that comes back when the player has not touched the screen for a while.
#include "game/ui/UIPanel.h"

#include <any>

namespace engine {
class Node;
class Text;
}  // namespace engine

namespace game {

class ProgressBar;

class PanelMiniGameShooting : public UIPanel {
 public:

  PanelMiniGameShooting() : UIPanel(UIPanelType::PanelMiniGameShooting) {}

  engine::Text* txtEnemyCount = nullptr;
  ProgressBar* laserGunEngine = nullptr;
  engine::Node* objWarning = nullptr;
  engine::Node* objTutorial = nullptr;
  float timeRecallTutorialSetting = 3.0f;
  float timeReCallTutorial = 0.0f;
  bool noneTouch = true;
  float lastFraction = 1.0f;
  engine::Node* objWin = nullptr;  // the card that pops up when the last virus bursts

  void ShowWin();

  void ChangeEnemyCount(int enemyCount, int totalEnemy);
  void EnergyChange(float fraction);
  void ActiveTutorial(bool active);

 protected:
  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void OnEnergy(const std::any& fraction);
};

}  // namespace game
