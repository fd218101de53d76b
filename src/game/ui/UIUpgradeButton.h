#pragma once
// One of the HUD's four upgrade buttons. It works out from the circulation save whether its
// upgrade can be bought and shows the level, the price (or "Free" / "Full Slot"), a MAX badge,
// and a video offer when the player cannot afford the upgrade.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "game/foundation/BigNumber.h"

namespace engine {
class Node;
class Button;
class Text;
class Image;
}  // namespace engine

namespace game {

class BodyDataSave;
struct UpgradeDataConfig;

enum class BodyUpgradeType { Vein = 0, Blood = 1, Profit = 2, Merge = 3 };

std::string_view EnumName(BodyUpgradeType type);
// The rewarded-video placement of an upgrade's video offer.
std::string_view VideoPlacementOf(BodyUpgradeType type);

// What a button shows for one state of the save; computed without touching the scene, so the
// display rules can be checked case by case.
struct UpgradeButtonView {
  bool maxMode = false;        // at the top level: nothing more to buy
  bool interactable = false;   // the purchase button can be pressed
  bool showAds = false;        // the video offer is shown
  bool showMax = false;        // the MAX badge is shown
  std::string levelText;       // "LEVEL 3"
  std::string priceText;       // "Free", "Full Slot" or the short number form
  std::string levelAddText;    // "+1" / "+2" on the video offer, when shown
  int level = 0;
  float price = 0.0f;
};

// The inputs of the display rules, read from the save, the tables and the tutorial.
struct UpgradeButtonInputs {
  BodyUpgradeType type = BodyUpgradeType::Vein;
  int level = 0;
  int levelMax = 0;
  float price = 0.0f;
  bool enoughCoin = false;   // the coin covers the price
  bool ableAds = false;      // the save allows another video-paid upgrade now
  bool canAddVein = false;   // Vein: some path has a free slot
  bool canMerge = false;     // Merge: some path has three veins of one level
  bool veinNeedFix = false;  // Merge: a vein is broken
};

UpgradeButtonView ComputeUpgradeButtonView(const UpgradeButtonInputs& in);

class UIUpgradeButton : public engine::Component {
 public:
  explicit UIUpgradeButton(BodyUpgradeType type = BodyUpgradeType::Vein) : bodyUpgradeType(type) {}

  // Editor references.
  BodyUpgradeType bodyUpgradeType;
  engine::Button* mainBtn = nullptr;
  engine::Button* btnADS = nullptr;
  engine::Text* levelTxt = nullptr;
  engine::Text* priceTxt = nullptr;
  engine::Text* txtTitle = nullptr;
  engine::Text* txtLevelAdd = nullptr;
  engine::Image* iconImg = nullptr;
  engine::Image* imgWrapMoney = nullptr;
  engine::Image* imgBloodIcon = nullptr;
  engine::Image* imgMainWrap = nullptr;
  engine::Node* objMax = nullptr;
  engine::Node* objAds = nullptr;
  engine::Node* objTutorial = nullptr;

  // Runtime.
  int level = 0;
  float price = 0.0f;
  BigNumber priceBigNum;
  int levelMax = 0;
  std::function<void(bool)> actionCallBackADS;

  void UpdateUI();
  void OnClick();
  void ClickOnADS();
  void WatchAdsReward();
  void OnMaxMode();
  void TurnOffAdsObj();
  void DeActiveTutorial();
  void ShowTutorialUpgradeBlood();
  void SetActionCallBackADS(std::function<void(bool)> action) { actionCallBackADS = std::move(action); }

  // The inputs of the display rules for the current save (also used by tests).
  UpgradeButtonInputs ReadInputs() const;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void Apply(const UpgradeButtonView& view);
  void SetSprites(bool active);
  void ShowOverlays(bool ads, bool max);
};

}  // namespace game
