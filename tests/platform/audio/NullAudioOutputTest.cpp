#include <gtest/gtest.h>

#include "platform/audio/NullAudioOutput.h"

namespace {

using platform::NullAudioOutput;

engine::AudioClipData Clip(const std::string& name, double seconds, int rate = 1000) {
  return {name, rate, std::vector<float>(static_cast<size_t>(seconds * rate), 0.25f)};
}

class NullAudioOutputTest : public ::testing::Test {
 protected:
  NullAudioOutput audio_;
  engine::ClipId thump_ = audio_.LoadClip(Clip("heartbeat", 0.5));
  engine::ClipId loop_ = audio_.LoadClip(Clip("laser", 0.2));
  engine::VoiceId voice_ = audio_.CreateVoice();
};

TEST_F(NullAudioOutputTest, OneShotPlaysForItsDurationThenStops) {
  EXPECT_DOUBLE_EQ(audio_.ClipDuration(thump_), 0.5);
  audio_.Play(voice_, thump_, false, 0.8f);
  EXPECT_TRUE(audio_.IsPlaying(voice_));
  EXPECT_EQ(audio_.VoiceClip(voice_), thump_);
  audio_.Advance(0.3);
  EXPECT_TRUE(audio_.IsPlaying(voice_));
  EXPECT_NEAR(audio_.Position(voice_), 0.3, 1e-9);
  audio_.Advance(0.2);  // exactly at the end
  EXPECT_FALSE(audio_.IsPlaying(voice_));
  EXPECT_EQ(audio_.VoiceClip(voice_), -1);
}

TEST_F(NullAudioOutputTest, LoopKeepsPlayingAndWrapsUntilStopped) {
  audio_.Play(voice_, loop_, true, 1.0f);
  audio_.Advance(0.5);
  EXPECT_TRUE(audio_.IsPlaying(voice_));
  EXPECT_TRUE(audio_.IsLooping(voice_));
  EXPECT_NEAR(audio_.Position(voice_), 0.1, 1e-9);
  audio_.Stop(voice_);
  EXPECT_FALSE(audio_.IsPlaying(voice_));
}

TEST_F(NullAudioOutputTest, ReplayingRestartsAndEveryStartIsRecorded) {
  const engine::VoiceId other = audio_.CreateVoice();
  audio_.Play(voice_, thump_, false, 2.0f);  // volume clamps to 1
  audio_.Advance(0.4);
  audio_.Play(voice_, thump_, false, 0.5f);
  audio_.Advance(0.4);
  EXPECT_TRUE(audio_.IsPlaying(voice_)) << "the second play must start from the beginning";
  audio_.Play(other, loop_, true, 0.3f);
  EXPECT_FALSE(audio_.IsPlaying(voice_ + 100));
  audio_.SetVolume(other, -1.0f);
  EXPECT_EQ(audio_.Volume(other), 0.0f);

  ASSERT_EQ(audio_.Plays().size(), 3u);
  EXPECT_EQ(audio_.Plays()[0].clipName, "heartbeat");
  EXPECT_EQ(audio_.Plays()[0].volume, 1.0f);
  EXPECT_EQ(audio_.Plays()[2].voice, other);
  EXPECT_TRUE(audio_.Plays()[2].loop);
}

TEST_F(NullAudioOutputTest, NothingPlaysForMissingOrSilentClipsAndUnknownVoices) {
  const engine::ClipId empty = audio_.LoadClip({"empty", 44100, {}});
  const engine::ClipId badRate = audio_.LoadClip({"bad", 0, {0.1f}});
  for (engine::ClipId clip : {engine::ClipId(-1), engine::ClipId(99), empty, badRate}) {
    audio_.Play(voice_, thump_, false, 1.0f);
    audio_.Play(voice_, clip, true, 1.0f);  // replacing with nothing stops the voice
    EXPECT_FALSE(audio_.IsPlaying(voice_)) << "clip " << clip;
  }
  audio_.Play(42, thump_, false, 1.0f);
  audio_.Stop(-1);
  EXPECT_FALSE(audio_.IsPlaying(42));
  EXPECT_EQ(audio_.Plays().size(), 4u);  // only the four real starts
  EXPECT_EQ(audio_.PlayCount(), 4u);
}

TEST(NullAudioOutputHistory, KeepsTheLatestPlaysAndCountsThemAll) {
  // A day of headless play starts a sound every beat: the history must not grow with it.
  NullAudioOutput audio(3);
  const engine::ClipId beat = audio.LoadClip(Clip("heartbeat", 0.5));
  const engine::ClipId coin = audio.LoadClip(Clip("coin", 0.1));
  const engine::VoiceId voice = audio.CreateVoice();
  for (int i = 0; i < 10; ++i) audio.Play(voice, i % 5 == 4 ? coin : beat, false, 0.1f * static_cast<float>(i));
  ASSERT_EQ(audio.HistoryCapacity(), 3u);
  ASSERT_EQ(audio.Plays().size(), 3u);
  // Oldest first: plays 7, 8 and 9.
  EXPECT_FLOAT_EQ(audio.Plays()[0].volume, 0.7f);
  EXPECT_EQ(audio.Plays()[2].clipName, "coin");
  EXPECT_FLOAT_EQ(audio.Plays()[2].volume, 0.9f);
  EXPECT_EQ(audio.PlayCount(), 10u);
  EXPECT_EQ(audio.PlayCount(beat), 8u);
  EXPECT_EQ(audio.PlayCount(coin), 2u);
  EXPECT_EQ(audio.PlayCount(99), 0u);

  audio.Play(voice, -1, false, 1.0f);  // a stop is not a play
  EXPECT_EQ(audio.PlayCount(), 10u);
  EXPECT_EQ(NullAudioOutput().HistoryCapacity(), NullAudioOutput::kDefaultHistory);
}

}  // namespace
