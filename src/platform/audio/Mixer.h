#pragma once
// The game's mix, shared by the sound card and the silent output, so what a headless test counts
// is what a player hears. Clips are mono float PCM, resampled once to the mix rate when loaded;
// each voice plays one clip at its volume. The summed voices pass a master gain that leaves
// headroom for many sounds at once, then a peak limiter that holds the mix under `limit`: a
// single effect or the music alone stays below it and passes untouched, a pile-up of effects is
// turned down for a moment instead of clipping.
//
// Not thread-safe: the sound card's output calls it under its device lock.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/services/Audio.h"

namespace platform {

struct MixGains {
  // Every voice is scaled by this before the limiter: about -4.4 dB, so the music and a loud
  // effect together still fit under the limit.
  float master = 0.6f;
  // The limiter holds every output sample within ±limit (-0.9 dBFS); off, the sum is only
  // clamped to full scale, as a plain adding mixer would.
  bool limiter = true;
  float limit = 0.9f;
  // How fast the limiter lets go after a peak: the gain recovers by 63 % in this time.
  float releaseSeconds = 0.15f;
};

// What left the mixer: sample counts per channel sample (a stereo frame is two samples).
struct MixMeter {
  uint64_t samples = 0;
  uint64_t clipped = 0;  // samples at or past full scale, flattened by the output format
  float peak = 0.0f;     // the loudest sample, after the limiter
};

class Mixer {
 public:
  static constexpr int kRate = 44100;
  static constexpr int kChannels = 2;

  explicit Mixer(const MixGains& gains = {});

  engine::ClipId AddClip(const engine::AudioClipData& clip);
  engine::VoiceId AddVoice();
  // Starts `clip` on the voice from its beginning; a clip that is unknown or empty stops it.
  void Play(engine::VoiceId voice, engine::ClipId clip, bool loop, float volume);
  void Stop(engine::VoiceId voice);
  void SetVolume(engine::VoiceId voice, float volume);  // clamped to 0..1

  bool IsPlaying(engine::VoiceId voice) const;
  engine::ClipId VoiceClip(engine::VoiceId voice) const;  // -1 when silent
  bool IsLooping(engine::VoiceId voice) const;
  float Volume(engine::VoiceId voice) const;
  uint64_t Position(engine::VoiceId voice) const;  // frames into the clip
  uint64_t ClipFrames(engine::ClipId clip) const;
  const std::vector<float>& ClipSamples(engine::ClipId clip) const;  // at kRate
  int ClipCount() const { return static_cast<int>(clips_.size()); }
  int VoiceCount() const { return static_cast<int>(voices_.size()); }

  // Mixes `frames` interleaved stereo frames into `out` (overwritten) and moves every voice on;
  // a one-shot voice that reaches its clip's end stops.
  void Render(float* out, size_t frames);
  // Moves every voice on as Render would, without mixing: for runs nobody listens to.
  void Skip(uint64_t frames);

  // New gains; the meter and the limiter start afresh.
  void SetGains(const MixGains& gains);
  const MixGains& Gains() const { return gains_; }
  const MixMeter& Meter() const { return meter_; }

 private:
  struct Voice {
    engine::ClipId clip = -1;
    bool loop = false;
    float volume = 1.0f;
    uint64_t position = 0;
  };
  const Voice* Find(engine::VoiceId voice) const;
  Voice* Find(engine::VoiceId voice);

  MixGains gains_;
  float release_ = 0.0f;  // per-sample recovery of the limiter's gain
  float limiterGain_ = 1.0f;
  std::vector<std::vector<float>> clips_;
  std::vector<Voice> voices_;
  std::vector<float> scratch_;  // one mono block of the sum
  MixMeter meter_;
};

// Mono float PCM at any rate to `Mixer::kRate`, by linear interpolation; samples outside ±1 are
// clamped and non-finite ones silenced.
std::vector<float> ResampleClip(const engine::AudioClipData& clip);

}  // namespace platform
