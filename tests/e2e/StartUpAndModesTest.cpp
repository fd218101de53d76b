// The whole game from a fresh install: it boots headless, runs its start-up routine, stores its
// two small records in the stored format, switches modes from the HUD, and on the next start
// goes straight to the main mode.
#include <gtest/gtest.h>

#include <string>

#include "engine/spatial/Camera.h"
#include "game/flow/GameBoot.h"
#include "game/flow/GameManager.h"
#include "game/foundation/AssetError.h"
#include "game/presentation/AudioClip.h"
#include "game/presentation/AudioManager.h"
#include "game/presentation/AudioSource.h"
#include "game/presentation/CameraManager.h"
#include "game/save/ProfileManager.h"
#include "game/ui/UIManager.h"
#include "support/GameHarness.h"

namespace game {
namespace {

// Plays until the player is in the game proper (past the opening scene on a first run).
void PlayUntilInited(GameHarness& game) {
  for (int i = 0; i < 30 && !game.Game().inited; ++i) game.Advance(0.5f);
  ASSERT_TRUE(game.Game().inited);
}

bool Shown(GameHarness& game, UIPanelType type) {
  auto it = game.UI().listPanel.find(type);
  return it != game.UI().listPanel.end() && it->second->ActiveInHierarchy();
}

TEST(StartUpAndModes, AFreshInstallStartsWritesItsRecordsAndComesBackToTheMainMode) {
  platform::MemoryPreferenceStore store;
  {
    GameHarness game({.store = &store});
    EXPECT_TRUE(game.Game().StartUpDone());
    EXPECT_EQ(store.GetString("ResourseSave"), R"({"IsChangeData":false,"firstGame":false,"noAds":false})");
    EXPECT_EQ(store.GetString("SettingDataSave"),
              R"({"IsChangeData":false,"soundOn":true,"effectOn":false,"vibrationOn":true})");
    PlayUntilInited(game);
    EXPECT_EQ(game.Game().GetPlayMode(), PlayMode::VeinConnector);
    EXPECT_TRUE(Shown(game, UIPanelType::PanelVeinConnector));

    // A real press on the HUD reaches its button once the opening's pre-process cover has
    // gone: the settings open.
    game.Advance(3.0f);
    ASSERT_TRUE(game.Tap("btnSetting"));
    EXPECT_TRUE(Shown(game, UIPanelType::PanelSetting));
    game.UI().ClosePanelSetting();

    // Through each side mode and back, each with its music once the game is under way.
    const std::pair<PlayMode, const char*> modes[] = {
        {PlayMode::OrganDryer, "dryerBg"}, {PlayMode::VeinConnector, "veinBg"},
        {PlayMode::SkeletonConstructor, "skeletonBg"}, {PlayMode::VeinConnector, "veinBg"}};
    for (const auto& [mode, music] : modes) {
      game.Game().SwitchMode(mode);
      game.Advance(0.6f);
      EXPECT_EQ(game.Game().GetPlayMode(), mode);
      EXPECT_EQ(game.Audio()._SourceBG->clip->Name(), music);
    }
    EXPECT_TRUE(game.Game().cameraManager->veinConectorCamera->node().ActiveInHierarchy());
    EXPECT_EQ(game.Audio()._SourceBG->clip->Name(), "veinBg");
  }

  // The second start: no opening, no first-run set-up, straight into play.
  const std::string resource = store.GetString("ResourseSave");
  GameHarness second({.store = &store});
  EXPECT_TRUE(second.Game().inited);
  EXPECT_EQ(second.Game().GetPlayMode(), PlayMode::VeinConnector);
  EXPECT_TRUE(Shown(second, UIPanelType::PanelVeinConnector));
  EXPECT_FALSE(second.Data().resourseSave.firstGame);
  EXPECT_EQ(store.GetString("ResourseSave"), resource);
}

TEST(StartUpAndModes, SoundSwitchedOffStaysOffAcrossARestart) {
  platform::MemoryPreferenceStore store;
  {
    GameHarness game({.store = &store});
    PlayUntilInited(game);
    game.Data().settingDataSave.ChangeSoundStatus(false);
  }
  EXPECT_EQ(store.GetString("SettingDataSave"),
            R"({"IsChangeData":false,"soundOn":false,"effectOn":false,"vibrationOn":true})");
  GameHarness second({.store = &store});
  EXPECT_FALSE(second.Profile().IsSoundOn());
  AudioSource* music = second.Audio()._SourceBG;
  EXPECT_FLOAT_EQ(second.AudioOutput().Volume(music->Voice()), 0.0f);
}

TEST(StartUpAndModes, ABrokenCameraAssetStopsTheBootNamingFileAndField) {
  const std::string path = ::testing::TempDir() + "/cameras_broken.json";
  {
    FILE* f = std::fopen(path.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fputs(R"({"VeinConnector": {"position": [0, 0], "zoomValue": 9}, "HeartAttack": {"position": [0, 0, -10], "zoomValue": 4}})", f);
    std::fclose(f);
  }
  const std::string original = CameraFramings::Path();
  CameraFramings::SetPath(path);
  engine::World world;
  try {
    BootGame(world);
    ADD_FAILURE() << "the boot went on with a broken asset";
  } catch (const AssetError& e) {
    EXPECT_EQ(e.file(), path);
    EXPECT_NE(e.field().find("VeinConnector"), std::string::npos);
    EXPECT_NE(e.field().find("position"), std::string::npos);
  }
  // Nothing of the game was built.
  EXPECT_TRUE(world.TopLevelNodes().empty());
  CameraFramings::SetPath(original);
}

}  // namespace
}  // namespace game
