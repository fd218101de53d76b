// Runs SDL_mixer on SDL's dummy audio driver, which mixes like a sound card without one.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>

#include "platform/audio/SdlAudioOutput.h"

namespace {

using platform::AudioDeviceFormat;

TEST(AudioConvertTest, MonoFloatBecomesInterleavedDeviceSamples) {
  const engine::AudioClipData clip{"ramp", 44100, {0.0f, 0.5f, -0.5f, 1.0f, -1.0f, 4.0f}};
  const AudioDeviceFormat s16stereo{44100, AUDIO_S16SYS, 2};
  const std::vector<uint8_t> pcm = platform::ConvertClip(clip, s16stereo);
  ASSERT_EQ(pcm.size(), clip.samples.size() * 2 * sizeof(int16_t));
  std::vector<int16_t> s(pcm.size() / 2);
  std::memcpy(s.data(), pcm.data(), pcm.size());
  const int expected[] = {0, 16383, -16384, 32767, -32768, 32767};  // out of range clamps
  for (size_t i = 0; i < clip.samples.size(); ++i) {
    EXPECT_NEAR(s[2 * i], expected[i], 1) << "left " << i;
    EXPECT_EQ(s[2 * i], s[2 * i + 1]) << "both channels carry the mono sample " << i;
  }
}

TEST(AudioConvertTest, ResamplesToTheDeviceRateInWholeFrames) {
  const engine::AudioClipData clip{"tone", 22050, std::vector<float>(2205, 0.25f)};  // 0.1 s
  const AudioDeviceFormat f32stereo{48000, AUDIO_F32SYS, 2};
  const std::vector<uint8_t> pcm = platform::ConvertClip(clip, f32stereo);
  const size_t frame = 2 * sizeof(float);
  EXPECT_EQ(pcm.size() % frame, 0u);
  EXPECT_NEAR(static_cast<double>(pcm.size() / frame), 4800.0, 48.0);
  EXPECT_TRUE(platform::ConvertClip({"none", 44100, {}}, f32stereo).empty());
}

class SdlAudioOutputTest : public ::testing::Test {
 protected:
  void SetUp() override { setenv("SDL_AUDIODRIVER", "dummy", 1); }
};

TEST_F(SdlAudioOutputTest, VoicesPlayStopAndGrowPastTheFirstChannels) {
  platform::SdlAudioOutput audio;
  const engine::ClipId clip = audio.LoadClip({"hum", 44100, std::vector<float>(44100 * 5, 0.1f)});
  std::vector<engine::VoiceId> voices;
  for (int i = 0; i < 40; ++i) voices.push_back(audio.CreateVoice());
  EXPECT_GE(audio.ChannelCount(), 40);
  EXPECT_EQ(voices.back(), 39);

  audio.Play(voices.back(), clip, true, 0.5f);
  EXPECT_TRUE(audio.IsPlaying(voices.back()));
  EXPECT_FALSE(audio.IsPlaying(voices.front()));
  audio.Play(voices.front(), clip, false, 1.0f);
  audio.Stop(voices.back());
  EXPECT_FALSE(audio.IsPlaying(voices.back()));
  EXPECT_TRUE(audio.IsPlaying(voices.front()));
  audio.Play(voices.front(), -1, false, 1.0f);
  EXPECT_FALSE(audio.IsPlaying(voices.front()));
  EXPECT_FALSE(audio.IsPlaying(1000));
}

TEST_F(SdlAudioOutputTest, AMissingDeviceFallsBackToSilence) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  EXPECT_THROW(platform::SdlAudioOutput{}, platform::AudioUnavailable);
  auto audio = platform::CreateAudioOutput(false);
  ASSERT_NE(audio, nullptr);
  const engine::VoiceId v = audio->CreateVoice();
  audio->Play(v, audio->LoadClip({"x", 100, std::vector<float>(10, 0.f)}), false, 1.f);
  EXPECT_TRUE(audio->IsPlaying(v));  // the null output still tracks what plays
}

}  // namespace
