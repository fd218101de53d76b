// The audio rules: the growing effect pool, music that restarts only on a new clip, the sound
// switch, and the warning's fixed length.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/World.h"
#include "game/presentation/AudioClip.h"
#include "game/presentation/AudioManager.h"
#include "game/presentation/AudioSource.h"
#include "game/save/ProfileManager.h"
#include "platform/audio/NullAudioOutput.h"
#include "platform/store/MemoryPreferenceStore.h"

namespace game {
namespace {

constexpr float kDt = 1.0f / 60.0f;

class AudioManagerTest : public ::testing::Test {
 protected:
  // Boots a profile (so the settings record is loaded) and an audio manager, then runs the
  // first frame so the manager has started.
  void Boot(const std::string& storedSettings = "") {
    if (!storedSettings.empty()) store.SetString("SettingDataSave", storedSettings);
    world.services().SetStore(&store);
    world.services().SetAudio(&audio);
    ProfileManager::Instance();
    am = &world.CreateNode("AudioManager").AddComponent<AudioManager>();
    Step(kDt);
  }

  void Step(float seconds) {
    for (float t = 0; t < seconds - 1e-6f; t += kDt) {
      audio.Advance(kDt);
      world.Frame(kDt);
    }
  }

  std::string Playing(const AudioSource* source) const {
    return audio.IsPlaying(source->Voice()) ? audio.ClipName(audio.VoiceClip(source->Voice())) : "";
  }

  int PlaysOf(const AudioSource* source) const {
    int n = 0;
    for (const auto& p : audio.Plays())
      if (p.voice == source->Voice()) ++n;
    return n;
  }

  platform::MemoryPreferenceStore store;
  platform::NullAudioOutput audio;
  engine::World world;
  AudioManager* am = nullptr;
};

constexpr const char* kSoundOff = R"({"IsChangeData":false,"soundOn":false,"effectOn":false,"vibrationOn":true})";

TEST_F(AudioManagerTest, StartPlaysTheMainModeMusicWithSoundOn) {
  Boot();
  EXPECT_EQ(Playing(am->_SourceBG), "veinBg");
  EXPECT_TRUE(audio.IsLooping(am->_SourceBG->Voice()));
  EXPECT_FLOAT_EQ(audio.Volume(am->_SourceBG->Voice()), 1.0f);
}

TEST_F(AudioManagerTest, StartWithSoundOffKeepsTheMusicSilent) {
  Boot(kSoundOff);
  EXPECT_EQ(Playing(am->_SourceBG), "");
}

TEST_F(AudioManagerTest, TenEffectsInOneFrameGrowAPoolOfThreeToTen) {
  Boot();
  ASSERT_EQ(am->_SourceEffects.size(), 3u);
  for (int i = 0; i < 10; ++i) am->PlaySoundEffect(SoundId::SFX_UIClick, 1.0f);
  ASSERT_EQ(am->_SourceEffects.size(), 10u);
  for (const AudioSource* s : am->_SourceEffects) EXPECT_EQ(Playing(s), "SFX_UIClick");

  // Once they have finished the pool is reused from its first player and does not shrink.
  Step(0.5f);
  am->PlaySoundEffect(SoundId::SFX_HeartBeat, 1.0f);
  EXPECT_EQ(am->_SourceEffects.size(), 10u);
  EXPECT_EQ(Playing(am->_SourceEffects[0]), "SFX_HeartBeat");
  EXPECT_EQ(Playing(am->_SourceEffects[1]), "");
}

TEST_F(AudioManagerTest, EffectOffZeroesThePoolButAnEffectSetsItsOwnVolume) {
  Boot();  // effectOn is false on every run
  for (const AudioSource* s : am->_SourceEffects) EXPECT_FLOAT_EQ(s->Volume(), 0.0f);
  am->PlaySoundEffect(SoundId::SFX_MergeVein, 1.0f);
  EXPECT_EQ(Playing(am->_SourceEffects[0]), "SFX_MergeVein");
  EXPECT_FLOAT_EQ(audio.Volume(am->_SourceEffects[0]->Voice()), 1.0f);
}

TEST_F(AudioManagerTest, NoneReplaysThePlayersLastClip) {
  Boot();
  am->PlaySoundEffect(SoundId::SFX_PlugVein, 1.0f);
  Step(0.5f);
  am->PlaySoundEffect(SoundId::None, 0.5f);
  EXPECT_EQ(Playing(am->_SourceEffects[0]), "SFX_PlugVein");
  EXPECT_FLOAT_EQ(audio.Volume(am->_SourceEffects[0]->Voice()), 0.5f);
}

TEST_F(AudioManagerTest, MusicRestartsOnlyWhenTheModesClipDiffers) {
  Boot();
  struct Case {
    PlayMode mode;
    const char* clip;
    bool restarts;
  };
  const Case cases[] = {
      {PlayMode::VeinConnector, "veinBg", false},  // already playing since start
      {PlayMode::OrganDryer, "dryerBg", true},
      {PlayMode::OrganDryer, "dryerBg", false},
      {PlayMode::SkeletonConstructor, "skeletonBg", true},
      {PlayMode::MuscleConstructor, "muscleBg", true},
      {PlayMode::HeartAttack, "heartAttackBg", true},
      {PlayMode::MiniGameShooting, "virusBg", true},
      {PlayMode::MiniGameShooting, "virusBg", false},
      {PlayMode::VeinConnector, "veinBg", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(EnumName(c.mode)));
    Step(0.25f);
    const double before = audio.Position(am->_SourceBG->Voice());
    const int plays = PlaysOf(am->_SourceBG);
    am->PlayBGAudio(c.mode, 1.0f);
    EXPECT_EQ(Playing(am->_SourceBG), c.clip);
    EXPECT_EQ(PlaysOf(am->_SourceBG), plays + (c.restarts ? 1 : 0));
    if (!c.restarts) {
      EXPECT_DOUBLE_EQ(audio.Position(am->_SourceBG->Voice()), before);
    }
  }
}

TEST_F(AudioManagerTest, WithSoundOffAModeChangeLeavesTheClipAndSoundOnRestartsTheLastOne) {
  Boot();
  am->PlayBGAudio(PlayMode::OrganDryer, 1.0f);
  am->ChangeMuteStatus(false);
  EXPECT_FLOAT_EQ(audio.Volume(am->_SourceBG->Voice()), 0.0f);

  ProfileManager::Instance().playerData.settingDataSave.soundOn = false;
  am->PlayBGAudio(PlayMode::SkeletonConstructor, 1.0f);
  EXPECT_EQ(am->_SourceBG->clip->Name(), "dryerBg");

  ProfileManager::Instance().playerData.settingDataSave.soundOn = true;
  const int plays = PlaysOf(am->_SourceBG);
  am->ChangeMuteStatus(true);
  EXPECT_EQ(PlaysOf(am->_SourceBG), plays + 1);
  EXPECT_EQ(Playing(am->_SourceBG), "dryerBg");
  EXPECT_FLOAT_EQ(audio.Volume(am->_SourceBG->Voice()), 1.0f);
}

TEST_F(AudioManagerTest, SoundOffSilencesEffectsAndTheLongSounds) {
  Boot();
  am->PlaySoundEffect(SoundId::SFX_UIClick, 1.0f);
  am->PlayLazerSource();
  am->ChangeMuteStatus(false);
  EXPECT_FLOAT_EQ(audio.Volume(am->_SourceEffects[0]->Voice()), 0.0f);
  EXPECT_FLOAT_EQ(audio.Volume(am->lazerSource->Voice()), 0.0f);
  am->ChangeMuteStatus(true);
  EXPECT_FLOAT_EQ(audio.Volume(am->lazerSource->Voice()), 1.0f);
}

TEST_F(AudioManagerTest, NothingStartsWithSoundOff) {
  Boot(kSoundOff);
  am->PlaySoundEffect(SoundId::SFX_UIClick, 1.0f);
  am->PlayLazerSource();
  am->PlayWarningSource();
  am->PlayOrganDrySource();
  am->PlayBGAudio(PlayMode::HeartAttack, 1.0f);
  EXPECT_TRUE(audio.Plays().empty());
}

TEST_F(AudioManagerTest, TheLongSoundsLoopAndStartOnce) {
  Boot();
  am->PlayLazerSource();
  am->PlayLazerSource();
  am->PlayOrganDrySource();
  Step(3.0f);
  EXPECT_EQ(PlaysOf(am->lazerSource), 1);
  EXPECT_EQ(Playing(am->lazerSource), "SFX_LaserLoop");
  EXPECT_EQ(Playing(am->organResource), "SFX_OrganHeater");
  am->StopLaszerSource();
  am->StopOrganDrySource();
  EXPECT_EQ(Playing(am->lazerSource), "");
  EXPECT_EQ(Playing(am->organResource), "");
}

TEST_F(AudioManagerTest, TheWarningStopsOneAndAHalfSecondsAfterItStartedHoweverOftenAsked) {
  Boot();
  am->PlayWarningSource();
  for (int i = 0; i < 8; ++i) {
    Step(0.15f);
    am->PlayWarningSource();
  }
  EXPECT_EQ(PlaysOf(am->warningSource), 1);
  Step(1.5f - 8 * 0.15f - 0.1f);
  EXPECT_EQ(Playing(am->warningSource), "SFX_Warning");
  Step(0.2f);
  EXPECT_EQ(Playing(am->warningSource), "");
  // A later warning is a new one of its own 1.5 s.
  am->PlayWarningSource();
  EXPECT_EQ(PlaysOf(am->warningSource), 2);
}

TEST_F(AudioManagerTest, TheWarningKeepsItsLengthWhileTheGameIsPaused) {
  Boot();
  world.time().timeScale = 0.0f;
  am->PlayWarningSource();
  Step(1.7f);
  EXPECT_EQ(Playing(am->warningSource), "");
}

TEST_F(AudioManagerTest, AStoppedWarningDoesNotCutTheNextOneShort) {
  Boot();
  am->PlayWarningSource();
  Step(1.0f);
  am->StopWarningSource();
  am->PlayWarningSource();
  Step(1.0f);  // the first warning's stop time has passed
  EXPECT_EQ(Playing(am->warningSource), "SFX_Warning");
  Step(0.6f);
  EXPECT_EQ(Playing(am->warningSource), "");
}

TEST_F(AudioManagerTest, EveryEffectHasItsOwnClip) {
  Boot();
  for (SoundId id : kSoundEffects) {
    SCOPED_TRACE(std::string(EnumName(id)));
    const AudioClip* clip = am->ClipOf(id);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->Name(), EnumName(id));
  }
  EXPECT_EQ(am->ClipOf(SoundId::None), nullptr);
}

}  // namespace
}  // namespace game
