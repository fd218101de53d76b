#include "platform/audio/SdlAudioOutput.h"

#include <SDL.h>

#include <string>

#include "engine/Log.h"
#include "platform/audio/NullAudioOutput.h"

namespace platform {
namespace {

constexpr int kChunkFrames = 1024;  // ~23 ms at 44.1 kHz: short enough for taps to feel immediate

}  // namespace

// Holds SDL's audio thread out of the mixer while the game changes it.
class SdlAudioOutput::Lock {
 public:
  explicit Lock(uint32_t device) : device_(device) { SDL_LockAudioDevice(device_); }
  ~Lock() { SDL_UnlockAudioDevice(device_); }
  Lock(const Lock&) = delete;
  Lock& operator=(const Lock&) = delete;

 private:
  uint32_t device_;
};

SdlAudioOutput::SdlAudioOutput(const MixGains& gains) : mixer_(gains) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) throw AudioUnavailable(std::string("audio: ") + SDL_GetError());
  SDL_AudioSpec want{};
  want.freq = Mixer::kRate;
  want.format = AUDIO_F32SYS;
  want.channels = Mixer::kChannels;
  want.samples = kChunkFrames;
  want.callback = &SdlAudioOutput::Fill;
  want.userdata = this;
  // No changes allowed: SDL converts our float stereo to the device's own format.
  SDL_AudioSpec got{};
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &got, 0);
  if (device_ == 0) {
    std::string reason = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    throw AudioUnavailable("audio: " + reason);
  }
  SDL_PauseAudioDevice(device_, 0);
}

SdlAudioOutput::~SdlAudioOutput() {
  SDL_CloseAudioDevice(device_);  // waits for the audio thread, which reads the mixer
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioOutput::Fill(void* self, uint8_t* stream, int bytes) {
  auto* out = static_cast<SdlAudioOutput*>(self);
  const size_t frames = static_cast<size_t>(bytes) / (sizeof(float) * Mixer::kChannels);
  out->mixer_.Render(reinterpret_cast<float*>(stream), frames);
}

engine::ClipId SdlAudioOutput::LoadClip(const engine::AudioClipData& data) {
  // Resampled outside the lock: a long clip must not starve the device.
  std::vector<float> pcm = ResampleClip(data);
  Lock lock(device_);
  return mixer_.AddClip({data.name, Mixer::kRate, std::move(pcm)});
}

engine::VoiceId SdlAudioOutput::CreateVoice() {
  Lock lock(device_);
  return mixer_.AddVoice();
}

void SdlAudioOutput::Play(engine::VoiceId voice, engine::ClipId clip, bool loop, float volume) {
  Lock lock(device_);
  mixer_.Play(voice, clip, loop, volume);
}

void SdlAudioOutput::Stop(engine::VoiceId voice) {
  Lock lock(device_);
  mixer_.Stop(voice);
}

bool SdlAudioOutput::IsPlaying(engine::VoiceId voice) const {
  Lock lock(device_);
  return mixer_.IsPlaying(voice);
}

void SdlAudioOutput::SetVolume(engine::VoiceId voice, float volume) {
  Lock lock(device_);
  mixer_.SetVolume(voice, volume);
}

MixMeter SdlAudioOutput::Meter() const {
  Lock lock(device_);
  return mixer_.Meter();
}

std::unique_ptr<engine::IAudioOutput> CreateAudioOutput(bool headless) {
  if (headless) return std::make_unique<NullAudioOutput>();
  try {
    return std::make_unique<SdlAudioOutput>();
  } catch (const AudioUnavailable& e) {
    engine::Log::Warning(std::string(e.what()) + "; no audio device, playing silently");
    return std::make_unique<NullAudioOutput>();
  }
}

}  // namespace platform
