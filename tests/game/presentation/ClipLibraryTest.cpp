// The synthesised clips: short, in range, click-free at their ends, and each shaped like what it
// is meant to be.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "game/presentation/ClipLibrary.h"

namespace game {
namespace {

float Peak(const std::vector<float>& s, size_t from, size_t to) {
  float p = 0.0f;
  for (size_t i = from; i < std::min(to, s.size()); ++i) p = std::max(p, std::fabs(s[i]));
  return p;
}

// Loudness per 10 ms window.
std::vector<float> Envelope(const std::vector<float>& s, int rate) {
  const size_t w = static_cast<size_t>(rate / 100);
  std::vector<float> env;
  for (size_t i = 0; i < s.size(); i += w) env.push_back(Peak(s, i, i + w));
  return env;
}

int ZeroCrossingsPerSecond(const engine::AudioClipData& c) {
  int n = 0;
  for (size_t i = 1; i < c.samples.size(); ++i)
    if ((c.samples[i - 1] < 0.0f) != (c.samples[i] < 0.0f)) ++n;
  return static_cast<int>(n * static_cast<double>(c.sampleRate) / c.samples.size());
}

TEST(ClipLibrary, EveryEffectIsShortInRangeAndSilentAtItsEndsUnlessItLoops) {
  for (SoundId id : kSoundEffects) {
    SCOPED_TRACE(std::string(EnumName(id)));
    const engine::AudioClipData c = SynthesiseEffect(id);
    EXPECT_EQ(c.name, EnumName(id));
    EXPECT_EQ(c.sampleRate, 44100);
    ASSERT_FALSE(c.samples.empty());
    EXPECT_LE(c.samples.size(), static_cast<size_t>(2.0 * c.sampleRate));
    EXPECT_LE(Peak(c.samples, 0, c.samples.size()), 1.0f);
    EXPECT_GT(Peak(c.samples, 0, c.samples.size()), 0.2f);
    for (float s : c.samples) ASSERT_TRUE(std::isfinite(s));
    if (!IsLoopingEffect(id)) {
      EXPECT_LT(std::fabs(c.samples.front()), 0.05f);
      EXPECT_LT(std::fabs(c.samples.back()), 0.05f);
    }
  }
}

TEST(ClipLibrary, TheHeartbeatIsALowLubDub) {
  const engine::AudioClipData c = SynthesiseEffect(SoundId::SFX_HeartBeat);
  const std::vector<float> env = Envelope(c.samples, c.sampleRate);
  // Two separate thumps: loud near 0 s and near 0.2 s, nearly silent in between.
  const float lub = *std::max_element(env.begin(), env.begin() + 8);
  const float dub = *std::max_element(env.begin() + 19, env.begin() + 28);
  const float gap = *std::min_element(env.begin() + 13, env.begin() + 19);
  EXPECT_GT(lub, 0.5f);
  EXPECT_GT(dub, 0.3f);
  EXPECT_LT(dub, lub);
  EXPECT_LT(gap, 0.3f * dub);
  // A thump is bass: few zero crossings.
  EXPECT_LT(ZeroCrossingsPerSecond(c), 400);
}

TEST(ClipLibrary, TheClickIsShortAndBright) {
  const engine::AudioClipData c = SynthesiseEffect(SoundId::SFX_UIClick);
  EXPECT_LE(c.samples.size(), static_cast<size_t>(0.06 * c.sampleRate));
  EXPECT_GT(ZeroCrossingsPerSecond(c), 1500);
}

TEST(ClipLibrary, TheWarningBeepsTwicePerLoop) {
  const engine::AudioClipData c = SynthesiseEffect(SoundId::SFX_Warning);
  const std::vector<float> env = Envelope(c.samples, c.sampleRate);
  int onsets = 0;
  for (size_t i = 1; i < env.size(); ++i)
    if (env[i - 1] < 0.1f && env[i] >= 0.1f) ++onsets;
  EXPECT_EQ(onsets + (env.front() >= 0.1f ? 1 : 0), 2);
}

TEST(ClipLibrary, TheLaserHumLoopsWithoutAJump) {
  const engine::AudioClipData c = SynthesiseEffect(SoundId::SFX_LaserLoop);
  ASSERT_TRUE(IsLoopingEffect(SoundId::SFX_LaserLoop));
  // The step across the loop point is no bigger than the hum's usual step.
  float usual = 0.0f;
  for (size_t i = c.samples.size() / 2; i < c.samples.size() / 2 + 2000; ++i)
    usual = std::max(usual, std::fabs(c.samples[i] - c.samples[i - 1]));
  EXPECT_LE(std::fabs(c.samples.front() - c.samples.back()), usual * 1.5f + 0.02f);
}

TEST(ClipLibrary, EveryModeHasItsOwnShortMusicLoop) {
  std::vector<std::string> names;
  for (PlayMode mode : kPlayModes) {
    SCOPED_TRACE(std::string(EnumName(mode)));
    const engine::AudioClipData c = SynthesiseMusic(mode);
    ASSERT_FALSE(c.samples.empty());
    const double seconds = static_cast<double>(c.samples.size()) / c.sampleRate;
    EXPECT_GE(seconds, 2.0);
    EXPECT_LE(seconds, 8.0);
    EXPECT_LE(Peak(c.samples, 0, c.samples.size()), 1.0f);
    // Music all the way through: no second without sound.
    const std::vector<float> env = Envelope(c.samples, c.sampleRate);
    for (size_t i = 0; i + 100 <= env.size(); i += 50)
      EXPECT_GT(*std::max_element(env.begin() + i, env.begin() + i + 100), 0.05f);
    names.push_back(c.name);
  }
  std::sort(names.begin(), names.end());
  EXPECT_EQ(std::unique(names.begin(), names.end()), names.end());
}

TEST(ClipLibrary, SynthesisIsDeterministic) {
  EXPECT_EQ(SynthesiseEffect(SoundId::SFX_VirusDeath1).samples, SynthesiseEffect(SoundId::SFX_VirusDeath1).samples);
  EXPECT_EQ(SynthesiseMusic(PlayMode::OrganDryer).samples, SynthesiseMusic(PlayMode::OrganDryer).samples);
}

}  // namespace
}  // namespace game
