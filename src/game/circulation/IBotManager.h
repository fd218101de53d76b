#pragma once
// The auto-play bot: plays the game by itself, as a keen player would. It finishes the tutorial,
// taps the heart as fast as the heart takes taps, buys every upgrade the HUD would offer as soon
// as it is affordable, adds veins without drawing them, and unlocks the organs in order, drying
// them itself without the dryer's screens. It also plays what the main mode leads to: it shocks
// a stopped heart, repairs broken veins, runs the skeleton lab in the background and claims the
// completed body and skeleton, so a playthrough runs from start to ending (docs/bot.md).
#include "engine/core/Component.h"
#include "game/circulation/BodyPathType.h"

namespace engine {
class World;
}

namespace game {

class BodyPath;
class HeartPath;
class PanelVeinConnector;

class IBotManager : public engine::Component {
 public:
  static constexpr const char* kName = "IBotManager";

  // Authored.
  float timeDryingSetting = 3.0f;   // seconds one drying cycle takes
  int totalDryerUnlocked = 1;       // pieces collected per cycle
  // Where the design leaves the bot's pace open (docs/bot.md).
  float timeRepairSetting = 12.0f;  // seconds a repair game takes the bot
  float timeShockSetting = 1.3f;    // seconds between defibrillator presses

  PanelVeinConnector* panelVeinConnector = nullptr;
  HeartPath* heartPath = nullptr;
  BodyPath* currentBodyUnlock = nullptr;
  BodyPathType bodyPathType = BodyPathType::None;
  BodyPathType bodyOnDrying = BodyPathType::None;
  int levelNextBodyRequire = 0, currentLevel = 0;
  int levelBlood = 0, levelVein = 0, levelProfit = 0, levelMerge = 0;
  float priceBlood = 0, priceVein = 0, priceProfit = 0, priceMerge = 0;
  bool onDrying = false;
  float currentTimeDrying = 0;
  float timeClickToHeart = 0.25f;
  float currentTimeClickToHeart = 0;
  float timeCheckUpgrade = 0;

  // Watches the video of every boost offer that comes up (heartflow-sim --offers); off, the bot
  // neither takes nor declines offers (docs/bot.md).
  bool takeOffers = false;

  // What the bot has done, for the simulator's report.
  int taps = 0, purchases = 0, repairs = 0, shocks = 0, boostsTaken = 0;

  void Update() override;

  void CheckUpgrade();
  void CheckUnlock();
  void StartDrying();
  void CollectDryed();

 private:
  void Begin();
  void PlayHeartAttack(float dt);
  void PlayRepair(float dt);
  void PlaySkeleton();
  void ClaimCompletions();
  void TakeOffers();

  bool begun_ = false;
  bool visitingLab_ = false;
  float repairTime_ = 0;
  float shockTime_ = 0;
};

// Adds the bot to a booted game (`--autoplay`).
IBotManager& AddAutoPlayBot(engine::World& world);

}  // namespace game
