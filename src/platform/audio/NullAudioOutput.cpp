#include "platform/audio/NullAudioOutput.h"

#include <algorithm>
#include <cmath>

namespace platform {

engine::ClipId NullAudioOutput::LoadClip(const engine::AudioClipData& clip) {
  const double duration =
      clip.sampleRate > 0 ? static_cast<double>(clip.samples.size()) / clip.sampleRate : 0.0;
  clips_.push_back({clip.name, duration});
  return mixer_.AddClip(clip);
}

engine::VoiceId NullAudioOutput::CreateVoice() { return mixer_.AddVoice(); }

void NullAudioOutput::Play(engine::VoiceId voice, engine::ClipId clip, bool loop, float volume) {
  if (voice < 0 || voice >= mixer_.VoiceCount()) return;
  mixer_.Play(voice, clip, loop, volume);
  if (!mixer_.IsPlaying(voice)) return;  // nothing audible was started
  plays_.push_back({voice, clip, clips_[clip].name, loop, mixer_.Volume(voice)});
  while (plays_.size() > historyCapacity_) plays_.pop_front();
  ++playCount_;
  ++clips_[clip].plays;
}

void NullAudioOutput::Stop(engine::VoiceId voice) { mixer_.Stop(voice); }

bool NullAudioOutput::IsPlaying(engine::VoiceId voice) const { return mixer_.IsPlaying(voice); }

void NullAudioOutput::SetVolume(engine::VoiceId voice, float volume) { mixer_.SetVolume(voice, volume); }

void NullAudioOutput::EnableMixing(const MixGains& gains) {
  mixer_.SetGains(gains);
  mixing_ = true;
}

void NullAudioOutput::Advance(double seconds) {
  if (!(seconds > 0.0)) return;
  // Whole frames of the mix, the fractions carried over, so many short steps add up exactly.
  time_ += seconds;
  const uint64_t until = static_cast<uint64_t>(std::floor(time_ * Mixer::kRate + 1e-6));
  const uint64_t frames = until > framesDone_ ? until - framesDone_ : 0;
  framesDone_ = until;
  if (!mixing_) {
    mixer_.Skip(frames);
    return;
  }
  block_.resize(static_cast<size_t>(frames) * Mixer::kChannels);
  mixer_.Render(block_.data(), static_cast<size_t>(frames));
}

std::string NullAudioOutput::ClipName(engine::ClipId clip) const {
  return clip >= 0 && clip < ClipCount() ? clips_[clip].name : std::string();
}

double NullAudioOutput::ClipDuration(engine::ClipId clip) const {
  return clip >= 0 && clip < ClipCount() ? clips_[clip].duration : 0.0;
}

uint64_t NullAudioOutput::PlayCount(engine::ClipId clip) const {
  return clip >= 0 && clip < ClipCount() ? clips_[clip].plays : 0;
}

double NullAudioOutput::Position(engine::VoiceId voice) const {
  return static_cast<double>(mixer_.Position(voice)) / Mixer::kRate;
}

}  // namespace platform
