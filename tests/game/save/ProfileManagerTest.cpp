// The profile manager: every record loaded when it is created, in order, from the World's store.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>

#include "SaveTestSupport.h"
#include "engine/core/World.h"
#include "engine/core/Node.h"
#include "game/flow/GameManager.h"
#include "game/presentation/AudioManager.h"
#include "game/presentation/AudioSource.h"
#include "game/save/ProfileManager.h"

namespace {

using game::ProfileManager;
using game::VersionStatus;

class ProfileManagerTest : public ::testing::Test {
 protected:
  // A new World on the same store: what a restart of the game sees.
  ProfileManager& Start() {
    world_.reset();
    world_ = std::make_unique<engine::World>();
    world_->services().SetStore(&store);
    world_->services().SetClock(&clock);
    return ProfileManager::Instance();
  }

  // As the boot builds it: the game manager and its audio manager first, then the profile.
  ProfileManager& StartWithAudio() {
    world_.reset();
    world_ = std::make_unique<engine::World>();
    world_->services().SetStore(&store);
    world_->services().SetClock(&clock);
    engine::Node& gameNode = world_->CreateNode(game::GameManager::kSingletonName);
    gameNode.SetActive(false);
    game::GameManager& gm = gameNode.AddComponent<game::GameManager>();
    gm.audioManager = &gameNode.CreateChild("AudioManager").AddComponent<game::AudioManager>();
    gameNode.SetActive(true);
    return ProfileManager::Instance();
  }

  game::AudioSource& Music() { return *game::GameManager::Instance().audioManager->_SourceBG; }

  savetest::CountingStore store;
  savetest::FixedClock clock;
  savetest::LogCapture log;
  std::unique_ptr<engine::World> world_;
};

TEST_F(ProfileManagerTest, CreatingItLoadsEveryRecordInTheLoadOrder) {
  Start();
  // The full load order; records that do not exist yet are simply absent from the writes.
  const std::array<std::string, 7> order = {"ALManagerAndSave", "ResourseSave", "TutorialSave",
                                            "OrganDryerSave",   "BodyDataSave", "SkeletonConstructSave",
                                            "SettingDataSave"};
  std::vector<std::string> expected;
  for (const auto& key : order)
    if (store.HasKey(key)) expected.push_back(key);
  // A first-run set-up may write its record more than once; the order of first writes counts.
  std::vector<std::string> firstWrites;
  for (const auto& key : store.writeOrder)
    if (std::find(firstWrites.begin(), firstWrites.end(), key) == firstWrites.end()) firstWrites.push_back(key);
  EXPECT_EQ(firstWrites, expected);
  EXPECT_TRUE(store.HasKey("ResourseSave"));
  EXPECT_TRUE(store.HasKey("SettingDataSave"));
  EXPECT_TRUE(ProfileManager::Instance().IsSoundOn());
  EXPECT_FALSE(ProfileManager::Instance().IsEffectOn());
}

TEST_F(ProfileManagerTest, ARestartRestoresTheRecordsAndWritesNothing) {
  {
    ProfileManager& profile = Start();
    profile.playerData.settingDataSave.ChangeSoundStatus(false);
    profile.playerData.resourseSave.PlayFirstGame();
  }
  store.writeOrder.clear();
  ProfileManager& restarted = Start();
  EXPECT_FALSE(restarted.IsSoundOn());
  EXPECT_FALSE(restarted.playerData.resourseSave.firstGame);
  EXPECT_TRUE(store.writeOrder.empty());
}

TEST_F(ProfileManagerTest, AnUnreadableRecordIsKeptAsideAndTheOthersLoad) {
  Start().playerData.resourseSave.GetNoAds();
  store.SetString("SettingDataSave", "{\"soundOn\":fals");

  ProfileManager& profile = Start();

  EXPECT_EQ(store.GetString("SettingDataSave.unreadable.20261223T101500Z"), "{\"soundOn\":fals");
  EXPECT_TRUE(profile.IsSoundOn());  // the first-run settings
  EXPECT_TRUE(profile.playerData.resourseSave.noAds);
  EXPECT_EQ(log.Count(engine::LogLevel::Error, {"SettingDataSave.unreadable.20261223T101500Z"}), 1);
}

TEST_F(ProfileManagerTest, FlavourDecidesTheTestTools) {
  struct Case {
    VersionStatus status;
    bool cheat;
    bool debug;
  };
  ProfileManager& profile = Start();
  for (const Case& c : {Case{VersionStatus::Publish, false, false}, Case{VersionStatus::Cheat, true, true},
                        Case{VersionStatus::NoCheat, false, true}, Case{VersionStatus::Normal, false, false}}) {
    profile.versionStatus = c.status;
    EXPECT_EQ(profile.IsShowCheat(), c.cheat) << game::EnumName(c.status);
    EXPECT_EQ(profile.IsShowDebug(), c.debug) << game::EnumName(c.status);
  }
}

TEST_F(ProfileManagerTest, SoundSettingReachesTheAudioWhenLoadedAndWhenChanged) {
  StartWithAudio().playerData.settingDataSave.ChangeSoundStatus(false);
  EXPECT_TRUE(Music().Mute());
  ProfileManager::Instance().playerData.settingDataSave.ChangeSoundStatus(true);
  EXPECT_FALSE(Music().Mute());
  ProfileManager::Instance().playerData.settingDataSave.ChangeSoundStatus(false);

  // A restart with the sound off: loading the records mutes the new music player.
  StartWithAudio();
  EXPECT_TRUE(Music().Mute());
}

TEST_F(ProfileManagerTest, LoadingWithoutAGameManagerCreatesNone) {
  Start();
  EXPECT_EQ(game::GameManager::Find(), nullptr);
}

TEST_F(ProfileManagerTest, ConfigurationIsInPlace) {
  EXPECT_EQ(Start().dataConfig.bodyDataConfig.levelExp.size(), 100u);
}

}  // namespace
