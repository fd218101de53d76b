#pragma once
// A player of one clip at a time on a node: the game's handle on one voice of the audio output.
// Muting keeps the volume but silences the voice; Play restarts the clip from its beginning.
#include "engine/core/Component.h"
#include "engine/services/Audio.h"

namespace game {

class AudioClip;

class AudioSource : public engine::Component {
 public:
  const AudioClip* clip = nullptr;
  bool loop = false;

  void Play();
  void Stop();
  bool IsPlaying() const;

  float Volume() const { return volume_; }
  void SetVolume(float volume);
  bool Mute() const { return mute_; }
  void SetMute(bool mute);

  // The voice in the World's audio output (-1 until first needed).
  engine::VoiceId Voice() const { return voice_; }

 protected:
  void OnDestroy() override;

 private:
  engine::IAudioOutput& Output() const;
  void ApplyVolume();
  engine::VoiceId EnsureVoice();

  float volume_ = 1.0f;
  bool mute_ = false;
  engine::VoiceId voice_ = -1;
};

}  // namespace game
