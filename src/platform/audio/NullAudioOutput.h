#pragma once
// Audio output without a sound card: it plays nothing but keeps every clip, voice and play, so
// headless runs and tests can check what would be heard. Time is what the caller says it is:
// Advance(dt) moves every voice on, and a voice playing a non-looping clip stops once the clip's
// duration has passed. Keeping it off the wall clock makes headless runs deterministic.
#include <string>
#include <vector>

#include "engine/services/Audio.h"

namespace platform {

class NullAudioOutput final : public engine::IAudioOutput {
 public:
  struct PlayRecord {
    engine::VoiceId voice;
    engine::ClipId clip;
    std::string clipName;
    bool loop;
    float volume;
  };

  engine::ClipId LoadClip(const engine::AudioClipData& clip) override;
  engine::VoiceId CreateVoice() override;
  // An unknown voice is ignored; clip -1 (none) or an unknown clip stops the voice.
  void Play(engine::VoiceId voice, engine::ClipId clip, bool loop, float volume) override;
  void Stop(engine::VoiceId voice) override;
  bool IsPlaying(engine::VoiceId voice) const override;
  void SetVolume(engine::VoiceId voice, float volume) override;  // clamped to 0..1

  void Advance(double seconds);

  // Inspection for tests and the state dump.
  int ClipCount() const { return static_cast<int>(clips_.size()); }
  int VoiceCount() const { return static_cast<int>(voices_.size()); }
  std::string ClipName(engine::ClipId clip) const;
  double ClipDuration(engine::ClipId clip) const;
  engine::ClipId VoiceClip(engine::VoiceId voice) const;  // the clip it plays, or -1
  bool IsLooping(engine::VoiceId voice) const;
  float Volume(engine::VoiceId voice) const;
  double Position(engine::VoiceId voice) const;  // seconds into the clip
  const std::vector<PlayRecord>& Plays() const { return plays_; }  // every Play call that started a clip

 private:
  struct Clip {
    std::string name;
    double duration;
  };
  struct Voice {
    engine::ClipId clip = -1;
    bool loop = false;
    float volume = 1.0f;
    double position = 0.0;
  };
  const Voice* Find(engine::VoiceId voice) const;
  Voice* Find(engine::VoiceId voice);

  std::vector<Clip> clips_;
  std::vector<Voice> voices_;
  std::vector<PlayRecord> plays_;
};

}  // namespace platform
