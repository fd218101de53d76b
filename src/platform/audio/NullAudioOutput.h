#pragma once
// Audio output without a sound card: it plays nothing but keeps every clip and voice, the latest
// plays and a count of all of them, so headless runs and tests can check what would be heard.
// The play history is bounded, so a day-long headless run stays at the same memory. Time is what the caller says it is:
// Advance(dt) moves every voice on, and a voice playing a non-looping clip stops once the clip's
// duration has passed. Keeping it off the wall clock makes headless runs deterministic.
#include <cstddef>
#include <cstdint>
#include <deque>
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

  // Inspection for tests and the state dump.
  int ClipCount() const { return static_cast<int>(clips_.size()); }
  int VoiceCount() const { return static_cast<int>(voices_.size()); }
  std::string ClipName(engine::ClipId clip) const;
  double ClipDuration(engine::ClipId clip) const;
  engine::ClipId VoiceClip(engine::VoiceId voice) const;  // the clip it plays, or -1
  bool IsLooping(engine::VoiceId voice) const;
  float Volume(engine::VoiceId voice) const;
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
  size_t historyCapacity_;
  std::deque<PlayRecord> plays_;
  uint64_t playCount_ = 0;
};

}  // namespace platform
