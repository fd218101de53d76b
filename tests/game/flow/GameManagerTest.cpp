// The game manager's rules, played through the whole booted game: start-up on a first and a
// second run, the mode switch with its camera, music and heart attack rules, the end of a
// playthrough, and the haptics and interstitial gates.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/spatial/Camera.h"
#include "game/circulation/BodyDataSave.h"
#include "game/flow/GameManager.h"
#include "game/foundation/EventManager.h"
#include "game/presentation/AudioClip.h"
#include "game/presentation/AudioManager.h"
#include "game/presentation/AudioSource.h"
#include "game/presentation/CameraManager.h"
#include "game/save/ProfileManager.h"
#include "game/ui/UIManager.h"
#include "support/GameHarness.h"
#include "support/SeamRecorders.h"

namespace game {
namespace {

using testing::Calls;
using testing::CountOf;

bool PanelShown(GameHarness& game, UIPanelType type) {
  auto& panels = game.UI().listPanel;
  auto it = panels.find(type);
  return it != panels.end() && it->second != nullptr && it->second->ActiveInHierarchy();
}

bool CameraOn(engine::Camera* camera) { return camera != nullptr && camera->node().ActiveInHierarchy(); }

std::string Music(GameHarness& game) {
  AudioSource* bg = game.Audio()._SourceBG;
  return bg->clip != nullptr ? bg->clip->Name() : "";
}

// A returning player: the first run has happened on this store.
void PlayFirstRun(engine::IPreferenceStore& store) { GameHarness first({.store = &store}); }

// Counts a bus event of the harness's World.
struct EventCounter {
  int count = 0;
  void Listen(EventName name) { EventManager::AddListener(name, EventListener(this, "count", [this] { ++count; })); }
};

// ---------------------------------------------------------------- start-up

class StartUpTest : public ::testing::Test {
 protected:
  testing::ModeManagerPrefabs prefabs;
};

TEST_F(StartUpTest, AFirstRunPlaysTheOpeningAndShowsNoMainModeUntilItEnds) {
  GameHarness game;
  EXPECT_EQ(CountOf("opening.StartScene"), 1);
  EXPECT_FALSE(game.Game().inited);
  EXPECT_FALSE(game.Data().resourseSave.firstGame);
  EXPECT_NE(game.Store().GetString("ResourseSave").find("\"firstGame\":false"), std::string::npos);
  EXPECT_FALSE(PanelShown(game, UIPanelType::PanelVeinConnector));
  CameraManager& cams = game.Cameras();
  EXPECT_FALSE(CameraOn(cams.veinConectorCamera));
  EXPECT_FALSE(CameraOn(cams.heartAttackCamera));
  game.Advance(1.0f);
  EXPECT_FALSE(PanelShown(game, UIPanelType::PanelVeinConnector));

  game.Game().BackToMainGame();
  game.Advance(0.6f);
  EXPECT_TRUE(game.Game().inited);
  EXPECT_EQ(game.Game().GetPlayMode(), PlayMode::VeinConnector);
  EXPECT_TRUE(PanelShown(game, UIPanelType::PanelVeinConnector));
  EXPECT_TRUE(CameraOn(cams.veinConectorCamera));
  EXPECT_FLOAT_EQ(cams.veinConectorCamera->orthographicSize, cams.veinCamInfo.zoomValue);
}

TEST_F(StartUpTest, ASecondRunGoesStraightToTheMainMode) {
  platform::MemoryPreferenceStore store;
  PlayFirstRun(store);
  Calls().clear();
  GameHarness game({.store = &store});
  EXPECT_EQ(CountOf("opening.StartScene"), 0);
  EXPECT_TRUE(game.Game().inited);
  EXPECT_EQ(game.Game().GetPlayMode(), PlayMode::VeinConnector);
  EXPECT_TRUE(PanelShown(game, UIPanelType::PanelVeinConnector));
  EXPECT_TRUE(CameraOn(game.Cameras().veinConectorCamera));
  EXPECT_EQ(Music(game), "veinBg");
}

TEST_F(StartUpTest, StartUpVisitsEachSideModeOnceWithoutMovingCameraOrMusic) {
  GameHarness game({.runStartUp = false});
  game.Frames(5);  // up to the last switch, before the first-run check
  EXPECT_FALSE(game.Game().StartUpDone());
  EXPECT_EQ(CountOf("dryer.Init"), 1);
  EXPECT_EQ(CountOf("skeleton.Init"), 1);
  EXPECT_EQ(game.Game().GetPlayMode(), PlayMode::VeinConnector);
  // Switched to and away from, yet no music of theirs has played.
  for (const auto& play : game.AudioOutput().Plays()) {
    EXPECT_NE(play.clipName, "dryerBg");
    EXPECT_NE(play.clipName, "skeletonBg");
  }
  // Their managers live under the game manager from now on, deactivated.
  ASSERT_NE(game.Game().organDryManager, nullptr);
  ASSERT_NE(game.Game().skeletonConstructManager, nullptr);
  EXPECT_TRUE(game.Game().organDryManager->node().IsChildOf(game.Game().node()));
  game.Frames(1);
  EXPECT_TRUE(game.Game().StartUpDone());
}

TEST_F(StartUpTest, WithoutAnOpeningSceneTheFirstRunStartsPlayAtOnce) {
  testing::ScopedPrefab noOpening(OpeningManager::kPrefab, [](engine::World&, engine::Node&) {});
  engine::Prefabs::Unregister(OpeningManager::kPrefab);
  GameHarness game;
  EXPECT_TRUE(game.Game().inited);
  EXPECT_FALSE(game.Data().resourseSave.firstGame);
  EXPECT_TRUE(PanelShown(game, UIPanelType::PanelVeinConnector));
}

TEST_F(StartUpTest, APendingHeartAttackTurnsEveryMainModeSwitchOfStartUpIntoTheHeartAttackMode) {
  testing::ScopedPrefab heart(HeartAttackManager::kPrefab, [](engine::World&, engine::Node& root) {
    root.AddComponent<testing::RecordingHeartAttack>().needHeartAttack = true;
  });
  platform::MemoryPreferenceStore store;
  PlayFirstRun(store);
  Calls().clear();
  GameHarness game({.store = &store, .runStartUp = false});
  EventCounter toMain;
  toMain.Listen(EventName::ChangePlayModeToVeinConnect);
  game.Frames(12);
  ASSERT_TRUE(game.Game().StartUpDone());
  EXPECT_EQ(game.Game().GetPlayMode(), PlayMode::HeartAttack);
  // Steps 2 and 5 of the routine and the returning player's entry: three main-mode switches.
  EXPECT_EQ(CountOf("heartAttack.Start"), 3);
  EXPECT_EQ(toMain.count, 0);
  EXPECT_TRUE(PanelShown(game, UIPanelType::PanelHeartAttack) || !game.World().HasPrefab("UI/PanelHeartAttack"));
  game.Advance(0.6f);
  EXPECT_TRUE(CameraOn(game.Cameras().heartAttackCamera));
  EXPECT_FALSE(CameraOn(game.Cameras().veinConectorCamera));
  EXPECT_EQ(Music(game), "heartAttackBg");
}

TEST(GameManagerFps, TheFrameRateIsLockedToTheDisplaysRefreshRate) {
  // The platform reports the display before the game boots; the boot does not touch it.
  GameHarness game({.runStartUp = false});
  EXPECT_EQ(game.World().time().targetFrameRate, game.World().time().screenRefreshRate);
  EXPECT_EQ(game.World().time().sleepTimeout, engine::kSleepSystemSetting);
  game.Frames(1);
  EXPECT_EQ(game.World().time().sleepTimeout, engine::kSleepNeverSleep);
}

// ---------------------------------------------------------------- switching modes

class SwitchModeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PlayFirstRun(store);
    game = std::make_unique<GameHarness>(GameHarness::Options{.store = &store});
    Calls().clear();
  }
  GameManager& gm() { return game->Game(); }

  testing::ModeManagerPrefabs prefabs;
  platform::MemoryPreferenceStore store;
  std::unique_ptr<GameHarness> game;
};

TEST_F(SwitchModeTest, EachModeHasItsCameraAndMusic) {
  struct Case {
    PlayMode mode;
    const char* music;
    std::function<engine::Camera*(GameManager&)> camera;
  };
  const Case cases[] = {
      {PlayMode::OrganDryer, "dryerBg", [](GameManager& g) { return g.organDryManager->dryerCam; }},
      {PlayMode::SkeletonConstructor, "skeletonBg", [](GameManager& g) { return g.skeletonConstructManager->skeletonCam; }},
      {PlayMode::HeartAttack, "heartAttackBg", [](GameManager& g) { return g.cameraManager->heartAttackCamera; }},
      {PlayMode::VeinConnector, "veinBg", [](GameManager& g) { return g.cameraManager->veinConectorCamera; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(EnumName(c.mode)));
    gm().SwitchMode(c.mode);
    game->Advance(0.6f);
    EXPECT_EQ(gm().GetPlayMode(), c.mode);
    EXPECT_EQ(Music(*game), c.music);
    engine::Camera* expected = c.camera(gm());
    EXPECT_TRUE(CameraOn(expected));
    // Exactly one of the switched cameras is on.
    CameraManager& cams = *gm().cameraManager;
    int on = 0;
    for (engine::Camera* cam : {cams.veinConectorCamera, cams.heartAttackCamera, cams.organDryerCamera,
                                cams.skeletonCamera, cams.shootingCamera})
      on += CameraOn(cam) ? 1 : 0;
    EXPECT_EQ(on, 1);
  }
}

TEST_F(SwitchModeTest, TheMuscleModeKeepsTheCameraAndPlaysItsMusic) {
  gm().SwitchMode(PlayMode::OrganDryer);
  gm().SwitchMode(PlayMode::MuscleConstructor);
  EXPECT_TRUE(CameraOn(gm().organDryManager->dryerCam));
  EXPECT_EQ(Music(*game), "muscleBg");
}

TEST_F(SwitchModeTest, EverySwitchDeactivatesTheSideModesFirst) {
  gm().SwitchMode(PlayMode::OrganDryer);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"dryer.DeactiveMode", "skeleton.DeactiveMode", "dryer.Init"}));
}

TEST_F(SwitchModeTest, TheMainModeRaisesItsEventUnlessAHeartAttackIsPending) {
  EventCounter toMain;
  toMain.Listen(EventName::ChangePlayModeToVeinConnect);
  gm().SwitchMode(PlayMode::OrganDryer);
  gm().SwitchMode(PlayMode::VeinConnector);
  EXPECT_EQ(toMain.count, 1);
  EXPECT_TRUE(PanelShown(*game, UIPanelType::PanelVeinConnector));
}

TEST_F(SwitchModeTest, TheLaserStopsOnEverySwitchButToTheSkeletonAndTheMiniGame) {
  AudioManager& audio = *gm().audioManager;
  auto laserOn = [&] { return game->AudioOutput().IsPlaying(audio.lazerSource->Voice()); };
  const std::pair<PlayMode, bool> cases[] = {
      {PlayMode::SkeletonConstructor, true}, {PlayMode::MiniGameShooting, true}, {PlayMode::OrganDryer, false},
      {PlayMode::VeinConnector, false},      {PlayMode::HeartAttack, false},     {PlayMode::MuscleConstructor, false},
  };
  for (const auto& [mode, keeps] : cases) {
    SCOPED_TRACE(std::string(EnumName(mode)));
    audio.PlayLazerSource();
    ASSERT_TRUE(laserOn());
    gm().SwitchMode(mode);
    EXPECT_EQ(laserOn(), keeps);
    audio.StopLaszerSource();
  }
}

TEST_F(SwitchModeTest, TheMiniGamePlaysItsMusicAtOnceAndMovesTheCameraOnlyAfterTheFade) {
  testing::ScopedPrefab panel("UI/PanelSwitchMode", [](engine::World&, engine::Node& root) {
    root.AddComponent<testing::HeldSwitchPanel>();
  });
  for (int draw : {0, 1}) {
    SCOPED_TRACE(draw);
    gm().SwitchMode(PlayMode::VeinConnector);
    game->Advance(0.6f);
    testing::HeldSwitchPanel::held = nullptr;
    game->SeedNextRepairGame(draw);
    gm().SetCurrentVeinNeedFixID(BodyPathType::Stomach);
    gm().SwitchMode(PlayMode::MiniGameShooting);
    EXPECT_EQ(gm().miniGameMode, draw);
    EXPECT_EQ(Music(*game), "virusBg");
    EXPECT_TRUE(CameraOn(gm().cameraManager->veinConectorCamera));
    ASSERT_TRUE(testing::HeldSwitchPanel::held);
    testing::HeldSwitchPanel::held();
    const std::string game1 = draw == 1 ? "tapping" : "shooting";
    EXPECT_EQ(Calls().back(), game1 + ".InitViruss Stomach");
    EXPECT_FALSE(CameraOn(gm().cameraManager->veinConectorCamera));
    engine::Camera* expected = draw == 1 ? gm().miniGameMouseVirusManager->cameraMode
                                         : gm().miniGameShootVirussManager->cameraMode;
    EXPECT_TRUE(CameraOn(expected));
  }
}

TEST_F(SwitchModeTest, WithSoundOffASwitchLeavesTheMusicClip) {
  game->Data().settingDataSave.ChangeSoundStatus(false);
  gm().SwitchMode(PlayMode::OrganDryer);
  EXPECT_EQ(Music(*game), "veinBg");
  game->Data().settingDataSave.ChangeSoundStatus(true);
  EXPECT_EQ(Music(*game), "veinBg");
  gm().SwitchMode(PlayMode::SkeletonConstructor);
  EXPECT_EQ(Music(*game), "skeletonBg");
}

TEST_F(SwitchModeTest, LazilyBuiltManagersAreMadeOnceAndReactivated) {
  OrganDryManager* dryer = gm().organDryManager;
  ASSERT_NE(dryer, nullptr);
  dryer->node().SetActive(false);
  EXPECT_EQ(gm().GetOrganDryManager(), dryer);
  EXPECT_TRUE(dryer->node().ActiveSelf());
  EXPECT_EQ(game->World().FindAllByPath("OrganDryManager", true).size(), 1u);
}

TEST(GameManagerLazy, APrefabWithoutItsManagerIsSkippedAndNotBuiltAgain) {
  testing::ModeManagerPrefabs prefabs;
  int built = 0;
  testing::ScopedPrefab bare(OrganDryManager::kPrefab, [&built](engine::World&, engine::Node&) { ++built; });
  GameHarness game;
  EXPECT_EQ(game.Game().organDryManager, nullptr);
  game.Game().SwitchMode(PlayMode::OrganDryer);
  EXPECT_EQ(built, 1);
  EXPECT_EQ(game.Game().GetPlayMode(), PlayMode::OrganDryer);
}

// ---------------------------------------------------------------- end of a playthrough

class EndGameTest : public SwitchModeTest {
 protected:
  // The claim goes through the live record, as the skeleton panel's claim does.
  void CompleteSkeleton() { game->Data().skeletonConstructSave.FinishGame(); }
};

TEST_F(EndGameTest, TheEndingNeedsBothTheBodyAndTheSkeleton) {
  BodyDataSave& body = game->Data().bodyDataSave;
  body.isComplete = true;
  gm().CheckEndGame();
  EXPECT_EQ(CountOf("ending.StartScene"), 0);

  body.isComplete = false;
  CompleteSkeleton();
  gm().CheckEndGame();
  EXPECT_EQ(CountOf("ending.StartScene"), 0);

  body.isComplete = true;
  gm().CheckEndGame();
  EXPECT_EQ(CountOf("ending.StartScene"), 1);
}

TEST_F(EndGameTest, ClaimingTheBodyShowsTheEndingOnlyWhenTheSkeletonIsAlreadyClaimed) {
  BodyDataSave& body = game->Data().bodyDataSave;
  body.countBodyDone = 7;  // every organ full
  ASSERT_TRUE(gm().CheckAbleToClaimBodyComplete());
  gm().ClaimBodyComplete();
  EXPECT_TRUE(body.isComplete);
  EXPECT_FALSE(gm().CheckAbleToClaimBodyComplete());
  EXPECT_EQ(CountOf("ending.StartScene"), 0);

  // The skeleton's claim comes later and asks again.
  CompleteSkeleton();
  gm().CheckEndGame();
  EXPECT_EQ(CountOf("ending.StartScene"), 1);
}

TEST_F(EndGameTest, TheEndingTurnsTheCamerasOffAndPreparesTheNextPlaythroughInOrder) {
  gm().ShowEndGame();
  EXPECT_EQ(Calls(), (std::vector<std::string>{"ending.StartScene", "skeleton.SetNewData", "dryer.SetNewData"}));
  EXPECT_FALSE(CameraOn(gm().cameraManager->veinConectorCamera));
  EXPECT_FALSE(game->UI().IsHavePopUpOnScene());
  gm().PlayNewGame();
  game->Advance(0.6f);
  EXPECT_EQ(gm().GetPlayMode(), PlayMode::VeinConnector);
  EXPECT_TRUE(CameraOn(gm().cameraManager->veinConectorCamera));
}

TEST_F(EndGameTest, TheDebugKeyEndsThePlaythroughOnlyInTestBuilds) {
  game->Key("s");
  EXPECT_EQ(CountOf("ending.StartScene"), 0);
  game->Profile().versionStatus = VersionStatus::NoCheat;
  game->Key("s");
  EXPECT_EQ(CountOf("ending.StartScene"), 1);
}

// ---------------------------------------------------------------- economy entry points

TEST_F(SwitchModeTest, AnAddedVeinGoesToTheRecordOnlyWhenThePathCanTakeOne) {
  // A locked organ cannot take a vein.
  const std::string before = store.GetString("BodyDataSave");
  EXPECT_FALSE(gm().OnAddVein(BodyPathType::Brain));
  EXPECT_EQ(store.GetString("BodyDataSave"), before);
}

TEST_F(SwitchModeTest, AMergeWithNothingToMergeChangesNothing) {
  const std::string before = store.GetString("BodyDataSave");
  const size_t nodes = game->World().FindAllByPath("Heart", true).size();
  gm().OnMerge();
  EXPECT_EQ(store.GetString("BodyDataSave"), before);
  EXPECT_EQ(game->World().FindAllByPath("Heart", true).size(), nodes);
}

TEST_F(SwitchModeTest, CoinChecksCompareWithTheRecordsCoin) {
  BodyDataSave& body = game->Data().bodyDataSave;
  body.bloodCoin = BigNumber(50);
  EXPECT_TRUE(gm().IsEnoughCoin(50.0f));
  EXPECT_FALSE(gm().IsEnoughCoin(50.5f));
  gm().ConsumeBloodCoin(20.0f);
  EXPECT_TRUE(gm().IsEnoughCoin(30.0f));
  EXPECT_FALSE(gm().IsEnoughCoin(31.0f));
}

// ---------------------------------------------------------------- haptics and interstitials

TEST_F(SwitchModeTest, HapticsPlayTheirPatternsOnlyWithVibrationOn) {
  game->Haptics().patterns.clear();
  gm().SuccessVibration();
  gm().SuccessWarning();
  gm().NoticeVibration();
  EXPECT_EQ(game->Haptics().patterns, (std::vector<std::string>{"success", "warning", "failure"}));
  game->Data().settingDataSave.ChangeVibrationStatus(false);
  gm().SuccessVibration();
  gm().SuccessWarning();
  gm().NoticeVibration();
  EXPECT_EQ(game->Haptics().patterns.size(), 3u);
}

TEST(GameManagerInterstitial, NoAdsForbidsInterstitialsWhateverTheTutorialSays) {
  struct Case {
    bool noAds;
    bool withTutorial;
    bool dryOrgan2Done;
    bool good;
  };
  const Case cases[] = {
      {false, true, true, true},   {false, true, false, false}, {true, true, true, false},
      {true, true, false, false},  {false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "noAds " << c.noAds << " tutorial " << c.withTutorial << " done " << c.dryOrgan2Done);
    std::unique_ptr<testing::ScopedPrefab> tutorial;
    if (c.withTutorial)
      tutorial = std::make_unique<testing::ScopedPrefab>(TutorialManager::kPrefab, [done = c.dryOrgan2Done](engine::World&, engine::Node& root) {
        auto& t = root.AddComponent<testing::FixedTutorial>();
        t.finished = {TutorialType::PurchaseBlood, TutorialType::DryOrgan};
        if (done) t.finished.push_back(TutorialType::DryOrgan2);
      });
    GameHarness game;
    if (c.noAds) game.Data().resourseSave.GetNoAds();
    EXPECT_EQ(game.Game().GoodToShowInter(), c.good);
  }
}

}  // namespace
}  // namespace game
