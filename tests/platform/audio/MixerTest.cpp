// The mix: clips resampled to the mix rate, voices summed at their volumes, the master headroom
// and the limiter that keeps a pile-up of sounds from clipping.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/audio/Mixer.h"

namespace {

using platform::Mixer;
using platform::MixGains;

constexpr float kPi = 3.14159265f;

engine::AudioClipData Sine(float seconds, float freq, float peak, int rate = Mixer::kRate) {
  std::vector<float> s(static_cast<size_t>(seconds * static_cast<float>(rate)));
  for (size_t i = 0; i < s.size(); ++i)
    s[i] = peak * std::sin(2.0f * kPi * freq * static_cast<float>(i) / static_cast<float>(rate));
  return {"sine", rate, s};
}

std::vector<float> Render(Mixer& m, size_t frames) {
  std::vector<float> out(frames * Mixer::kChannels);
  m.Render(out.data(), frames);
  return out;
}

float Peak(const std::vector<float>& s) {
  float p = 0.0f;
  for (float x : s) p = std::max(p, std::fabs(x));
  return p;
}

TEST(MixerResample, KeepsLengthAndShapeAndCleansBadSamples) {
  struct Case {
    int rate;
    size_t frames;
  } cases[] = {{Mixer::kRate, 4410}, {22050, 4410}, {48000, 4410}, {8000, 4410}};
  for (const Case& c : cases) {
    const std::vector<float> out = platform::ResampleClip(Sine(0.1f, 100.0f, 0.8f, c.rate));
    EXPECT_NEAR(static_cast<double>(out.size()), static_cast<double>(c.frames), 2.0) << c.rate;
    // 100 Hz at 44.1 kHz: the quarter period lands at frame 110.25.
    EXPECT_NEAR(out[110], 0.8f, 0.02f) << c.rate;
  }
  const std::vector<float> bad = platform::ResampleClip({"bad", Mixer::kRate, {0.5f, 4.0f, -3.0f, NAN, INFINITY}});
  EXPECT_EQ(bad, (std::vector<float>{0.5f, 1.0f, -1.0f, 0.0f, 0.0f}));
  EXPECT_TRUE(platform::ResampleClip({"none", Mixer::kRate, {}}).empty());
  EXPECT_TRUE(platform::ResampleClip({"no rate", 0, {0.1f}}).empty());
}

TEST(Mixer, SumsVoicesAtTheirVolumesThroughTheMasterGainInStereo) {
  Mixer m({.master = 0.5f});
  const engine::ClipId a = m.AddClip({"a", Mixer::kRate, std::vector<float>(100, 0.4f)});
  const engine::ClipId b = m.AddClip({"b", Mixer::kRate, std::vector<float>(50, -0.2f)});
  const engine::VoiceId va = m.AddVoice(), vb = m.AddVoice();
  m.Play(va, a, false, 1.0f);
  m.Play(vb, b, true, 0.5f);
  const std::vector<float> out = Render(m, 120);
  EXPECT_FLOAT_EQ(out[0], 0.5f * (0.4f - 0.1f));
  EXPECT_FLOAT_EQ(out[1], out[0]) << "both channels carry the mono mix";
  EXPECT_FLOAT_EQ(out[2 * 110], 0.5f * -0.1f) << "the one-shot has ended, the loop goes round";
  EXPECT_FALSE(m.IsPlaying(va));
  EXPECT_TRUE(m.IsPlaying(vb));
  EXPECT_EQ(m.Position(vb), 20u);
  EXPECT_EQ(m.Meter().samples, 240u);
  EXPECT_EQ(m.Meter().clipped, 0u);
}

TEST(Mixer, SkipMovesVoicesOnExactlyAsRenderDoes) {
  Mixer rendered, skipped;
  for (Mixer* m : {&rendered, &skipped}) {
    m->AddClip({"one", Mixer::kRate, std::vector<float>(300, 0.1f)});
    m->AddClip({"loop", Mixer::kRate, std::vector<float>(70, 0.1f)});
    m->AddVoice();
    m->AddVoice();
    m->Play(0, 0, false, 1.0f);
    m->Play(1, 1, true, 1.0f);
  }
  for (size_t frames : {1u, 99u, 199u, 513u}) {
    Render(rendered, frames);
    skipped.Skip(frames);
    for (engine::VoiceId v : {0, 1}) {
      EXPECT_EQ(rendered.IsPlaying(v), skipped.IsPlaying(v)) << frames;
      EXPECT_EQ(rendered.Position(v), skipped.Position(v)) << frames;
    }
  }
  EXPECT_FALSE(skipped.IsPlaying(0));
}

TEST(MixerHeadroom, ASingleLoudSoundPassesUntouched) {
  Mixer m;
  const engine::ClipId c = m.AddClip(Sine(0.2f, 220.0f, 0.95f));
  m.Play(m.AddVoice(), c, false, 1.0f);
  const std::vector<float> out = Render(m, 8820);
  const float expected = 0.95f * MixGains{}.master;
  EXPECT_NEAR(Peak(out), expected, 1e-3f) << "no limiting below the limit";
  EXPECT_GT(Peak(out), 0.5f) << "a single effect stays clearly audible";
}

TEST(MixerHeadroom, APileUpIsLimitedWhereAPlainSumClips) {
  // Eight loud effects at once, each near full scale.
  auto pileUp = [](const MixGains& gains) {
    Mixer m(gains);
    for (int i = 0; i < 8; ++i) {
      const engine::ClipId c = m.AddClip(Sine(0.5f, 110.0f * static_cast<float>(i + 1), 0.9f));
      m.Play(m.AddVoice(), c, false, 1.0f);
    }
    std::vector<float> out = Render(m, 22050);
    return std::make_pair(m.Meter(), out);
  };
  const auto [plain, plainOut] = pileUp({.master = 1.0f, .limiter = false});
  EXPECT_GT(plain.clipped, plain.samples / 20) << "the case must be loud enough to clip without headroom";
  EXPECT_LE(Peak(plainOut), 1.0f) << "clipped samples are flattened at full scale";

  const auto [limited, limitedOut] = pileUp({});
  EXPECT_EQ(limited.clipped, 0u);
  EXPECT_LE(limited.peak, MixGains{}.limit + 1e-6f);
  EXPECT_GT(limited.peak, 0.8f) << "the limiter holds the mix at its limit, not far below";
}

TEST(MixerHeadroom, TheLimiterLetsGoAfterAPeak) {
  Mixer m;
  const engine::ClipId bang = m.AddClip({"bang", Mixer::kRate, std::vector<float>(441, 1.0f)});
  const engine::ClipId hum = m.AddClip(Sine(2.0f, 200.0f, 0.5f));
  const engine::VoiceId vb = m.AddVoice(), vh = m.AddVoice();
  for (int i = 0; i < 4; ++i) {
    const engine::VoiceId v = i == 0 ? vb : m.AddVoice();
    m.Play(v, bang, false, 1.0f);
  }
  m.Play(vh, hum, true, 1.0f);
  const std::vector<float> out = Render(m, 44100);
  const float humAlone = 0.5f * MixGains{}.master;
  // Right after the bang the hum is ducked; a second later it is back at its own level.
  std::vector<float> justAfter(out.begin() + 2 * 500, out.begin() + 2 * 1400);
  std::vector<float> later(out.end() - 2 * 4410, out.end());
  EXPECT_LT(Peak(justAfter), 0.9f * humAlone);
  EXPECT_NEAR(Peak(later), humAlone, 0.01f);
}

}  // namespace
