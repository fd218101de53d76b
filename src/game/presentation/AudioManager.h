#pragma once
// Music per play mode, short effects from a pool of players that grows with the peak number of
// simultaneous effects, and three dedicated long sounds (laser, warning, organ drying). Obeys the
// player's sound switch. The game manager holds the one instance as `audioManager`.
#include <memory>
#include <vector>

#include "engine/anim/Tween.h"
#include "engine/core/Component.h"
#include "game/flow/PlayMode.h"
#include "game/presentation/SoundId.h"

namespace engine {
class Node;
}

namespace game {

class AudioClip;
class AudioSource;

class AudioManager : public engine::Component {
 public:
  // The warning sound stops this long after it started.
  static constexpr float kWarningSeconds = 1.5f;
  // Effect players the pool starts with.
  static constexpr int kInitialEffectPlayers = 3;

  // --- scene references (made by Awake when left empty) ---
  engine::Node* Transform = nullptr;  // parent of the effect players made at run time
  AudioSource* _SourceBG = nullptr;   // the music player
  const AudioClip* veinBg = nullptr;
  const AudioClip* dryerBg = nullptr;
  const AudioClip* skeletonBg = nullptr;
  const AudioClip* muscleBg = nullptr;
  const AudioClip* heartAttackBg = nullptr;
  const AudioClip* virusBg = nullptr;
  AudioSource* _SourceEffectPrefabs = nullptr;  // copied when every pool player is busy
  std::vector<AudioSource*> _SourceEffects;     // grows, never shrinks
  const AudioClip* sfx_HeartBeat = nullptr;
  const AudioClip* sfx_CollectOrgans = nullptr;
  const AudioClip* sfx_HeaterNotify = nullptr;
  const AudioClip* sfx_LaserLoop = nullptr;
  const AudioClip* sfx_MergeVein = nullptr;
  const AudioClip* sfx_OrganHeater = nullptr;
  const AudioClip* sfx_PlugVein = nullptr;
  const AudioClip* sfx_RaiseBlood = nullptr;
  const AudioClip* sfx_UIAdsClose = nullptr;
  const AudioClip* sfx_UIAdsPopup = nullptr;
  const AudioClip* sfx_UIClick = nullptr;
  const AudioClip* sfx_VirusDeath1 = nullptr;
  const AudioClip* sfx_VirusDeath2 = nullptr;
  const AudioClip* sfx_Warning = nullptr;
  AudioSource* lazerSource = nullptr;
  AudioSource* warningSource = nullptr;
  AudioSource* organResource = nullptr;

  // The music clip before the last mode change.
  const AudioClip* playedClip = nullptr;

  // --- operations ---
  // Applies the sound settings: music on or paused, effect volumes.
  void PlayAudio();
  void PlayMusic();
  void PauseMusic();
  void PlaySound();
  void PauseSound();
  // true = sound on: unmutes everything and restarts the music; false mutes everything.
  void ChangeMuteStatus(bool muteStatus);
  // The music of the mode; restarts only when the clip changes. Nothing with sound off.
  void PlayBGAudio(PlayMode playMode, float volume = 1.0f);
  void PlaySoundEffect(SoundId soundId, float volume = 1.0f);
  void PlayLazerSource();
  void StopLaszerSource();
  // Plays the warning unless it is playing; it stops kWarningSeconds after it started.
  void PlayWarningSource();
  void StopWarningSource();
  void PlayOrganDrySource();
  void StopOrganDrySource();
  void ChangeMusicState(bool play);
  void ChangeSoundState(bool play);

  // The clip an effect plays (nullptr for None).
  const AudioClip* ClipOf(SoundId soundId) const;
  // The music clip of a mode.
  const AudioClip* MusicOf(PlayMode playMode) const;

 protected:
  void Awake() override;
  void Start() override;

 private:
  bool SoundOn() const;
  void BuildPlayers();
  AudioSource& MakePlayer(const char* name, engine::Node& parent);

  engine::Tween warningStop_;
};

}  // namespace game
