#pragma once
// Sound through the sound card: SDL's audio device pulls float stereo from the game's Mixer (the
// same mix the silent output renders in tests), and SDL converts it to whatever the device takes.
// The game thread and SDL's audio thread meet at the device lock.
#include <cstdint>
#include <memory>
#include <stdexcept>

#include "engine/services/Audio.h"
#include "platform/audio/Mixer.h"

namespace platform {

class AudioUnavailable : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class SdlAudioOutput final : public engine::IAudioOutput {
 public:
  // Opens the default audio device; throws AudioUnavailable with SDL's reason when there is none.
  explicit SdlAudioOutput(const MixGains& gains = {});
  ~SdlAudioOutput() override;
  SdlAudioOutput(const SdlAudioOutput&) = delete;
  SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

  engine::ClipId LoadClip(const engine::AudioClipData& clip) override;
  engine::VoiceId CreateVoice() override;
  void Play(engine::VoiceId voice, engine::ClipId clip, bool loop, float volume) override;
  void Stop(engine::VoiceId voice) override;
  bool IsPlaying(engine::VoiceId voice) const override;
  void SetVolume(engine::VoiceId voice, float volume) override;

  // What has been sent to the device so far.
  MixMeter Meter() const;

 private:
  static void Fill(void* self, uint8_t* stream, int bytes);
  class Lock;

  uint32_t device_ = 0;
  Mixer mixer_;
};

// The app's choice of output: the null output when headless, else the sound card, falling back to
// the null output with a log line when no audio device can be opened.
std::unique_ptr<engine::IAudioOutput> CreateAudioOutput(bool headless);

}  // namespace platform
