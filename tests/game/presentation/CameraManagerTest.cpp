// The cameras of the modes: which one is main in each mode, how they are switched, framed and
// zoomed, and the authored framings asset.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "engine/spatial/Camera.h"
#include "game/flow/GameManager.h"
#include "game/foundation/AssetError.h"
#include "game/presentation/CameraManager.h"
#include "game/ui/UIManager.h"
#include "support/GameHarness.h"
#include "support/SeamRecorders.h"

namespace game {
namespace {

bool On(engine::Camera* camera) { return camera != nullptr && camera->node().ActiveInHierarchy(); }

class CameraManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    { GameHarness first({.store = &store}); }
    game = std::make_unique<GameHarness>(GameHarness::Options{.store = &store});
  }
  GameManager& gm() { return game->Game(); }
  CameraManager& cams() { return game->Cameras(); }

  testing::ModeManagerPrefabs prefabs;
  platform::MemoryPreferenceStore store;
  std::unique_ptr<GameHarness> game;
};

TEST_F(CameraManagerTest, TheMainCameraFollowsThePlayMode) {
  gm().GetMiniGameShootVirussManager();
  gm().GetMiniGameMouseVirusManager();
  struct Case {
    PlayMode mode;
    int miniGame;
    std::function<engine::Camera*()> expected;
  };
  const Case cases[] = {
      {PlayMode::VeinConnector, 0, [&] { return cams().veinConectorCamera; }},
      {PlayMode::MuscleConstructor, 0, [&] { return cams().veinConectorCamera; }},
      {PlayMode::HeartAttack, 0, [&] { return cams().heartAttackCamera; }},
      {PlayMode::OrganDryer, 0, [&] { return gm().organDryManager->dryerCam; }},
      {PlayMode::SkeletonConstructor, 0, [&] { return gm().skeletonConstructManager->skeletonCam; }},
      {PlayMode::MiniGameShooting, 0, [&] { return gm().miniGameShootVirussManager->cameraMode; }},
      {PlayMode::MiniGameShooting, 1, [&] { return gm().miniGameMouseVirusManager->cameraMode; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(EnumName(c.mode)) + " " + std::to_string(c.miniGame));
    gm().playMode = c.mode;
    gm().miniGameMode = c.miniGame;
    ASSERT_NE(c.expected(), nullptr);
    EXPECT_EQ(cams().GetMainCamera(), c.expected());
  }
}

TEST_F(CameraManagerTest, TheDryerCameraIsTakenFromItsManagerOnFirstUseAndKept) {
  cams().organDryerCamera = nullptr;  // as before anything asked for it
  gm().playMode = PlayMode::OrganDryer;
  engine::Camera* dryerCam = gm().organDryManager->dryerCam;
  EXPECT_EQ(cams().GetMainCamera(), dryerCam);
  EXPECT_EQ(cams().organDryerCamera, dryerCam);
  gm().organDryManager->dryerCam = nullptr;
  EXPECT_EQ(cams().GetMainCamera(), dryerCam);
}

TEST_F(CameraManagerTest, TurningAllOffLeavesTheTappingCameraAlone) {
  gm().GetMiniGameMouseVirusManager();
  gm().playMode = PlayMode::MiniGameShooting;
  gm().miniGameMode = 1;
  cams().SwitchCamToMiniGame();
  engine::Camera* tapping = gm().miniGameMouseVirusManager->cameraMode;
  ASSERT_TRUE(On(tapping));
  cams().TurnOffAllCamera();
  EXPECT_TRUE(On(tapping));
  EXPECT_FALSE(On(cams().veinConectorCamera));
  EXPECT_FALSE(On(cams().heartAttackCamera));
}

TEST_F(CameraManagerTest, SwitchingFramesTheCameraOverHalfASecond) {
  engine::Camera* heart = cams().heartAttackCamera;
  heart->node().SetPosition({3.0f, 3.0f, -10.0f});
  heart->orthographicSize = 12.0f;
  cams().SwitchCamToHeartMode();
  EXPECT_TRUE(On(heart));
  EXPECT_FALSE(On(cams().veinConectorCamera));
  game->Advance(0.25f);
  EXPECT_LT(heart->orthographicSize, 12.0f);
  EXPECT_GT(heart->orthographicSize, cams().heartCamInfo.zoomValue);
  game->Advance(0.3f);
  EXPECT_FLOAT_EQ(heart->orthographicSize, cams().heartCamInfo.zoomValue);
  const glm::vec3 at = heart->node().Position();
  EXPECT_FLOAT_EQ(at.x, cams().heartCamInfo.position.x);
  EXPECT_FLOAT_EQ(at.y, cams().heartCamInfo.position.y);
  EXPECT_FLOAT_EQ(at.z, cams().heartCamInfo.position.z);
}

TEST_F(CameraManagerTest, DopingZoomsInFirstAndBurstsAfterTheZoom) {
  engine::Camera* vein = cams().veinConectorCamera;
  ASSERT_TRUE(On(vein));
  // The framing of the return to the main mode is still running: the zoom wins over it.
  int bursts = 0;
  cams().ZoomVeinCamera(3.0f, 0.25f, [&] { ++bursts; });
  game->Advance(0.1f);
  EXPECT_EQ(bursts, 0);
  game->Advance(0.25f);
  EXPECT_EQ(bursts, 1);
  EXPECT_FLOAT_EQ(vein->orthographicSize, 3.0f);
  cams().ZoomVeinCameraDefault();
  game->Advance(0.6f);
  EXPECT_FLOAT_EQ(vein->orthographicSize, cams().veinCamInfo.zoomValue);
}

TEST_F(CameraManagerTest, ASwitchDuringTheDopingZoomStillLetsTheBurstCome) {
  int bursts = 0;
  cams().ZoomVeinCamera(3.0f, 0.25f, [&] { ++bursts; });
  game->Advance(0.1f);
  cams().SwitchCamToHeartMode();
  cams().SwitchCamToVeinMode();
  EXPECT_EQ(bursts, 1);
  game->Advance(0.6f);
  EXPECT_EQ(bursts, 1);
  EXPECT_FLOAT_EQ(cams().veinConectorCamera->orthographicSize, cams().veinCamInfo.zoomValue);
}

TEST_F(CameraManagerTest, DopingClosesTheHudAtOnceAndZoomsTheMainCamera) {
  auto hudShown = [&] {
    auto it = game->UI().listPanel.find(UIPanelType::PanelVeinConnector);
    return it != game->UI().listPanel.end() && it->second->ActiveInHierarchy();
  };
  ASSERT_TRUE(hudShown());
  gm().OnDoping();
  EXPECT_FALSE(hudShown());
  game->Advance(0.3f);
  EXPECT_FLOAT_EQ(cams().veinConectorCamera->orthographicSize, GameManager::kDopingZoomSize);
}

// ---------------------------------------------------------------- room for the banner

// The canvas row a world height is seen at through a framing (the view is 1920 pixels tall).
float RowOf(const CameraInfo& info, float worldY) { return 960.0f + (info.position.y - worldY) * 960.0f / info.zoomValue; }
float WorldAt(const CameraInfo& info, float row) { return info.position.y + (960.0f - row) * info.zoomValue / 960.0f; }

TEST(CameraRoomAtBottom, TheTopRowStaysAndTheBottomRowRisesByTheRoom) {
  const CameraInfo authored{{0.0f, 0.4f, -10.0f}, 9.0f};
  struct Case {
    float room, top, bottom;
  };
  const Case cases[] = {{100, 340, 1590}, {150, 340, 1590}, {100, 200, 1700}, {50, 900, 1000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "room " << c.room << " rows " << c.top << ".." << c.bottom);
    const CameraInfo framed = WithRoomAtBottom(authored, c.room, c.top, c.bottom);
    EXPECT_NEAR(RowOf(framed, WorldAt(authored, c.top)), c.top, 0.01f);
    EXPECT_NEAR(RowOf(framed, WorldAt(authored, c.bottom)), c.bottom - c.room, 0.01f);
    EXPECT_GT(framed.zoomValue, authored.zoomValue) << "the body is seen smaller, not cut";
    EXPECT_FLOAT_EQ(framed.position.x, authored.position.x);
    EXPECT_FLOAT_EQ(framed.position.z, authored.position.z);
  }
  // No room asked, or more room than the body has: the authored framing.
  for (float room : {0.0f, -10.0f, 1250.0f}) {
    const CameraInfo same = WithRoomAtBottom(authored, room, 340, 1590);
    EXPECT_FLOAT_EQ(same.zoomValue, authored.zoomValue);
    EXPECT_FLOAT_EQ(same.position.y, authored.position.y);
  }
}

// ---------------------------------------------------------------- the asset

std::string WriteTemp(const std::string& name, const std::string& text) {
  const std::string path = ::testing::TempDir() + "/" + name;
  FILE* f = std::fopen(path.c_str(), "w");
  std::fputs(text.c_str(), f);
  std::fclose(f);
  return path;
}

TEST(CameraFramingsAsset, TheAuthoredAssetFramesTheWholeBody) {
  const CameraFramings f = CameraFramings::Load(CameraFramings::Path());
  // The body spans about 6.6 world units above and below the heart.
  EXPECT_GE(f.veinCamInfo.zoomValue, 7.0f);
  EXPECT_LT(f.heartCamInfo.zoomValue, f.veinCamInfo.zoomValue);
  EXPECT_LT(f.veinCamInfo.position.z, 0.0f);
}

TEST(CameraFramingsAsset, ABrokenAssetNamesTheFieldAndTheProblem) {
  struct Case {
    const char* text;
    const char* field;
    const char* problem;
  };
  const Case cases[] = {
      {R"({"VeinConnector": {"position": [0, 0, -10], "zoomValue": 9}})", "HeartAttack", "missing"},
      {R"({"VeinConnector": {"position": [0, 0, -10], "zoomValue": 0}, "HeartAttack": {"position": [0, 0, -10], "zoomValue": 4}})",
       "VeinConnector.zoomValue", ""},
      {R"({"VeinConnector": {"position": [0, "x", -10], "zoomValue": 9}, "HeartAttack": {"position": [0, 0, -10], "zoomValue": 4}})",
       "VeinConnector.position[1]", ""},
      {R"({"VeinConnector": {"position": [0, 0, -10], "zoomValue": 9, "zoom": 2}, "HeartAttack": {"position": [0, 0, -10], "zoomValue": 4}})",
       "VeinConnector", "zoom"},
      {R"({"VeinConnector": {"position": [0, 0, -10], "zoomValue": 9}, "HeartAttack": {"position": [0, 0, -10], "zoomValue": 4}, "Dryer": {}})",
       "", "Dryer"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const std::string path = WriteTemp("cameras_case.json", c.text);
    try {
      CameraFramings::Load(path);
      ADD_FAILURE() << "accepted";
    } catch (const AssetError& e) {
      EXPECT_EQ(e.file(), path);
      EXPECT_NE(e.field().find(c.field), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.problem), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace game
