#include "platform/audio/SdlAudioOutput.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Log.h"
#include "platform/audio/NullAudioOutput.h"

namespace platform {
namespace {

constexpr int kInitialChannels = 16;
constexpr int kChunkFrames = 1024;  // ~23 ms at 44.1 kHz: short enough for taps to feel immediate

int BytesPerFrame(const AudioDeviceFormat& f) { return SDL_AUDIO_BITSIZE(f.format) / 8 * f.channels; }

}  // namespace

std::vector<uint8_t> ConvertClip(const engine::AudioClipData& clip, const AudioDeviceFormat& device) {
  if (clip.samples.empty() || clip.sampleRate <= 0) return {};
  // SDL_AudioCVT rather than SDL_AudioStream: the stream of SDL 2.26 drops the last ~20 ms of a
  // flushed resample, which would cut short clips (a heartbeat is barely longer than that).
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, AUDIO_F32SYS, 1, clip.sampleRate, device.format, device.channels, device.frequency) < 0)
    throw AudioUnavailable("audio: cannot convert clip '" + clip.name + "': " + SDL_GetError());
  const size_t inBytes = clip.samples.size() * sizeof(float);
  std::vector<uint8_t> buffer(inBytes * static_cast<size_t>(std::max(1, cvt.len_mult)));
  float* in = reinterpret_cast<float*>(buffer.data());
  for (size_t i = 0; i < clip.samples.size(); ++i) {
    const float s = clip.samples[i];
    in[i] = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
  }
  size_t outBytes = inBytes;
  if (cvt.needed) {
    cvt.buf = buffer.data();
    cvt.len = static_cast<int>(inBytes);
    if (SDL_ConvertAudio(&cvt) != 0)
      throw AudioUnavailable("audio: cannot convert clip '" + clip.name + "': " + SDL_GetError());
    outBytes = static_cast<size_t>(cvt.len_cvt);
  }
  buffer.resize(outBytes);
  // The mixer plays whole frames only.
  buffer.resize(outBytes - outBytes % static_cast<size_t>(BytesPerFrame(device)));
  return buffer;
}

SdlAudioOutput::SdlAudioOutput() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) throw AudioUnavailable(std::string("audio: ") + SDL_GetError());
  if (Mix_OpenAudioDevice(44100, AUDIO_S16SYS, 2, kChunkFrames, nullptr, SDL_AUDIO_ALLOW_ANY_CHANGE) != 0) {
    std::string reason = Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    throw AudioUnavailable("audio: " + reason);
  }
  Mix_QuerySpec(&format_.frequency, &format_.format, &format_.channels);
  allocated_ = Mix_AllocateChannels(kInitialChannels);
}

SdlAudioOutput::~SdlAudioOutput() {
  Mix_HaltChannel(-1);  // no channel may still read a chunk that is about to go
  for (auto& clip : clips_)
    if (clip->chunk) Mix_FreeChunk(clip->chunk);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

engine::ClipId SdlAudioOutput::LoadClip(const engine::AudioClipData& data) {
  auto clip = std::make_unique<Clip>();
  clip->pcm = ConvertClip(data, format_);
  if (!clip->pcm.empty()) {
    // QuickLoad_RAW does not copy: the buffer lives as long as the clip.
    clip->chunk = Mix_QuickLoad_RAW(clip->pcm.data(), static_cast<Uint32>(clip->pcm.size()));
    if (!clip->chunk) engine::Log::Warning("audio: cannot load clip '" + data.name + "': " + Mix_GetError());
  }
  clips_.push_back(std::move(clip));
  return static_cast<engine::ClipId>(clips_.size() - 1);
}

engine::VoiceId SdlAudioOutput::CreateVoice() {
  if (voices_ >= allocated_) allocated_ = Mix_AllocateChannels(std::max(kInitialChannels, allocated_ * 2));
  return voices_++;
}

void SdlAudioOutput::Play(engine::VoiceId voice, engine::ClipId clip, bool loop, float volume) {
  if (!ValidVoice(voice)) return;
  if (clip < 0 || clip >= static_cast<int>(clips_.size()) || !clips_[clip]->chunk) {
    Mix_HaltChannel(voice);
    return;
  }
  SetVolume(voice, volume);
  if (Mix_PlayChannel(voice, clips_[clip]->chunk, loop ? -1 : 0) < 0)
    engine::Log::Warning(std::string("audio: cannot play: ") + Mix_GetError());
}

void SdlAudioOutput::Stop(engine::VoiceId voice) {
  if (ValidVoice(voice)) Mix_HaltChannel(voice);
}

bool SdlAudioOutput::IsPlaying(engine::VoiceId voice) const { return ValidVoice(voice) && Mix_Playing(voice) != 0; }

void SdlAudioOutput::SetVolume(engine::VoiceId voice, float volume) {
  if (!ValidVoice(voice)) return;
  const float v = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
  Mix_Volume(voice, static_cast<int>(std::lround(v * MIX_MAX_VOLUME)));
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
