// A heart attack as a player meets it in a whole game: one that falls due in the heart's first
// beat of a start, the heart staying still while the attack lasts, and pop-ups that open during
// the attack waiting until the heart is revived.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/spatial/Camera.h"
#include "engine/ui/RectTransform.h"
#include "game/circulation/BodyDataSave.h"
#include "game/circulation/BodyManager.h"
#include "game/circulation/HeartPath.h"
#include "game/flow/GameManager.h"
#include "game/heartattack/HeartAttackManager.h"
#include "game/heartattack/PanelHeartAttack.h"
#include "game/presentation/AudioClip.h"
#include "game/presentation/AudioManager.h"
#include "game/presentation/AudioSource.h"
#include "game/presentation/CameraManager.h"
#include "game/save/PlayerData.h"
#include "game/ui/UIManager.h"
#include "platform/store/MemoryPreferenceStore.h"
#include "support/GameHarness.h"

namespace game {
namespace {

bool Shown(GameHarness& game, UIPanelType type) {
  auto it = game.UI().listPanel.find(type);
  return it != game.UI().listPanel.end() && it->second != nullptr && it->second->ActiveInHierarchy();
}

int CountOf(const std::vector<std::string>& patterns, const std::string& pattern) {
  return static_cast<int>(std::count(patterns.begin(), patterns.end(), pattern));
}

std::string Music(GameHarness& game) {
  AudioSource* bg = game.Audio()._SourceBG;
  return bg->clip != nullptr ? bg->clip->Name() : "";
}

// A returning player who owns five organs, each fed by strong veins, but never bought a bigger
// reservoir: the first beat of the next start costs more than the heart holds, and every one of
// the five paths comes up empty in it. That is the fifth empty dispatch: a heart attack.
void SaveAPlayerWhoseFirstBeatStopsTheHeart(engine::IPreferenceStore& store) {
  GameHarness first({.store = &store});
  BodyDataSave& body = first.Data().bodyDataSave;
  ASSERT_EQ(body.levelBloodSave, 0);
  const std::pair<BodyPathType, std::vector<int>> veins[] = {{BodyPathType::Brain, {3, 3, 3}},
                                                              {BodyPathType::Kidney1, {3}},
                                                              {BodyPathType::Kidney2, {3}},
                                                              {BodyPathType::Stomach, {3}},
                                                              {BodyPathType::Lungs1, {3}}};
  body.vensSaves.clear();
  for (const auto& [path, levels] : veins) {
    VensSave save;
    save.bodyType = path;
    save.level = levels;
    body.vensSaves.push_back(save);
  }
  body.levelVeinSave = 7;
  body.currentLevel = 12;
  body.nextBodyPath = BodyPathType::Lungs2;
  body.IsMarkChangeData();
  body.SaveData();
}

class HeartAttackAtStartUp : public ::testing::Test {
 protected:
  void SetUp() override {
    SaveAPlayerWhoseFirstBeatStopsTheHeart(store);
    game = std::make_unique<GameHarness>(GameHarness::Options{.store = &store});
    ASSERT_TRUE(game->Game().StartUpDone());
    heart = game->Game().bodyManager->heartPath;
    manager = game->Game().heartAttackManager;
    ASSERT_NE(heart, nullptr);
    ASSERT_NE(manager, nullptr);
  }

  platform::MemoryPreferenceStore store;
  std::unique_ptr<GameHarness> game;
  HeartPath* heart = nullptr;
  HeartAttackManager* manager = nullptr;
};

TEST_F(HeartAttackAtStartUp, OpensTheHeartAttackModeAlone) {
  game->Advance(0.6f);  // the camera's move
  EXPECT_EQ(game->Game().GetPlayMode(), PlayMode::HeartAttack);
  EXPECT_TRUE(Shown(*game, UIPanelType::PanelHeartAttack));
  EXPECT_FALSE(Shown(*game, UIPanelType::PanelVeinConnector));
  EXPECT_TRUE(heart->onStopBlood);
  EXPECT_TRUE(manager->shockStictObj->ActiveInHierarchy());
  EXPECT_TRUE(game->Cameras().heartAttackCamera->node().ActiveInHierarchy());
  EXPECT_FALSE(game->Cameras().veinConectorCamera->node().ActiveInHierarchy());
  EXPECT_EQ(Music(*game), "heartAttackBg");
}

TEST_F(HeartAttackAtStartUp, TheStoppedHeartDoesNotBeatDuringTheAttack) {
  // A beat of the stopped heart would still send blood down the veins it cannot pay: the
  // experience would grow and the empty reservoir would warn on every beat.
  const int exp = game->Data().bodyDataSave.currentExp;
  const int warnings = CountOf(game->Haptics().patterns, "warning");
  game->Advance(3.0f * heart->timeCallBloodNormal + 0.5f);
  EXPECT_EQ(game->Data().bodyDataSave.currentExp, exp);
  EXPECT_EQ(CountOf(game->Haptics().patterns, "warning"), warnings);
  EXPECT_EQ(game->Game().GetPlayMode(), PlayMode::HeartAttack);
  EXPECT_TRUE(heart->onStopBlood);
}

}  // namespace
}  // namespace game
