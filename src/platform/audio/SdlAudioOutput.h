#pragma once
// Sound through SDL2_mixer: each clip is converted once to the device's format and kept as a
// mixer chunk; each voice is a mixer channel, and the channel count grows as voices are made.
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <vector>

#include "engine/services/Audio.h"

struct Mix_Chunk;

namespace platform {

class AudioUnavailable : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct AudioDeviceFormat {
  int frequency = 44100;
  uint16_t format = 0;  // an SDL AUDIO_* value
  int channels = 2;
};

// Mono float PCM at the clip's rate to interleaved samples in the device format (resampled,
// duplicated to every channel). Throws AudioUnavailable when SDL cannot convert.
std::vector<uint8_t> ConvertClip(const engine::AudioClipData& clip, const AudioDeviceFormat& device);

class SdlAudioOutput final : public engine::IAudioOutput {
 public:
  // Opens the default audio device; throws AudioUnavailable with SDL's reason when there is none.
  SdlAudioOutput();
  ~SdlAudioOutput() override;
  SdlAudioOutput(const SdlAudioOutput&) = delete;
  SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

  engine::ClipId LoadClip(const engine::AudioClipData& clip) override;
  engine::VoiceId CreateVoice() override;
  void Play(engine::VoiceId voice, engine::ClipId clip, bool loop, float volume) override;
  void Stop(engine::VoiceId voice) override;
  bool IsPlaying(engine::VoiceId voice) const override;
  void SetVolume(engine::VoiceId voice, float volume) override;

  const AudioDeviceFormat& Format() const { return format_; }
  int ChannelCount() const { return allocated_; }

 private:
  struct Clip {
    std::vector<uint8_t> pcm;  // the chunk points into this buffer
    Mix_Chunk* chunk = nullptr;
  };
  bool ValidVoice(engine::VoiceId voice) const { return voice >= 0 && voice < voices_; }

  AudioDeviceFormat format_;
  std::vector<std::unique_ptr<Clip>> clips_;
  int voices_ = 0;
  int allocated_ = 0;
};

// The app's choice of output: the null output when headless, else the sound card, falling back to
// the null output with a log line when no audio device can be opened.
std::unique_ptr<engine::IAudioOutput> CreateAudioOutput(bool headless);

}  // namespace platform
