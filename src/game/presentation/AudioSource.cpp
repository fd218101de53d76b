#include "game/presentation/AudioSource.h"

#include <algorithm>

#include "engine/core/World.h"
#include "game/presentation/AudioClip.h"

namespace game {

engine::IAudioOutput& AudioSource::Output() const { return world().services().Audio(); }

engine::VoiceId AudioSource::EnsureVoice() {
  if (voice_ < 0) voice_ = Output().CreateVoice();
  return voice_;
}

void AudioSource::Play() {
  if (clip == nullptr) return;
  engine::IAudioOutput& out = Output();
  out.Play(EnsureVoice(), clip->IdIn(out), loop, mute_ ? 0.0f : volume_);
}

void AudioSource::Stop() {
  if (voice_ >= 0) Output().Stop(voice_);
}

bool AudioSource::IsPlaying() const { return voice_ >= 0 && Output().IsPlaying(voice_); }

void AudioSource::SetVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  ApplyVolume();
}

void AudioSource::SetMute(bool mute) {
  mute_ = mute;
  ApplyVolume();
}

void AudioSource::ApplyVolume() {
  if (voice_ >= 0) Output().SetVolume(voice_, mute_ ? 0.0f : volume_);
}

void AudioSource::OnDestroy() { Stop(); }

}  // namespace game
