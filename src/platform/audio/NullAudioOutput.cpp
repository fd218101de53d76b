#include "platform/audio/NullAudioOutput.h"

#include <algorithm>
#include <cmath>

namespace platform {

engine::ClipId NullAudioOutput::LoadClip(const engine::AudioClipData& clip) {
  const double duration =
      clip.sampleRate > 0 ? static_cast<double>(clip.samples.size()) / clip.sampleRate : 0.0;
  clips_.push_back({clip.name, duration});
  return static_cast<engine::ClipId>(clips_.size() - 1);
}

engine::VoiceId NullAudioOutput::CreateVoice() {
  voices_.emplace_back();
  return static_cast<engine::VoiceId>(voices_.size() - 1);
}

const NullAudioOutput::Voice* NullAudioOutput::Find(engine::VoiceId voice) const {
  return voice >= 0 && voice < static_cast<int>(voices_.size()) ? &voices_[voice] : nullptr;
}

NullAudioOutput::Voice* NullAudioOutput::Find(engine::VoiceId voice) {
  return const_cast<Voice*>(static_cast<const NullAudioOutput*>(this)->Find(voice));
}

void NullAudioOutput::Play(engine::VoiceId voice, engine::ClipId clip, bool loop, float volume) {
  Voice* v = Find(voice);
  if (!v) return;
  if (clip < 0 || clip >= static_cast<int>(clips_.size()) || clips_[clip].duration <= 0.0) {
    v->clip = -1;  // nothing audible to play
    return;
  }
  v->clip = clip;
  v->loop = loop;
  v->volume = std::clamp(volume, 0.0f, 1.0f);
  v->position = 0.0;
  plays_.push_back({voice, clip, clips_[clip].name, loop, v->volume});
  while (plays_.size() > historyCapacity_) plays_.pop_front();
  ++playCount_;
  ++clips_[clip].plays;
}

void NullAudioOutput::Stop(engine::VoiceId voice) {
  if (Voice* v = Find(voice)) v->clip = -1;
}

bool NullAudioOutput::IsPlaying(engine::VoiceId voice) const {
  const Voice* v = Find(voice);
  return v && v->clip >= 0;
}

void NullAudioOutput::SetVolume(engine::VoiceId voice, float volume) {
  if (Voice* v = Find(voice)) v->volume = std::clamp(volume, 0.0f, 1.0f);
}

void NullAudioOutput::Advance(double seconds) {
  if (seconds <= 0.0) return;
  for (Voice& v : voices_) {
    if (v.clip < 0) continue;
    const double duration = clips_[v.clip].duration;
    v.position += seconds;
    if (v.position < duration) continue;
    if (v.loop) v.position = std::fmod(v.position, duration);
    else v.clip = -1;
  }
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

engine::ClipId NullAudioOutput::VoiceClip(engine::VoiceId voice) const {
  const Voice* v = Find(voice);
  return v ? v->clip : -1;
}

bool NullAudioOutput::IsLooping(engine::VoiceId voice) const {
  const Voice* v = Find(voice);
  return v && v->clip >= 0 && v->loop;
}

float NullAudioOutput::Volume(engine::VoiceId voice) const {
  const Voice* v = Find(voice);
  return v ? v->volume : 0.0f;
}

double NullAudioOutput::Position(engine::VoiceId voice) const {
  const Voice* v = Find(voice);
  return v && v->clip >= 0 ? v->position : 0.0;
}

}  // namespace platform
