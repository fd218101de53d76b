#include "platform/audio/Mixer.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

float Sanitise(float s) { return std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f; }

constexpr size_t kBlockFrames = 512;

}  // namespace

std::vector<float> ResampleClip(const engine::AudioClipData& clip) {
  if (clip.samples.empty() || clip.sampleRate <= 0) return {};
  const std::vector<float>& in = clip.samples;
  if (clip.sampleRate == Mixer::kRate) {
    std::vector<float> out(in.size());
    std::transform(in.begin(), in.end(), out.begin(), Sanitise);
    return out;
  }
  const double step = static_cast<double>(clip.sampleRate) / Mixer::kRate;
  const size_t frames = static_cast<size_t>(std::llround(static_cast<double>(in.size()) / step));
  std::vector<float> out(frames);
  for (size_t i = 0; i < frames; ++i) {
    const double at = static_cast<double>(i) * step;
    const size_t a = std::min(static_cast<size_t>(at), in.size() - 1);
    const size_t b = std::min(a + 1, in.size() - 1);
    const float t = static_cast<float>(at - static_cast<double>(a));
    out[i] = Sanitise(in[a]) + (Sanitise(in[b]) - Sanitise(in[a])) * t;
  }
  return out;
}

Mixer::Mixer(const MixGains& gains) { SetGains(gains); }

void Mixer::SetGains(const MixGains& gains) {
  gains_ = gains;
  const float seconds = std::max(1e-4f, gains_.releaseSeconds);
  release_ = 1.0f - std::exp(-1.0f / (seconds * kRate));
  limiterGain_ = 1.0f;
  meter_ = {};
}

engine::ClipId Mixer::AddClip(const engine::AudioClipData& clip) {
  clips_.push_back(ResampleClip(clip));
  return static_cast<engine::ClipId>(clips_.size() - 1);
}

engine::VoiceId Mixer::AddVoice() {
  voices_.emplace_back();
  return static_cast<engine::VoiceId>(voices_.size() - 1);
}

const Mixer::Voice* Mixer::Find(engine::VoiceId voice) const {
  return voice >= 0 && voice < static_cast<int>(voices_.size()) ? &voices_[voice] : nullptr;
}

Mixer::Voice* Mixer::Find(engine::VoiceId voice) {
  return const_cast<Voice*>(static_cast<const Mixer*>(this)->Find(voice));
}

void Mixer::Play(engine::VoiceId voice, engine::ClipId clip, bool loop, float volume) {
  Voice* v = Find(voice);
  if (!v) return;
  if (clip < 0 || clip >= ClipCount() || clips_[clip].empty()) {
    v->clip = -1;  // nothing audible to play
    return;
  }
  v->clip = clip;
  v->loop = loop;
  v->position = 0;
  SetVolume(voice, volume);
}

void Mixer::Stop(engine::VoiceId voice) {
  if (Voice* v = Find(voice)) v->clip = -1;
}

void Mixer::SetVolume(engine::VoiceId voice, float volume) {
  if (Voice* v = Find(voice)) v->volume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
}

bool Mixer::IsPlaying(engine::VoiceId voice) const {
  const Voice* v = Find(voice);
  return v && v->clip >= 0;
}

engine::ClipId Mixer::VoiceClip(engine::VoiceId voice) const {
  const Voice* v = Find(voice);
  return v ? v->clip : -1;
}

bool Mixer::IsLooping(engine::VoiceId voice) const {
  const Voice* v = Find(voice);
  return v && v->clip >= 0 && v->loop;
}

float Mixer::Volume(engine::VoiceId voice) const {
  const Voice* v = Find(voice);
  return v ? v->volume : 0.0f;
}

uint64_t Mixer::Position(engine::VoiceId voice) const {
  const Voice* v = Find(voice);
  return v && v->clip >= 0 ? v->position : 0;
}

uint64_t Mixer::ClipFrames(engine::ClipId clip) const {
  return clip >= 0 && clip < ClipCount() ? clips_[clip].size() : 0;
}

const std::vector<float>& Mixer::ClipSamples(engine::ClipId clip) const {
  static const std::vector<float> none;
  return clip >= 0 && clip < ClipCount() ? clips_[clip] : none;
}

void Mixer::Skip(uint64_t frames) {
  for (Voice& v : voices_) {
    if (v.clip < 0) continue;
    const uint64_t length = clips_[v.clip].size();
    v.position += frames;
    if (v.position < length) continue;
    if (v.loop) v.position %= length;
    else v.clip = -1;
  }
}

void Mixer::Render(float* out, size_t frames) {
  while (frames > 0) {
    const size_t block = std::min(frames, kBlockFrames);
    scratch_.assign(block, 0.0f);
    for (Voice& v : voices_) {
      if (v.clip < 0) continue;
      const std::vector<float>& pcm = clips_[v.clip];
      const float gain = v.volume * gains_.master;
      size_t done = 0;
      while (done < block && v.clip >= 0) {
        const size_t run = std::min<uint64_t>(block - done, pcm.size() - v.position);
        if (gain > 0.0f)
          for (size_t i = 0; i < run; ++i) scratch_[done + i] += gain * pcm[v.position + i];
        done += run;
        v.position += run;
        if (v.position < pcm.size()) continue;
        if (v.loop) v.position = 0;
        else v.clip = -1;
      }
    }
    for (size_t i = 0; i < block; ++i) {
      float s = scratch_[i];
      if (gains_.limiter) {
        // Instant attack, so no sample passes the limit; a smooth release, so the gain does not
        // flutter between the peaks of a loud passage.
        limiterGain_ += (1.0f - limiterGain_) * release_;
        const float level = std::fabs(s) * limiterGain_;
        if (level > gains_.limit) limiterGain_ = gains_.limit / std::fabs(s);
        s *= limiterGain_;
      }
      const float a = std::fabs(s);
      meter_.peak = std::max(meter_.peak, a);
      if (a >= 1.0f) {
        meter_.clipped += kChannels;
        s = std::clamp(s, -1.0f, 1.0f);
      }
      for (int c = 0; c < kChannels; ++c) *out++ = s;
    }
    meter_.samples += block * kChannels;
    frames -= block;
  }
}

}  // namespace platform
