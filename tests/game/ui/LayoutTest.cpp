// Every screen of the game, in a busy moment, on a 9:16 phone and on a tall 9:20 one, with the ads
// banner at the bottom and without it: no text or button overlaps another, none leaves the
// canvas, nothing is drawn over a pop-up and nothing the player needs is under the banner
// (support/LayoutCheck.h has the rules).
#include <algorithm>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/AdsManager.h"
#include "game/boosts/WatchADSManager.h"
#include "game/circulation/BodyDataSave.h"
#include "game/flow/GameManager.h"
#include "game/flow/PlayMode.h"
#include "game/save/ProfileManager.h"
#include "game/skeleton/SkeletonConstructManager.h"
#include "game/skeleton/SkeletonConstructSave.h"
#include "game/tutorial/TutorialSave.h"
#include "game/ui/PanelVeinConnector.h"
#include "game/ui/UIManager.h"
#include "platform/ads/LocalAdsService.h"
#include "support/LayoutCheck.h"
#include "UiTestSupport.h"

namespace game {
namespace {

using nlohmann::json;

// A mid-game player: three organs with five veins each, a level far past the first organs and
// the next organ in the state the case asks for.
enum class Save { NewPlayer, Busy, RunningDry, RightOrganToDry, Drying, Locked, Rich, Complete, Broken, DryingLesson, Dryer, DryerGrid };

void WriteSave(engine::IPreferenceStore& store, Save kind) {
  if (kind == Save::NewPlayer) return;
  // A first start writes every record; the case then rewrites the ones it needs.
  { GameHarness first({.store = &store}); }
  json body = json::parse(store.GetString("BodyDataSave"));
  json owned = json::array({1, 5, 6});
  if (kind == Save::RightOrganToDry || kind == Save::DryingLesson) owned = json::array({1, 5});
  body["vensSaves"] = json::array();
  body["bloodCountForBodyPath"] = json::array();
  for (int type : owned) {
    // Coin to spare and room for more veins, or every slot taken.
    body["vensSaves"].push_back({{"bodyType", type}, {"level", kind == Save::Rich ? json{3, 2} : json{3, 2, 2, 1, 1}}});
    body["bloodCountForBodyPath"].push_back({{"bodyType", type}, {"currentBlood", 900}});
  }
  body["currentLevel"] = kind == Save::Locked ? 12 : 16;
  body["currentExp"] = 40;
  body["currentMaxExp"] = 95;
  // Hardly any coin, so the video offers show; a big heart, unless it is to run dry.
  body["bloodCoin"] = {{"value", kind == Save::Rich ? 900.0 : 3.0}, {"exp", kind == Save::Rich ? 3 : 0}};
  body["levelBloodSave"] = kind == Save::RunningDry ? 12 : 45;
  body["levelVeinSave"] = kind == Save::Rich ? 6 : 14;
  body["levelMergeSave"] = 4;
  body["levelProfitSave"] = 6;
  body["nextBodyPath"] = kind == Save::RightOrganToDry || kind == Save::DryingLesson ? 6 : 7;
  if (kind == Save::Complete) {
    body["vensSaves"] = json::array();
    body["bloodCountForBodyPath"] = json::array();
    for (int type = 1; type <= 7; ++type) {
      body["vensSaves"].push_back({{"bodyType", type}, {"level", {1}}});
      body["bloodCountForBodyPath"].push_back({{"bodyType", type}, {"currentBlood", 1e7}});
    }
    body["countBodyDone"] = 7;
    body["isComplete"] = false;
    body["nextBodyPath"] = -1;
  }
  if (kind == Save::Broken) {
    // A virus has broken the brain's veins.
    body["canAddVeinFix"] = true;
    body["currentVeinNeedFixIDs"] = json::array({1});
  }
  store.SetString("BodyDataSave", body.dump());
  // The organ in the dryer: the liver, or the second lung of the drying lesson; in the dryer
  // screens one heater, or three of four, bought.
  if (kind == Save::Drying || kind == Save::DryingLesson || kind == Save::Dryer || kind == Save::DryerGrid) {
    json dryer = json::parse(store.GetString("OrganDryerSave"));
    const int organ = kind == Save::DryingLesson ? 6 : 7, pieces = kind == Save::DryingLesson ? 3 : 4;
    dryer["organToDries"] = json::array({{{"bodyPathType", organ}, {"pieceAmount", pieces}}});
    dryer["pieceRemain"] = pieces;
    if (kind == Save::Dryer) dryer["unlockedDryers"] = json::array({{{"id", 0}, {"level", 1}}});
    if (kind == Save::DryerGrid)
      dryer["unlockedDryers"] = json::array({{{"id", 0}, {"level", 2}}, {{"id", 1}, {"level", 1}}, {{"id", 2}, {"level", 1}}});
    store.SetString("OrganDryerSave", dryer.dump());
  }
  json tutorial = json::parse(store.GetString("TutorialSave"));
  tutorial["finishedTutorials"] = json::array({1, 2, 5, 3, 6});
  tutorial["onGoingTutorial"] = 0;
  tutorial["currentStep"] = 0;
  if (kind == Save::DryingLesson) {
    tutorial["finishedTutorials"] = json::array({1, 2, 5, 3});
    tutorial["onGoingTutorial"] = 6;
  }
  store.SetString("TutorialSave", tutorial.dump());
  store.Flush();
}

// Ads that always fill, soon: the banner is up within the first second of every screen.
constexpr float kVideoSeconds = 4.0f;
platform::AdsSettings LayoutAdsSettings() {
  platform::AdsSettings a;
  a.sdkKey = "layout-key";
  a.interstitialAdUnitId = "layout-inter";
  a.rewardedAdUnitId = "layout-rewarded";
  a.bannerAdUnitId = "layout-banner";
  a.fillRate = 1.0;
  a.loadSeconds = 0.1;
  a.interstitialSeconds = 2.0;
  a.rewardedSeconds = kVideoSeconds;
  return a;
}

struct Screen {
  std::string name;
  Save save;
  // Brings the screen up; the checks then run over the next `seconds`.
  std::function<void(GameHarness&)> open;
  float seconds = 2.0f;
  VersionStatus flavour = VersionStatus::Publish;
};

struct Phone {
  std::string name;
  glm::vec2 pixels;
};

void Wait(GameHarness& game, float seconds) { game.Advance(seconds); }

// Presses the repair button with the world's next draw made `which` (0 shooting, 1 tapping) and
// waits until the game shows.
void EnterRepairGame(GameHarness& game, int which) {
  Wait(game, 0.5f);
  game.SeedNextRepairGame(which);
  ASSERT_TRUE(game.Tap("btnActiveVein"));
  Wait(game, 3.2f);
}

// The skeleton lab with `bones` built and `tools` level-1 tools, its lesson done or not.
void OpenSkeletonLab(GameHarness& game, int bones, int tools, bool lessonDone) {
  SkeletonConstructSave& save = game.Data().skeletonConstructSave;
  if (lessonDone) game.Data().tutorialSave.FinishTutorial(TutorialType::SkeletonTutoral);
  save.buildedBoneCount = bones;
  save.lv1Tool = tools;
  save.toolLevel = tools;
  save.currency = BigNumber(400);
  save.ManualSave();
  // The lab reads the record again, as after a restart.
  game.Game().skeletonConstructManager->inited = false;
  game.Game().SwitchMode(PlayMode::SkeletonConstructor);
  Wait(game, 0.6f);
}

// The game's ads with no video loaded: WATCH opens the notice; the banner stays where it is.
class NoVideoAds : public LocalNoAds {
 public:
  float BannerRoom() const override {
    const AdsManager* ads = AdsManager::Find();
    return ads != nullptr ? ads->BannerRoom() : 0.0f;
  }
};

// Into the dryer, on until its content has slid in and the organ has fallen apart on the plates,
// then the head of the line onto the first heater, which dries it.
void EnterDryerAndHeat(GameHarness& g) {
  Wait(g, 0.5f);
  g.Game().SwitchMode(PlayMode::OrganDryer);
  Wait(g, 3.0f);
  ASSERT_TRUE(g.Tap("OrganPlate0"));
  Wait(g, 2.0f);
  ASSERT_NE(g.Find("UIDryerStatus0/loadingObj"), nullptr) << "the first heater dries a piece";
  ASSERT_NE(g.Find("OrganPlate0"), nullptr) << "pieces wait on the plates";
}

// An offer as its schedule or its side button opens it, once its WATCH is live.
std::function<void(GameHarness&)> OpenOffer(void (WatchADSManager::*show)(), std::string offer) {
  return [show, offer](GameHarness& g) {
    Wait(g, 0.5f);
    (WatchADSManager::Find()->*show)();
    Wait(g, 2.1f);
    ASSERT_NE(g.Find(offer + "/btnWatchADS"), nullptr);
  };
}

// Watches a boost's video to its end, as its offer's WATCH does, so the boost runs.
void WatchBoost(GameHarness& g, void (WatchADSManager::*watch)()) {
  (WatchADSManager::Find()->*watch)();
  Wait(g, kVideoSeconds + 0.5f);
}

const Screen kScreens[] = {
    {"MainModeBusy", Save::Busy, [](GameHarness& g) { Wait(g, 0.5f); }, 3.0f},
    // Test builds: the cheat strip beside the busy HUD, and the cheat panel open over it.
    {"CheatStrip", Save::Busy, [](GameHarness& g) { Wait(g, 0.5f); }, 1.0f, VersionStatus::Cheat},
    {"CheatPanel", Save::Busy, [](GameHarness& g) {
       Wait(g, 0.5f);
       ASSERT_TRUE(g.Tap("btnShowCheat"));
     }, 1.0f, VersionStatus::Cheat},
    {"CheatStripInTheSkeletonLab", Save::Busy, [](GameHarness& g) { OpenSkeletonLab(g, 12, 9, true); }, 1.0f,
     VersionStatus::Cheat},
    // The heart running dry: the warning's line under the reservoir, between the side buttons.
    {"RunningDry", Save::RunningDry,
     [](GameHarness& g) {
       Wait(g, 1.0f);
       ASSERT_NE(g.Find("warningEffect/text"), nullptr) << "the heart runs dry";
     },
     1.0f},
    // The notice asked for while the heart runs dry waits for the warning's line.
    {"RunningDryWithANotice", Save::RunningDry,
     [](GameHarness& g) {
       Wait(g, 0.5f);
       ASSERT_NE(g.Find("warningEffect"), nullptr) << "the heart runs dry";
       // As a build without the skeleton lab answers its button.
       g.UI().panelVeinConnector->ShowModeNotice("The skeleton lab opens soon");
     },
     4.0f},
    {"RightOrganToDry", Save::RightOrganToDry,
     [](GameHarness& g) {
       Wait(g, 0.5f);
       ASSERT_NE(g.Find("CanvasLungs2/btnAddToDry"), nullptr);
     }},
    {"OrganDrying", Save::Drying,
     [](GameHarness& g) {
       Wait(g, 0.5f);
       ASSERT_NE(g.Find("CanvasLiver/objProgress"), nullptr);
     }},
    {"OrganLocked", Save::Locked,
     [](GameHarness& g) {
       Wait(g, 0.5f);
       ASSERT_NE(g.Find("CanvasLiver/objLock"), nullptr);
     }},
    {"DrawingAVein", Save::Rich,
     [](GameHarness& g) {
       Wait(g, 0.5f);
       ASSERT_TRUE(g.Tap("btnAddVein"));
       ASSERT_NE(g.Find("objBlock"), nullptr) << "the vein is being drawn";
     }},
    {"BodyComplete", Save::Complete,
     [](GameHarness& g) {
       Wait(g, 0.5f);
       ASSERT_NE(g.Find("completePopup"), nullptr);
     }},
    {"Settings", Save::Busy,
     [](GameHarness& g) {
       Wait(g, 0.5f);
       ASSERT_TRUE(g.Tap("btnSetting"));
       ASSERT_NE(g.Find("PanelSetting"), nullptr);
     }},
    {"NoVideoNotice", Save::Busy,
     [](GameHarness& g) {
       static NoVideoAds noVideo;
       g.UI().SetAdsFacade(&noVideo);
       Wait(g, 0.5f);
       ASSERT_TRUE(g.Tap("btnBlood/objAds/btnADS"));
       ASSERT_NE(g.Find("PanelNotify"), nullptr);
     },
     1.0f},
    {"NewOrgan", Save::Busy,
     [](GameHarness& g) {
       Wait(g, 0.5f);
       g.UI().ShowPanelUnlockOrgan(nullptr);
       ASSERT_NE(g.Find("PanelUnlockOrgan"), nullptr);
     }},
    // A player who keeps tapping the dry heart stops it.
    {"HeartAttack", Save::RunningDry,
     [](GameHarness& g) {
       for (int i = 0; i < 240 && g.Game().playMode != PlayMode::HeartAttack; ++i) {
         g.Tap("Heart");
         Wait(g, 0.25f);
       }
       ASSERT_NE(g.Find("PanelHeartAttack"), nullptr);
     }},
    {"SkeletonLabBeforeItsLesson", Save::Busy, [](GameHarness& g) { OpenSkeletonLab(g, 0, 0, false); }},
    {"SkeletonLabBuilding", Save::Busy, [](GameHarness& g) { OpenSkeletonLab(g, 12, 9, true); }, 14.0f},
    {"SkeletonQuest", Save::Busy,
     [](GameHarness& g) {
       OpenSkeletonLab(g, 12, 5, true);
       ASSERT_TRUE(g.Tap("questBtn"));
       Wait(g, 0.3f);
     }},
    {"SkeletonComplete", Save::Busy,
     [](GameHarness& g) {
       OpenSkeletonLab(g, 30, 5, true);
       ASSERT_NE(g.Find("PanelSkeletonConstructor/completePopup"), nullptr);
     }},
    // The banner comes a moment after the start.
    {"Opening", Save::NewPlayer, [](GameHarness& g) { Wait(g, 1.0f); }, 11.0f},
    {"BrokenPath", Save::Broken,
     [](GameHarness& g) {
       Wait(g, 0.5f);
       ASSERT_NE(g.Find("btnActiveVein"), nullptr);
     },
     3.0f},
    {"ShootingGame", Save::Broken, [](GameHarness& g) { EnterRepairGame(g, 0); }, 3.0f},
    {"TappingGame", Save::Broken, [](GameHarness& g) { EnterRepairGame(g, 1); }, 4.0f},
    {"TutorialBlood", Save::NewPlayer,
     [](GameHarness& g) {
       PlayPastOpening(g);
       ASSERT_NE(g.Find("tutorialPurchaseBlood/parts"), nullptr);
     }},
    {"TutorialVein", Save::NewPlayer,
     [](GameHarness& g) {
       PlayPastOpening(g);
       ASSERT_TRUE(g.Tap("btnBlood"));
       Wait(g, 0.5f);
     }},
    // The drying lesson's first step points at the HUD's dryer button.
    {"DryingLessonHint", Save::DryingLesson,
     [](GameHarness& g) {
       Wait(g, 0.5f);
       ASSERT_NE(g.Find("tutorialDryOrgan2/parts"), nullptr);
     }},
    // The same with the heart running dry: the warning's line comes up where the caption was.
    {"DryingLessonHintAndAWarning", Save::DryingLesson,
     [](GameHarness& g) {
       Wait(g, 0.5f);
       ASSERT_NE(g.Find("tutorialDryOrgan2/parts"), nullptr);
       g.UI().panelVeinConnector->ShowPanelWarning();
       g.Frames(1);  // the hint makes way in the frame the warning shows in
       ASSERT_NE(g.Find("warningEffect/text"), nullptr);
     },
     1.5f},
    {"DryerMode", Save::Dryer, EnterDryerAndHeat, 3.0f},
    {"DryerModeFourHeaters", Save::DryerGrid, EnterDryerAndHeat, 3.0f},
    {"OfferAutoClick", Save::Busy, OpenOffer(&WatchADSManager::ShowPanelAutoClick, "OfferAutoClick")},
    {"OfferDoubleIncome", Save::Busy, OpenOffer(&WatchADSManager::ShowPanelDouleIncome, "OfferDoubleIncome")},
    {"OfferExtraIncome", Save::Busy, OpenOffer(&WatchADSManager::ShowPanelExtra, "OfferExtraIncome")},
    {"OfferCapsuleIncome", Save::Busy, OpenOffer(&WatchADSManager::ShowPanelCapsule, "OfferCapsuleIncome")},
    {"OfferDoping", Save::Busy, OpenOffer(&WatchADSManager::ShowPanelDoping, "OfferDoping")},
    {"OfferNoVirus", Save::Busy, OpenOffer(&WatchADSManager::ShowPanelNoVirus, "OfferNoVirus")},
    {"VideoOverlay", Save::Busy,
     [](GameHarness& g) {
       OpenOffer(&WatchADSManager::ShowPanelAutoClick, "OfferAutoClick")(g);
       ASSERT_TRUE(g.Tap("OfferAutoClick/btnWatchADS"));
       Wait(g, 0.3f);
       ASSERT_NE(g.Find("AdsOverlay/btnCloseAd"), nullptr);
     },
     kVideoSeconds - 1.0f},
    {"ThankYouPanel", Save::Busy,
     [](GameHarness& g) {
       Wait(g, 0.5f);
       g.UI().ShowPanelThankWatchAds();
       Wait(g, 0.6f);
       ASSERT_NE(g.Find("PanelThankWatchADS/content/card/btnClaim"), nullptr);
     }},
    // Every boost with a gauge running at once, the heart beating fast for an eightfold income.
    {"BoostGauges", Save::Busy,
     [](GameHarness& g) {
       Wait(g, 0.5f);
       // Doping first: its burst ends a running auto click.
       for (auto watch : {&WatchADSManager::ActionCallBackDopingWatchAds, &WatchADSManager::ActionCallBackDoubleIncomeWatchAds,
                          &WatchADSManager::ActionCallBackExtraIncomeWatchAds, &WatchADSManager::ActionCallBackNoVirusWatchAds,
                          &WatchADSManager::ActionCallBackAutoClickWatchAds})
         WatchBoost(g, watch);
       for (int i : {0, 1, 2, 3, 4})
         ASSERT_NE(g.Find("fillTimeADSBuffs" + std::to_string(i)), nullptr) << "gauge " << i << " runs";
     },
     3.0f},
};

// Test names and failure messages name the case, not its bytes.
void PrintTo(const Screen& screen, std::ostream* os) { *os << screen.name; }
void PrintTo(const Phone& phone, std::ostream* os) { *os << phone.name; }

const Phone kPhones[] = {{"Phone9x16", {1080, 1920}}, {"Phone9x20", {1080, 2400}}};
enum class Banner { Shown, Hidden };

class LayoutTest : public ::testing::TestWithParam<std::tuple<Screen, Phone, Banner>> {};

TEST_P(LayoutTest, NothingOverlapsNothingLeavesTheCanvas) {
  const auto& [screen, phone, banner] = GetParam();
  platform::MemoryPreferenceStore store;
  WriteSave(store, screen.save);
  platform::LocalAdsService ads(LayoutAdsSettings(), {.autoClose = true, .seed = 5});
  GameHarness game({.store = &store, .versionStatus = screen.flavour, .screenSize = phone.pixels, .ads = &ads});
  screen.open(game);
  if (HasFatalFailure()) return;
  // Hidden as the ads-free switch hides it: the layout goes back to its authored places.
  if (banner == Banner::Hidden) AdsManager::Find()->HideBannerAds();
  ASSERT_EQ(ads.BannerShowing(), banner == Banner::Shown);
  // A busy moment is many moments: every tenth of a second of it is checked.
  for (float t = 0; t <= screen.seconds; t += 0.1f) {
    LayoutReport report = CheckLayout(game.World());
    ASSERT_TRUE(report.faults.empty()) << screen.name << " at " << t << " s:\n" << report.Describe();
    game.Advance(0.1f);
  }
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, LayoutTest,
                         ::testing::Combine(::testing::ValuesIn(kScreens), ::testing::ValuesIn(kPhones),
                                            ::testing::Values(Banner::Shown, Banner::Hidden)),
                         [](const auto& info) {
                           return std::get<0>(info.param).name + "_" + std::get<1>(info.param).name +
                                  (std::get<2>(info.param) == Banner::Shown ? "_Banner" : "_NoBanner");
                         });

// The check itself, on the HUD with one fault of each kind made by hand.
class LayoutCheckTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteSave(store_, Save::Busy);
    game_ = std::make_unique<GameHarness>(GameHarness::Options{.store = &store_});
    game_->Advance(0.5f);
    blood_ = game_->Find("btnBlood");
    vein_ = game_->Find("btnAddVein");
    ASSERT_NE(blood_, nullptr);
    ASSERT_NE(vein_, nullptr);
    ASSERT_TRUE(CheckLayout(game_->World()).faults.empty()) << CheckLayout(game_->World()).Describe();
  }
  static bool Says(const LayoutReport& report, const std::string& words) {
    return std::any_of(report.faults.begin(), report.faults.end(),
                       [&](const std::string& f) { return f.find(words) != std::string::npos; });
  }
  engine::RectTransform& Rect(engine::Node* n) { return *n->GetComponent<engine::RectTransform>(); }

  platform::MemoryPreferenceStore store_;
  std::unique_ptr<GameHarness> game_;
  engine::Node* blood_ = nullptr;
  engine::Node* vein_ = nullptr;
};

TEST_F(LayoutCheckTest, TwoCardsOnTopOfEachOtherOverlap) {
  Rect(vein_).SetScreenPosition(Rect(blood_).ScreenPosition() + glm::vec2(40, 0));
  const LayoutReport report = CheckLayout(game_->World());
  EXPECT_TRUE(Says(report, "button Canvas/PanelVeinConnector/Upgrades/btnAddVein")) << report.Describe();
  EXPECT_TRUE(Says(report, "overlaps")) << report.Describe();
}

TEST_F(LayoutCheckTest, ACardBelowTheScreenIsOutsideTheCanvas) {
  Rect(vein_).SetScreenPosition({540, 1990});
  const LayoutReport report = CheckLayout(game_->World());
  EXPECT_TRUE(Says(report, "reaches outside the canvas")) << report.Describe();
}

TEST_F(LayoutCheckTest, ATextDrawnAfterAPopUpIsOverIt) {
  engine::Node* popup = game_->Find("completePopup", true);
  engine::Node* effects = game_->Find("PanelVeinConnector/Effects");
  ASSERT_NE(popup, nullptr);
  ASSERT_NE(effects, nullptr);
  // Shown as the game shows it: on top of the HUD.
  popup->SetActive(true);
  popup->SetAsLastSibling();
  EXPECT_TRUE(CheckLayout(game_->World()).faults.empty()) << "the HUD under the pop-up is hidden, not at fault";
  effects->SetAsLastSibling();
  game_->UI().GetPanelVeinConnector()->AddBloodEffect(5.0f, {0, 0, 0});
  game_->Frames(2);
  const LayoutReport report = CheckLayout(game_->World());
  EXPECT_TRUE(Says(report, "is drawn over the pop-up Canvas/PanelVeinConnector/completePopup")) << report.Describe();
}

// The banner's rules, on the HUD with the banner up: a card moved under it and a jar lowered
// into it are named; the banner itself lying over the HUD is not a fault.
TEST(LayoutCheckBanner, ACardOrAJarUnderTheBannerIsNamed) {
  platform::MemoryPreferenceStore store;
  WriteSave(store, Save::Busy);
  platform::LocalAdsService ads(LayoutAdsSettings(), {.autoClose = true, .seed = 5});
  GameHarness game({.store = &store, .ads = &ads});
  game.Advance(1.0f);
  ASSERT_TRUE(ads.BannerShowing());
  ASSERT_TRUE(CheckLayout(game.World()).faults.empty()) << CheckLayout(game.World()).Describe();

  engine::Node* vein = game.Find("btnAddVein");
  ASSERT_NE(vein, nullptr);
  auto& rect = *vein->GetComponent<engine::RectTransform>();
  const glm::vec2 place = rect.ScreenPosition();
  rect.SetScreenPosition({place.x, 1870});
  LayoutReport report = CheckLayout(game.World());
  EXPECT_TRUE(std::any_of(report.faults.begin(), report.faults.end(), [](const std::string& f) {
    return f.find("btnAddVein") != std::string::npos && f.find("the ads banner") != std::string::npos;
  })) << report.Describe();
  rect.SetScreenPosition(place);

  engine::Node* kidney = game.Find("Kidney1");
  ASSERT_NE(kidney, nullptr);
  // Down about 400 canvas pixels: into the strip, still whole on the canvas.
  kidney->SetPosition(kidney->Position() - glm::vec3(0.0f, 4.1f, 0.0f));
  report = CheckLayout(game.World());
  EXPECT_TRUE(std::any_of(report.faults.begin(), report.faults.end(), [](const std::string& f) {
    return f.find("Kidney1") != std::string::npos && f.find("is under the ads banner") != std::string::npos;
  })) << report.Describe();
}

}  // namespace
}  // namespace game
