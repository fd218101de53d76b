// A busy minute of the game's own sounds, mixed through the silent output exactly as the sound
// card would play it: the music of the main mode, the drying hiss, the warning now and then, and
// the effects of fast play (heartbeats, blood arriving at every organ, taps, merges, collects)
// piling up. With the game's gains nothing clips; a plain sum of the same sounds does.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "engine/core/World.h"
#include "game/presentation/AudioManager.h"
#include "game/save/ProfileManager.h"
#include "platform/audio/NullAudioOutput.h"
#include "platform/store/MemoryPreferenceStore.h"

namespace game {
namespace {

constexpr float kDt = 1.0f / 60.0f;

struct Busy {
  SoundId sound;
  float perSecond;
};
// Busier than most play: a player tapping hard with every organ path filled.
constexpr Busy kBusyMinute[] = {
    {SoundId::SFX_HeartBeat, 3.0f},     {SoundId::SFX_RaiseBlood, 8.0f},   {SoundId::SFX_UIClick, 4.0f},
    {SoundId::SFX_MergeVein, 0.5f},     {SoundId::SFX_PlugVein, 0.3f},     {SoundId::SFX_CollectOrgans, 0.4f},
    {SoundId::SFX_HeaterNotify, 0.2f},  {SoundId::SFX_VirusDeath1, 0.2f}, {SoundId::SFX_VirusDeath2, 0.2f},
    {SoundId::SFX_UIAdsPopup, 0.1f},
};

platform::MixMeter PlayBusyMinute(const platform::MixGains& gains) {
  platform::MemoryPreferenceStore store;
  platform::NullAudioOutput audio;
  audio.EnableMixing(gains);
  engine::World world;
  world.services().SetStore(&store);
  world.services().SetAudio(&audio);
  ProfileManager::Instance();
  AudioManager& am = world.CreateNode("AudioManager").AddComponent<AudioManager>();
  uint32_t rng = 12345;  // the same minute every run
  auto chance = [&rng](float p) {
    rng = rng * 1664525u + 1013904223u;
    return static_cast<float>(rng >> 8) / 16777216.0f < p;
  };
  for (int frame = 0; frame < 60 * 60; ++frame) {
    if (frame == 1) am.PlayOrganDrySource();
    if (frame % 600 == 300) am.PlayWarningSource();
    if (frame > 0)
      for (const Busy& b : kBusyMinute)
        if (chance(b.perSecond * kDt)) am.PlaySoundEffect(b.sound, 1.0f);
    audio.Advance(kDt);
    world.Frame(kDt);
  }
  EXPECT_GE(am._SourceEffects.size(), 4u) << "effects must overlap for the minute to be busy";
  return audio.Meter();
}

double Percent(const platform::MixMeter& m) { return 100.0 * static_cast<double>(m.clipped) / static_cast<double>(m.samples); }

TEST(MixHeadroom, ABusyMinuteDoesNotClip) {
  // The same minute summed without headroom, as the mix used to be: it must clip, or the minute
  // is not busy enough to prove anything.
  const platform::MixMeter plain = PlayBusyMinute({.master = 1.0f, .limiter = false});
  ASSERT_EQ(plain.samples, 60u * 44100u * 2u);
  EXPECT_GT(plain.clipped, 0u) << "a plain sum of this minute clips";
  RecordProperty("plain_clipped_percent", std::to_string(Percent(plain)));

  const platform::MixMeter mixed = PlayBusyMinute({});
  EXPECT_EQ(mixed.clipped, 0u) << Percent(mixed) << " % of the samples clip";
  EXPECT_LE(mixed.peak, platform::MixGains{}.limit + 1e-6f);
  // Headroom, not silence: the loud moments still reach close to the limit.
  EXPECT_GT(mixed.peak, 0.7f);
  std::printf("busy minute: plain sum clips %.3f %% of samples (peak %.2f); the game's mix peaks at %.2f\n",
              Percent(plain), plain.peak, mixed.peak);
}

}  // namespace
}  // namespace game
