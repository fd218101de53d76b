#pragma once
// Audio output: clips are PCM buffers made by the caller (the game synthesises its own), voices
// play them. The platform plays them through the sound card; the null backend only tracks state.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

using ClipId = int;   // -1 = none
using VoiceId = int;  // -1 = none

struct AudioClipData {
  std::string name;
  int sampleRate = 44100;
  std::vector<float> samples;  // mono, -1..1
};

class IAudioOutput {
 public:
  virtual ~IAudioOutput() = default;
  virtual ClipId LoadClip(const AudioClipData& clip) = 0;
  virtual VoiceId CreateVoice() = 0;
  virtual void Play(VoiceId voice, ClipId clip, bool loop, float volume) = 0;
  virtual void Stop(VoiceId voice) = 0;
  virtual bool IsPlaying(VoiceId voice) const = 0;
  virtual void SetVolume(VoiceId voice, float volume) = 0;
};

}  // namespace engine
