// The opening of a first run and the ending of a playthrough, played through the game: their
// length, what the player sees meanwhile, real-time waits against a frozen time scale, and where
// each hands the game back.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/Node.h"
#include "engine/spatial/Camera.h"
#include "engine/ui/Image.h"
#include "game/circulation/BodyDataSave.h"
#include "game/flow/GameManager.h"
#include "game/save/PlayerData.h"
#include "game/scenes/EndingScene.h"
#include "game/scenes/OpeningScene.h"
#include "game/ui/UIManager.h"
#include "support/GameHarness.h"

namespace game {
namespace {

bool Shown(GameHarness& game, UIPanelType type) {
  auto it = game.UI().listPanel.find(type);
  return it != game.UI().listPanel.end() && it->second->ActiveInHierarchy();
}

TEST(OpeningScene, PlaysEightAndAHalfSecondsOnItsOwnCameraThenTheMainModeAndThePreProcessScreen) {
  GameHarness game;
  auto* opening = dynamic_cast<OpeningScene*>(game.Game().openingManager);
  ASSERT_NE(opening, nullptr);
  EXPECT_EQ(engine::Camera::Main(game.World()), opening->openingCamera);
  EXPECT_FALSE(Shown(game, UIPanelType::PanelVeinConnector));
  game.Advance(3.4f);
  EXPECT_FALSE(opening->caseAnimator->enabled());
  game.Advance(0.2f);  // 3.5 s: the camera has closed in, the case opens
  EXPECT_TRUE(opening->caseAnimator->enabled());
  game.Advance(3.8f);
  EXPECT_FALSE(opening->camAnimator->enabled());
  game.Advance(0.2f);  // 7.5 s: the push-in on the heart
  EXPECT_TRUE(opening->camAnimator->enabled());
  game.Advance(0.8f);
  EXPECT_FALSE(game.Game().inited);
  game.Advance(0.2f);  // 8.5 s: the game begins
  EXPECT_TRUE(game.Game().inited);
  EXPECT_FALSE(opening->node().ActiveSelf());
  EXPECT_EQ(game.Game().GetPlayMode(), PlayMode::VeinConnector);
  EXPECT_TRUE(Shown(game, UIPanelType::PanelVeinConnector));
  EXPECT_TRUE(Shown(game, UIPanelType::PanelPreProcess));
  EXPECT_NE(engine::Camera::Main(game.World()), opening->openingCamera);
}

TEST(OpeningScene, AFrozenTimeScaleHoldsTheCameraMoveButNotTheWaits) {
  GameHarness game;
  auto* opening = dynamic_cast<OpeningScene*>(game.Game().openingManager);
  ASSERT_NE(opening, nullptr);
  game.World().time().timeScale = 0.0f;
  game.Advance(8.0f);
  // The real-time waits ran; the move to the second mark is held, so the case stays shut.
  EXPECT_TRUE(opening->IsPlaying());
  EXPECT_FALSE(opening->caseAnimator->enabled());
  game.World().time().timeScale = 1.0f;
  game.Advance(0.7f);
  EXPECT_TRUE(opening->caseAnimator->enabled());
  game.Advance(5.2f);
  EXPECT_TRUE(game.Game().inited);
}

// A returning player in a test build, where the S key ends the playthrough.
class EndingScene : public ::testing::Test {
 protected:
  void SetUp() override {
    {
      GameHarness first({.store = &store});
      first.Advance(10.0f);
    }
    game = std::make_unique<GameHarness>(GameHarness::Options{.store = &store, .versionStatus = VersionStatus::Cheat});
    ASSERT_TRUE(game->Game().inited);
  }
  platform::MemoryPreferenceStore store;
  std::unique_ptr<GameHarness> game;
};

TEST_F(EndingScene, TheDebugKeyPlaysItWhileTheNextChapterIsPreparedAndItEndsInTheMainMode) {
  const int chapter = game->Data().bodyDataSave.chapter;
  game->Key("s");
  game->Frames(1);
  auto* ending = dynamic_cast<game::EndingScene*>(game->Game().endingManager);
  ASSERT_NE(ending, nullptr);
  EXPECT_TRUE(ending->IsPlaying());
  EXPECT_EQ(game->Data().bodyDataSave.chapter, chapter + 1);
  EXPECT_FALSE(Shown(*game, UIPanelType::PanelVeinConnector));
  EXPECT_EQ(engine::Camera::Main(game->World()), ending->endingCamera);
  EXPECT_NEAR(ending->lightImg->color.a, 1.0f, 0.05f);

  game->Advance(1.1f);  // the light has faded away: the body stands
  EXPECT_LT(ending->lightImg->color.a, 0.05f);
  EXPECT_TRUE(ending->humanAnimator->enabled());
  EXPECT_FALSE(ending->humanAnimator->GetBool(game::EndingScene::kDanceParam));
  game->Advance(1.6f);
  EXPECT_TRUE(ending->humanAnimator->GetBool(game::EndingScene::kDanceParam));
  game->Advance(5.0f);
  EXPECT_TRUE(ending->IsPlaying());  // the light swells again
  game->Advance(2.0f);
  EXPECT_FALSE(ending->IsPlaying());
  EXPECT_FALSE(ending->node().ActiveSelf());
  EXPECT_EQ(game->Game().GetPlayMode(), PlayMode::VeinConnector);
  EXPECT_TRUE(Shown(*game, UIPanelType::PanelVeinConnector));

  // A second ending re-uses the same scene from its start.
  game->Key("s");
  game->Frames(1);
  EXPECT_EQ(game->Game().endingManager, ending);
  EXPECT_TRUE(ending->IsPlaying());
  EXPECT_NEAR(ending->lightImg->color.a, 1.0f, 0.05f);
}

TEST(EndingSceneBuild, ThePlayersBuildIgnoresTheDebugKey) {
  platform::MemoryPreferenceStore store;
  {
    GameHarness first({.store = &store});
    first.Advance(10.0f);
  }
  GameHarness game({.store = &store});
  const int chapter = game.Data().bodyDataSave.chapter;
  game.Key("s");
  game.Frames(2);
  EXPECT_EQ(game.Game().endingManager, nullptr);
  EXPECT_EQ(game.Data().bodyDataSave.chapter, chapter);
}

}  // namespace
}  // namespace game
