#pragma once
// A small synthesiser for the game's clips: oscillators, noise, envelopes and one-pole filters
// writing mono float PCM at 44.1 kHz. Clips are built by adding voices into a buffer:
//
//   Buffer b(0.6f);
//   b.Add(0.0f, 0.25f, Tone{Wave::Sine, 60.0f, 38.0f}, Envelope::Percussive(0.004f, 0.09f), 0.9f);
//   b.Normalise(0.9f);
//
// Every voice starts and ends at zero amplitude, so clips never click.
#include <cstdint>
#include <vector>

namespace game::synth {

inline constexpr int kSampleRate = 44100;

enum class Wave { Sine, Triangle, Square, Saw, Noise };

// A pitch that glides exponentially from `from` to `to` Hz over the voice's length.
struct Tone {
  Wave wave = Wave::Sine;
  float from = 440.0f;
  float to = 440.0f;
  // Vibrato depth (fraction of the pitch) and rate (Hz).
  float vibratoDepth = 0.0f;
  float vibratoRate = 0.0f;
};

// Amplitude over a voice: linear attack, then exponential decay towards zero with time constant
// `decay` (or a held level until the release when decay is 0), then a linear release.
struct Envelope {
  float attack = 0.005f;
  float decay = 0.0f;
  float release = 0.01f;

  static Envelope Percussive(float attack, float decay) { return {attack, decay, 0.01f}; }
  static Envelope Pad(float attack, float release) { return {attack, 0.0f, release}; }
  // The gain at t seconds into a voice of `length` seconds.
  float At(float t, float length) const;
};

class Buffer {
 public:
  explicit Buffer(float seconds);

  // Adds a voice from `start` for `length` seconds; samples past the end wrap round when
  // `wrap` (for loops, so a note may ring across the loop point).
  void Add(float start, float length, const Tone& tone, const Envelope& env, float gain, bool wrap = false);
  // One-pole filters over the whole buffer. With `loop` the filter starts in the state it ends
  // in, so a looping clip joins without a step.
  void LowPass(float cutoffHz, bool loop = false);
  void HighPass(float cutoffHz, bool loop = false);
  // Scales so the loudest sample is `peak`; a silent buffer stays silent.
  void Normalise(float peak);
  // Soft saturation, for a warmer hum.
  void Saturate(float drive);

  std::vector<float>& Samples() { return samples_; }
  const std::vector<float>& Samples() const { return samples_; }
  float Seconds() const { return static_cast<float>(samples_.size()) / kSampleRate; }

 private:
  std::vector<float> samples_;
  uint32_t noise_ = 0x9e3779b9u;  // fixed seed: every run makes the same clips
};

// Frequency of a note, MIDI numbering (69 = A4 = 440 Hz).
float Note(int midi);

}  // namespace game::synth
