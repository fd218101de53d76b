#pragma once
// The organ dryer mode's panel: the blood coin, the way back to the body, one purchase and one
// status widget per heater (they follow their heater on screen), and the blocker that keeps the
// way back closed while the first organ-drying lesson runs.
#include <vector>

#include "game/ui/UIPanel.h"

namespace engine {
class Button;
class Node;
class Text;
}  // namespace engine

namespace game {

class UIDryerStatus;
class UIDryerPruchase;

class PanelOrganDryer : public UIPanel {
 public:
  PanelOrganDryer() : UIPanel(UIPanelType::PanelOrganDryer) {}

  // Editor references.
  std::vector<UIDryerStatus*> uIDryerStatuses;
  std::vector<UIDryerPruchase*> uIDryerPruchases;
  engine::Button* closeBtn = nullptr;
  engine::Node* blockerOBj = nullptr;
  engine::Text* moneyTxt = nullptr;

  void UpdateUI();
  void CheckBlocker();
  void CloseMode();
  const std::vector<UIDryerStatus*>& GetUIDryerStatuses() const { return uIDryerStatuses; }
  const std::vector<UIDryerPruchase*>& GetUIDryerPruchases() const { return uIDryerPruchases; }
  engine::Node* GetReturnOrganPos() const;
  void ReloadPurchase();

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDestroy() override;
};

}  // namespace game
