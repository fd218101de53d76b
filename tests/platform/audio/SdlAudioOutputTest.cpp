// Runs on SDL's dummy audio driver, which pulls samples from the callback like a sound card.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "platform/audio/SdlAudioOutput.h"

namespace {

class SdlAudioOutputTest : public ::testing::Test {
 protected:
  void SetUp() override { setenv("SDL_AUDIODRIVER", "dummy", 1); }
};

TEST_F(SdlAudioOutputTest, VoicesPlayStopAndTheDeviceHearsTheMix) {
  platform::SdlAudioOutput audio;
  const engine::ClipId clip = audio.LoadClip({"hum", 22050, std::vector<float>(22050 * 5, 0.5f)});
  std::vector<engine::VoiceId> voices;
  for (int i = 0; i < 40; ++i) voices.push_back(audio.CreateVoice());
  EXPECT_EQ(voices.back(), 39);

  audio.Play(voices.back(), clip, true, 0.5f);
  EXPECT_TRUE(audio.IsPlaying(voices.back()));
  EXPECT_FALSE(audio.IsPlaying(voices.front()));
  // The dummy device pulls a chunk every ~23 ms; wait for a few.
  for (int i = 0; i < 200 && audio.Meter().samples < 8192; ++i) SDL_Delay(5);
  const platform::MixMeter heard = audio.Meter();
  EXPECT_GE(heard.samples, 8192u);
  EXPECT_NEAR(heard.peak, 0.5f * 0.5f * platform::MixGains{}.master, 1e-3f) << "the clip at its volume and the master gain";
  EXPECT_EQ(heard.clipped, 0u);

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
