#include "game/presentation/Synth.h"

#include <algorithm>
#include <cmath>

namespace game::synth {

namespace {

constexpr float kTwoPi = 6.28318530718f;

float Oscillate(Wave wave, float phase, uint32_t& noise) {
  // phase in cycles, [0, 1)
  switch (wave) {
    case Wave::Sine: return std::sin(kTwoPi * phase);
    case Wave::Triangle: return 4.0f * std::fabs(phase - 0.5f) - 1.0f;
    case Wave::Square: return phase < 0.5f ? 0.7f : -0.7f;
    case Wave::Saw: return 2.0f * phase - 1.0f;
    case Wave::Noise:
      noise ^= noise << 13;
      noise ^= noise >> 17;
      noise ^= noise << 5;
      return static_cast<float>(noise) / 2147483648.0f - 1.0f;
  }
  return 0.0f;
}

}  // namespace

float Envelope::At(float t, float length) const {
  if (t < 0.0f || t > length) return 0.0f;
  float gain = 1.0f;
  if (attack > 0.0f && t < attack) gain = t / attack;
  else if (decay > 0.0f) gain = std::exp(-(t - attack) / decay);
  const float untilEnd = length - t;
  if (release > 0.0f && untilEnd < release) gain *= untilEnd / release;
  return gain;
}

Buffer::Buffer(float seconds) : samples_(static_cast<size_t>(std::max(0.0f, seconds) * kSampleRate), 0.0f) {}

void Buffer::Add(float start, float length, const Tone& tone, const Envelope& env, float gain, bool wrap) {
  if (samples_.empty() || length <= 0.0f) return;
  const long first = std::lround(start * kSampleRate);
  const long count = std::lround(length * kSampleRate);
  // The glide multiplies the pitch by the same factor every sample.
  const double glide = std::pow(static_cast<double>(tone.to) / tone.from, 1.0 / static_cast<double>(count));
  double base = tone.from;
  double phase = 0.0;
  for (long i = 0; i < count; ++i, base *= glide) {
    long at = first + i;
    if (wrap) at %= static_cast<long>(samples_.size());
    if (at < 0 || at >= static_cast<long>(samples_.size())) continue;
    const float t = static_cast<float>(i) / kSampleRate;
    float freq = static_cast<float>(base);
    if (tone.vibratoDepth > 0.0f) freq *= 1.0f + tone.vibratoDepth * std::sin(kTwoPi * tone.vibratoRate * t);
    phase += freq / kSampleRate;
    phase -= std::floor(phase);
    samples_[at] += gain * env.At(t, length) * Oscillate(tone.wave, static_cast<float>(phase), noise_);
  }
}

void Buffer::LowPass(float cutoffHz, bool loop) {
  const float a = 1.0f - std::exp(-kTwoPi * cutoffHz / kSampleRate);
  float y = 0.0f;
  if (loop)
    for (float s : samples_) y += a * (s - y);
  for (float& s : samples_) {
    y += a * (s - y);
    s = y;
  }
}

void Buffer::HighPass(float cutoffHz, bool loop) {
  const float a = 1.0f - std::exp(-kTwoPi * cutoffHz / kSampleRate);
  float low = 0.0f;
  if (loop)
    for (float s : samples_) low += a * (s - low);
  for (float& s : samples_) {
    low += a * (s - low);
    s -= low;
  }
}

void Buffer::Normalise(float peak) {
  float loudest = 0.0f;
  for (float s : samples_) loudest = std::max(loudest, std::fabs(s));
  if (loudest <= 0.0f) return;
  const float k = peak / loudest;
  for (float& s : samples_) s *= k;
}

void Buffer::Saturate(float drive) {
  const float norm = std::tanh(drive);
  for (float& s : samples_) s = std::tanh(drive * s) / norm;
}

float Note(int midi) { return 440.0f * std::pow(2.0f, (midi - 69) / 12.0f); }

}  // namespace game::synth
