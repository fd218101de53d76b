#pragma once
// Audio output without a sound card: it plays nothing but keeps every clip and voice, the latest
// plays and a count of all of them, so headless runs and tests can check what would be heard.
// The play history is bounded, so a day-long headless run stays at the same memory. Time is what the caller says it is:
// Advance(dt) moves every voice on, and a voice playing a non-looping clip stops once the clip's
// duration has passed. Keeping it off the wall clock makes headless runs deterministic.
//
// The voices live in the same Mixer the sound card plays through. Mixing the samples costs time
// a headless run rarely needs, so Advance only moves the voices on unless EnableMixing was
// called; then it mixes every sample as the sound card would and Meter() says how it went.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "engine/services/Audio.h"
#include "platform/audio/Mixer.h"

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

  static constexpr size_t kDefaultHistory = 1024;
  explicit NullAudioOutput(size_t historyCapacity = kDefaultHistory)
      : historyCapacity_(historyCapacity ? historyCapacity : 1) {}

  engine::ClipId LoadClip(const engine::AudioClipData& clip) override;
  engine::VoiceId CreateVoice() override;
  // An unknown voice is ignored; clip -1 (none) or an unknown clip stops the voice.
  void Play(engine::VoiceId voice, engine::ClipId clip, bool loop, float volume) override;
  void Stop(engine::VoiceId voice) override;
  bool IsPlaying(engine::VoiceId voice) const override;
  void SetVolume(engine::VoiceId voice, float volume) override;  // clamped to 0..1

  void Advance(double seconds);
  // From now on Advance mixes what plays, with these gains; the meter starts from zero.
  void EnableMixing(const MixGains& gains = {});
  bool Mixing() const { return mixing_; }
  const MixMeter& Meter() const { return mixer_.Meter(); }

  // Inspection for tests and the state dump.
  int ClipCount() const { return static_cast<int>(clips_.size()); }
  int VoiceCount() const { return mixer_.VoiceCount(); }
  std::string ClipName(engine::ClipId clip) const;
  double ClipDuration(engine::ClipId clip) const;
  engine::ClipId VoiceClip(engine::VoiceId voice) const { return mixer_.VoiceClip(voice); }  // or -1
  bool IsLooping(engine::VoiceId voice) const { return mixer_.IsLooping(voice); }
  float Volume(engine::VoiceId voice) const { return mixer_.Volume(voice); }
  double Position(engine::VoiceId voice) const;  // seconds into the clip
  // The latest Play calls that started a clip, oldest first: at most HistoryCapacity() of them.
  const std::deque<PlayRecord>& Plays() const { return plays_; }
  size_t HistoryCapacity() const { return historyCapacity_; }
  // Every Play call that started a clip since construction, in all and per clip.
  uint64_t PlayCount() const { return playCount_; }
  uint64_t PlayCount(engine::ClipId clip) const;

 private:
  struct Clip {
    std::string name;
    double duration;
    uint64_t plays = 0;
  };

  Mixer mixer_;
  bool mixing_ = false;
  double time_ = 0.0;          // seconds advanced so far
  uint64_t framesDone_ = 0;    // frames of the mix those seconds made
  std::vector<float> block_;   // the mixed samples nobody hears
  std::vector<Clip> clips_;
  size_t historyCapacity_;
  std::deque<PlayRecord> plays_;
  uint64_t playCount_ = 0;
};

}  // namespace platform
