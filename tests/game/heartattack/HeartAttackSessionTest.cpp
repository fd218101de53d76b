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
#include "engine/ui/Text.h"
#include "game/circulation/BodyDataSave.h"
#include "game/circulation/BodyManager.h"
#include "game/circulation/HeartPath.h"
#include "game/dryer/OrganDryerSave.h"
#include "game/flow/GameManager.h"
#include "game/heartattack/HeartAttackManager.h"
#include "game/heartattack/PanelHeartAttack.h"
#include "game/presentation/AudioClip.h"
#include "game/presentation/AudioManager.h"
#include "game/presentation/AudioSource.h"
#include "game/presentation/CameraManager.h"
#include "game/save/PlayerData.h"
#include "game/save/ProfileManager.h"
#include "game/ui/PanelUnlockOrgan.h"
#include "game/ui/SpriteDataConfig.h"
#include "game/ui/UIManager.h"
#include "platform/store/MemoryPreferenceStore.h"
#include "support/GameHarness.h"
#include "support/TweakedBodyScene.h"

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
// the five paths comes up empty in it. The authored heart stops only after many dry beats, so
// these start-ups run on a heart that stops at the fifth empty dispatch: in that first beat.
constexpr int kStopsAtTheFifth = 5;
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
    ASSERT_EQ(heart->timeComeZeroSetting, kStopsAtTheFifth);
  }

  TweakedBodyScene scene{nlohmann::json{{"timeComeZeroSetting", kStopsAtTheFifth}}};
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

TEST_F(HeartAttackAtStartUp, ARevivalWhoseFirstBeatRunsDryLeavesTheHeartStill) {
  // Revived, the heart beats at once; with this load that beat runs dry on five paths again and
  // stops the heart. It must not go on beating through the attack that follows.
  game->Advance(PanelHeartAttack::kArmDelay + 0.05f);
  bool revived = false;
  for (int press = 0; press < 8 && !revived; ++press) {
    ASSERT_TRUE(game->Tap("shockBtn"));
    game->Advance(HeartAttackManager::kRechargeSeconds + 0.1f);
    revived = manager->currentShockPoint >= manager->shockPointRequire;
  }
  ASSERT_TRUE(revived);
  ASSERT_TRUE(heart->onStopBlood);
  const int exp = game->Data().bodyDataSave.currentExp;
  const int warnings = CountOf(game->Haptics().patterns, "warning");
  game->Advance(HeartAttackManager::kEndSeconds + 3.0f * heart->timeCallBloodNormal + 0.5f);
  EXPECT_EQ(game->Game().GetPlayMode(), PlayMode::HeartAttack);
  EXPECT_EQ(game->Data().bodyDataSave.currentExp, exp);
  EXPECT_EQ(CountOf(game->Haptics().patterns, "warning"), warnings);
  EXPECT_TRUE(heart->onStopBlood);
}

// The same player at the authored heart: the first beats run dry and say where the way out is,
// and a player who taps on instead stops the heart; shocks bring it back, full.
TEST(HeartAttackSession, TappingAnOverloadedHeartWarnsThenStopsItAndShocksBringItBack) {
  platform::MemoryPreferenceStore store;
  SaveAPlayerWhoseFirstBeatStopsTheHeart(store);
  GameHarness game({.store = &store});
  HeartPath& heart = *game.Game().bodyManager->heartPath;
  game.Advance(0.6f);
  ASSERT_EQ(game.Game().GetPlayMode(), PlayMode::VeinConnector) << "one dry beat stopped the heart";
  engine::Node* line = game.Find("warningEffect/text");
  ASSERT_NE(line, nullptr) << "the running-dry line is not up";
  EXPECT_EQ(line->GetComponent<engine::Text>()->text, "Running dry! Buy BLOOD below");

  constexpr float kTapEvery = 0.27f;
  float tapping = 0;
  for (; tapping < 160.0f && game.Game().GetPlayMode() != PlayMode::HeartAttack; tapping += kTapEvery) {
    game.Tap("Heart");
    game.Advance(kTapEvery);
  }
  ASSERT_EQ(game.Game().GetPlayMode(), PlayMode::HeartAttack);
  EXPECT_GE(tapping, 5.0f) << "the heart stopped before the player could read the warning and buy blood";
  EXPECT_TRUE(Shown(game, UIPanelType::PanelHeartAttack));
  EXPECT_FALSE(Shown(game, UIPanelType::PanelVeinConnector));
  EXPECT_TRUE(heart.onStopBlood);

  // Shock whenever the gauge takes a shock, wherever the marker is, until the heart restarts.
  HeartAttackManager& attack = *game.Game().heartAttackManager;
  auto* panel = game.UI().GetPanelComponent<PanelHeartAttack>(UIPanelType::PanelHeartAttack);
  ASSERT_NE(panel, nullptr);
  int shocks = 0;
  for (int i = 0; i < 200 && game.Game().GetPlayMode() == PlayMode::HeartAttack; ++i) {
    if (panel->ableToShock && !panel->stoped) {
      game.Tap("shockBtn");
      ++shocks;
    }
    game.Advance(0.1f);
  }
  EXPECT_EQ(game.Game().GetPlayMode(), PlayMode::VeinConnector);
  EXPECT_GE(shocks, 1);
  EXPECT_LE(shocks, 5);  // five Worst shocks are the most it can take
  EXPECT_GE(attack.currentShockPoint, attack.shockPointRequire);
  EXPECT_TRUE(Shown(game, UIPanelType::PanelVeinConnector));
  EXPECT_FALSE(heart.onStopBlood);
  // The revived heart's first beats run dry again on this load, but do not chain a new attack.
  game.Advance(3.0f);
  EXPECT_EQ(game.Game().GetPlayMode(), PlayMode::VeinConnector);
}

// ---------------------------------------------------------------- pop-ups during an attack

// Presses SHOCK until the heart is revived and the main mode is back; false when a press could
// not reach the button or the attack did not end.
bool ShockUntilRevived(GameHarness& game) {
  game.Advance(PanelHeartAttack::kArmDelay + 0.05f);
  for (int press = 0; press < 8 && game.Game().GetPlayMode() == PlayMode::HeartAttack; ++press) {
    if (!game.Tap("shockBtn")) return false;
    game.Advance(HeartAttackManager::kRechargeSeconds + HeartAttackManager::kEndSeconds + 0.1f);
  }
  return game.Game().GetPlayMode() == PlayMode::VeinConnector;
}

// A returning player feeding the brain and the lungs with one strong vein each: every beat
// empties the reservoir, so the heart soon stops. The second lung is dried and waits to be
// unlocked.
void SaveAPlayerAboutToUnlockTheSecondLung(engine::IPreferenceStore& store) {
  GameHarness first({.store = &store});
  BodyDataSave& body = first.Data().bodyDataSave;
  body.vensSaves.clear();
  for (BodyPathType path : {BodyPathType::Brain, BodyPathType::Lungs1}) {
    VensSave veins;
    veins.bodyType = path;
    veins.level = {3};
    body.vensSaves.push_back(veins);
  }
  body.levelVeinSave = 3;
  body.currentLevel = 9;
  body.nextBodyPath = BodyPathType::Lungs2;
  body.IsMarkChangeData();
  body.SaveData();
  OrganDryerSave& dryer = first.Data().organDryerSave;
  dryer.dryedOrgan = {BodyPathType::Lungs2};
  dryer.IsMarkChangeData();
  dryer.SaveData();
}

TEST(HeartAttackPopUps, ANewOrganDuringTheAttackWaitsForTheMainModeAndLeavesShockFree) {
  platform::MemoryPreferenceStore store;
  SaveAPlayerAboutToUnlockTheSecondLung(store);
  GameHarness game({.store = &store});
  HeartPath* heart = game.Game().bodyManager->heartPath;
  ASSERT_NE(game.Find("CanvasLungs2/btnUnlock"), nullptr);

  // The heart is one beat from stopping (both paths come up empty in every beat, so the next
  // beat reaches the limit)...
  const float paths = 2;
  for (float t = 0; t < 120.0f && heart->timeComeZero < heart->timeComeZeroSetting - paths; t += game.FrameTime())
    game.Frames(1);
  ASSERT_GE(heart->timeComeZero, heart->timeComeZeroSetting - paths);
  ASSERT_EQ(game.Game().GetPlayMode(), PlayMode::VeinConnector);
  // ...when the player unlocks the lung; its "New organ!" is due 0.7 s later, after that beat.
  game.Advance(0.5f);
  ASSERT_TRUE(game.Tap("CanvasLungs2/btnUnlock"));
  game.Advance(1.0f);
  ASSERT_EQ(game.Game().GetPlayMode(), PlayMode::HeartAttack);
  EXPECT_FALSE(Shown(game, UIPanelType::PanelUnlockOrgan));
  EXPECT_TRUE(Shown(game, UIPanelType::PanelHeartAttack));
  EXPECT_EQ(game.UI().HeldPopUpCount(), 1u);
  EXPECT_TRUE(game.Data().bodyDataSave.IsHaveBodyPath(BodyPathType::Lungs2));  // the unlock itself is done

  ASSERT_TRUE(ShockUntilRevived(game));
  EXPECT_TRUE(Shown(game, UIPanelType::PanelVeinConnector));
  EXPECT_TRUE(Shown(game, UIPanelType::PanelUnlockOrgan));
  EXPECT_TRUE(game.UI().IsHavePopUpOnScene());
  auto* popUp = game.UI().GetPanelComponent<PanelUnlockOrgan>(UIPanelType::PanelUnlockOrgan);
  EXPECT_EQ(popUp->shownSprite, game.Profile().dataConfig.spriteDataConfig.GetBodyPartSprite(BodyPathType::Lungs2));
  game.Advance(0.6f);
  ASSERT_TRUE(game.Tap("PanelUnlockOrgan/btnClose") || game.Tap("btnClose"));
  EXPECT_FALSE(Shown(game, UIPanelType::PanelUnlockOrgan));
  EXPECT_EQ(game.UI().HeldPopUpCount(), 0u);
}

TEST(HeartAttackPopUps, HeldPopUpsShowOneAtATimeInTheOrderTheyWereAsked) {
  platform::MemoryPreferenceStore store;
  { GameHarness first({.store = &store}); }
  GameHarness game({.store = &store});
  const Sprite* lungs = game.Profile().dataConfig.spriteDataConfig.GetBodyPartSprite(BodyPathType::Lungs1);
  const Sprite* liver = game.Profile().dataConfig.spriteDataConfig.GetBodyPartSprite(BodyPathType::Liver);
  game.Game().SwitchMode(PlayMode::HeartAttack);
  game.Advance(0.2f);
  game.UI().ShowPanelUnlockOrgan(lungs);
  game.UI().ShowPanelNotify();
  game.UI().ShowPanelUnlockOrgan(liver);
  EXPECT_EQ(game.UI().HeldPopUpCount(), 3u);
  for (UIPanelType type : {UIPanelType::PanelUnlockOrgan, UIPanelType::PanelNotify}) EXPECT_FALSE(Shown(game, type));

  ASSERT_TRUE(ShockUntilRevived(game));
  auto* organ = game.UI().GetPanelComponent<PanelUnlockOrgan>(UIPanelType::PanelUnlockOrgan);
  EXPECT_TRUE(Shown(game, UIPanelType::PanelUnlockOrgan));
  EXPECT_EQ(organ->shownSprite, lungs);
  EXPECT_FALSE(Shown(game, UIPanelType::PanelNotify));
  // One asked now, in the main mode, queues behind those still waiting.
  game.UI().ShowPanelSetting();
  EXPECT_FALSE(Shown(game, UIPanelType::PanelSetting));

  game.UI().ClosePanelUnlockOrgan();
  EXPECT_TRUE(Shown(game, UIPanelType::PanelNotify));
  EXPECT_FALSE(Shown(game, UIPanelType::PanelUnlockOrgan));
  game.UI().ClosePanelNotify();
  EXPECT_TRUE(Shown(game, UIPanelType::PanelUnlockOrgan));
  EXPECT_EQ(organ->shownSprite, liver);
  game.UI().ClosePanelUnlockOrgan();
  EXPECT_TRUE(Shown(game, UIPanelType::PanelSetting));
  game.UI().ClosePanelSetting();
  EXPECT_EQ(game.UI().HeldPopUpCount(), 0u);

  // With nothing waiting, a pop-up in the main mode shows at once, as ever.
  game.UI().ShowPanelNotify();
  EXPECT_TRUE(Shown(game, UIPanelType::PanelNotify));
}

TEST(HeartAttackPopUps, TheThankYouCoinIsPaidAtOnceAndOnlyItsPanelWaits) {
  platform::MemoryPreferenceStore store;
  { GameHarness first({.store = &store}); }
  GameHarness game({.store = &store});
  game.Game().SwitchMode(PlayMode::HeartAttack);
  const BigNumber before = game.Data().bodyDataSave.bloodCoin;
  game.UI().ShowPanelThankWatchAds();
  EXPECT_EQ(game.UI().HeldPopUpCount(), 1u);
  EXPECT_DOUBLE_EQ(game.Data().bodyDataSave.bloodCoin.ToDouble(), before.ToDouble() + 1000.0);
  EXPECT_FALSE(Shown(game, UIPanelType::PanelThankWatchADS));
}

}  // namespace
}  // namespace game
