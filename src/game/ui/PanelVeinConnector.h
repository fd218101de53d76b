#pragma once
// The main mode's HUD: blood coin, level and experience, the heart's reservoir, the four upgrade
// buttons and their purchases, the mode buttons, the completion pop-up, the warning and the
// effects that fly coins, blood and organs across the screen.
#include <optional>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/spatial/Rect.h"
#include "game/ui/MessageTurns.h"
#include "game/ui/UIPanel.h"

namespace engine {
class Node;
class Button;
class Text;
class Image;
}  // namespace engine

namespace game {

class UIUpgradeButton;
class PanelADS;
class ProgressBar;
class PoolingEffect;
class UIFloatingCoinCounter;
struct Sprite;

class PanelVeinConnector : public UIPanel {
 public:
  static constexpr float kWarningSeconds = 2.0f;
  static constexpr float kModeNoticeSeconds = 2.5f;

  PanelVeinConnector() : UIPanel(UIPanelType::PanelVeinConnector) {}

  // Editor references (the prefab fills them before Awake wires them).
  engine::Button* skeletonBtn = nullptr;
  engine::Button* muscleBtn = nullptr;
  engine::Button* dryerBtn = nullptr;
  engine::Button* btnSetting = nullptr;
  engine::Node* skeletonQuestNotify = nullptr;
  engine::Button* btnMerge = nullptr;
  UIUpgradeButton* uiUpgradeMerge = nullptr;
  engine::Button* btnAddVein = nullptr;
  UIUpgradeButton* uiUpgradeVein = nullptr;
  engine::Button* btnBlood = nullptr;
  UIUpgradeButton* uiUpgradeBlood = nullptr;
  engine::Button* btnProfit = nullptr;
  UIUpgradeButton* uiUpgradeProfit = nullptr;
  engine::Text* txtBloodCoin = nullptr;
  engine::Text* txtLevel = nullptr;
  engine::Image* imgLevelFill = nullptr;
  engine::Text* txtBloodCountOnAdding = nullptr;
  ProgressBar* progressBar = nullptr;
  engine::Node* objBlock = nullptr;
  engine::Node* objHand = nullptr;
  engine::Node* warningEffect = nullptr;
  PoolingEffect* poolingEffect = nullptr;
  engine::Node* pointCoinGo = nullptr;
  engine::Node* animCoin = nullptr;  // the coin counter; "Shake" punches it
  engine::Node* completePopup = nullptr;
  engine::Button* claimCompleteBtn = nullptr;
  // The boost sub-panel (offers, side buttons, gauges).
  PanelADS* panelADS = nullptr;
  // A short line over the mode buttons while a side mode is not open yet.
  engine::Text* txtDryerNotice = nullptr;

  // Runtime.
  int level = 0;
  float price = 0.0f;
  float bloodCountMax = 0.0f;
  float bloodOnAdding = 0.0f;
  engine::Node* clickEffectTrs = nullptr;
  engine::Node* organEffect = nullptr;

  // --- displays (bus listeners and direct calls) ---
  void BloodCoinChange();
  void LevelUp();
  void ChangeFill();
  void ChangeBloodCountMax();
  void UpdateMergeButton();
  void UpdateUI();
  void CallOnLoadMode();
  // `change` is the reservoir fraction 0..1.
  void ChangeSpeedBar(float change);
  void ShowPanelWarning();
  void ShowPopupComplete();
  void AddBloodOnAdding(int veinLevel);
  void ConsumeBloodCount(int veinLevel);

  // --- purchases; byAds = paid for by a rewarded video, so no coin is taken ---
  void AddVein(bool byAds);
  void OnMerge(bool byAds);
  void LevelUpBloodCount(bool byAds);
  void AddProfit(bool byAds);
  void DeactiveBlockButton();
  void OnVeinNeedFix();
  void ClaimComplete();

  // --- effects ---
  // A tap spark at a canvas point (pixels of the 1080 x 1920 canvas).
  void AddClickEffect(glm::vec2 canvasPoint);
  // The side-mode buttons' column on the canvas (y down), which the organ overlays keep clear of.
  std::optional<engine::Rect> SideColumnRect() const;
  // A floating "+amount" where blood arrived; the point is in world space.
  void AddBloodEffect(float amount, glm::vec3 worldPoint);
  void AddBloodEffect(glm::vec3 worldPoint, float amount) { AddBloodEffect(amount, worldPoint); }
  // A free merge effect from the pool; the caller places and plays it.
  engine::Node* AddMergeEffect();
  // Coins fly from a canvas point to the coin counter.
  void SpawnCoinEffect(glm::vec2 canvasPoint);
  // The organ's icon flies from the organ (world object) to the dryer button.
  void AddOrganDry(engine::Node* pointSpawn, const Sprite* imgIcon);
  PoolingEffect* GetPoolingEffect() const { return poolingEffect; }
  void CheckDryerNotify() {}

  // The mode buttons.
  void SwitchToSkeletonMode();
  void ActiveDryerMode();
  // Tells the player, for a moment, that a side mode is not open yet.
  void ShowModeNotice(const std::string& text);

 protected:
  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void ShowSkeletonQuestBadge();
  void AttachOverlays();
  void PressFeedback(engine::Button* button);
  static int ConvertLevelToBloodCount(int level);

  // Seconds until the warning hides; a new warning restarts the count.
  float warningTimeLeft_ = 0.0f;
  // The floating "+amount": half its size and how far it rises (canvas pixels).
  static constexpr float kBloodTextHalfW = 130.0f, kBloodTextHalfH = 40.0f, kBloodTextRise = 110.0f;
  static engine::Rect BloodTextPath(glm::vec2 point);
  std::optional<glm::vec2> KeepBloodTextClear(glm::vec2 point) const;
  bool CrossesWordsToRead(glm::vec2 point) const;
  // The warning's line and the notices take turns on the line under the reservoir.
  enum Message { kWarningLine = 0, kModeNotice = 1 };
  MessageTurns messages_;
  void ShowMessageTurn();
};

}  // namespace game
