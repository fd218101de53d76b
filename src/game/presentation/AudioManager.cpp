#include "game/presentation/AudioManager.h"

#include <memory>
#include <string>

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "game/presentation/AudioClip.h"
#include "game/presentation/AudioSource.h"
#include "game/presentation/ClipLibrary.h"
#include "game/save/ProfileManager.h"

namespace game {

namespace {

// The clips of one manager. Samples are shared process-wide (AudioClip caches them); the clip
// objects, which remember their ids in this World's audio output, belong to the manager's node.
class AudioClipBank : public engine::Component {
 public:
  const AudioClip* Make(std::string name, AudioClip::Recipe recipe) {
    clips_.push_back(std::make_unique<AudioClip>(std::move(name), std::move(recipe)));
    return clips_.back().get();
  }

 private:
  std::vector<std::unique_ptr<AudioClip>> clips_;
};

}  // namespace

void AudioManager::Awake() { BuildPlayers(); }

void AudioManager::Start() { PlayAudio(); }

AudioSource& AudioManager::MakePlayer(const char* name, engine::Node& parent) {
  return parent.CreateChild(name).AddComponent<AudioSource>();
}

void AudioManager::BuildPlayers() {
  AudioClipBank* bank = GetComponent<AudioClipBank>();
  if (bank == nullptr) bank = &node().AddComponent<AudioClipBank>();
  auto music = [bank](const AudioClip*& field, PlayMode mode, const char* name) {
    if (field == nullptr) field = bank->Make(name, [mode] { return SynthesiseMusic(mode); });
  };
  music(veinBg, PlayMode::VeinConnector, "veinBg");
  music(dryerBg, PlayMode::OrganDryer, "dryerBg");
  music(skeletonBg, PlayMode::SkeletonConstructor, "skeletonBg");
  music(muscleBg, PlayMode::MuscleConstructor, "muscleBg");
  music(heartAttackBg, PlayMode::HeartAttack, "heartAttackBg");
  music(virusBg, PlayMode::MiniGameShooting, "virusBg");

  auto effect = [bank](const AudioClip*& field, SoundId id) {
    if (field == nullptr) field = bank->Make(std::string(EnumName(id)), [id] { return SynthesiseEffect(id); });
  };
  effect(sfx_HeartBeat, SoundId::SFX_HeartBeat);
  effect(sfx_CollectOrgans, SoundId::SFX_CollectOrgans);
  effect(sfx_HeaterNotify, SoundId::SFX_HeaterNotify);
  effect(sfx_LaserLoop, SoundId::SFX_LaserLoop);
  effect(sfx_MergeVein, SoundId::SFX_MergeVein);
  effect(sfx_OrganHeater, SoundId::SFX_OrganHeater);
  effect(sfx_PlugVein, SoundId::SFX_PlugVein);
  effect(sfx_RaiseBlood, SoundId::SFX_RaiseBlood);
  effect(sfx_UIAdsClose, SoundId::SFX_UIAdsClose);
  effect(sfx_UIAdsPopup, SoundId::SFX_UIAdsPopup);
  effect(sfx_UIClick, SoundId::SFX_UIClick);
  effect(sfx_VirusDeath1, SoundId::SFX_VirusDeath1);
  effect(sfx_VirusDeath2, SoundId::SFX_VirusDeath2);
  effect(sfx_Warning, SoundId::SFX_Warning);

  if (Transform == nullptr) Transform = &node().CreateChild("Effects");
  if (_SourceBG == nullptr) {
    _SourceBG = &MakePlayer("SourceBG", node());
    _SourceBG->loop = true;
    _SourceBG->clip = veinBg;
  }
  if (_SourceEffectPrefabs == nullptr) {
    // The template stays inactive: it is copied, never played.
    engine::Node& holder = node().CreateChild("EffectTemplate");
    holder.SetActive(false);
    _SourceEffectPrefabs = &holder.AddComponent<AudioSource>();
  }
  if (_SourceEffects.empty())
    for (int i = 0; i < kInitialEffectPlayers; ++i) _SourceEffects.push_back(&MakePlayer("Effect", *Transform));
  auto dedicated = [this](AudioSource*& field, const char* name, const AudioClip* clip) {
    if (field != nullptr) return;
    field = &MakePlayer(name, node());
    field->clip = clip;
    field->loop = true;
  };
  dedicated(lazerSource, "LazerSource", sfx_LaserLoop);
  dedicated(warningSource, "WarningSource", sfx_Warning);
  dedicated(organResource, "OrganDrySource", sfx_OrganHeater);
}

bool AudioManager::SoundOn() const { return ProfileManager::Instance().IsSoundOn(); }

void AudioManager::PlayAudio() {
  ProfileManager& profile = ProfileManager::Instance();
  if (profile.IsSoundOn()) PlayMusic();
  else PauseMusic();
  if (profile.IsEffectOn()) PlaySound();
  else PauseSound();
}

void AudioManager::PlayMusic() {
  if (!SoundOn() || _SourceBG == nullptr) return;
  _SourceBG->SetMute(false);
  _SourceBG->SetVolume(1.0f);
  if (!_SourceBG->IsPlaying()) _SourceBG->Play();
}

void AudioManager::PauseMusic() {
  if (_SourceBG != nullptr) _SourceBG->SetMute(true);
}

void AudioManager::PlaySound() {
  for (AudioSource* s : _SourceEffects) s->SetVolume(1.0f);
}

void AudioManager::PauseSound() {
  for (AudioSource* s : _SourceEffects) s->SetVolume(0.0f);
}

void AudioManager::ChangeMuteStatus(bool muteStatus) {
  if (_SourceBG != nullptr) {
    _SourceBG->SetMute(!muteStatus);
    if (muteStatus) _SourceBG->Play();
  }
  for (AudioSource* s : _SourceEffects) s->SetMute(!muteStatus);
  // The long sounds go quiet too: a laser hum or a drying hiss must not outlive "sound off".
  for (AudioSource* s : {lazerSource, warningSource, organResource})
    if (s != nullptr) s->SetMute(!muteStatus);
}

const AudioClip* AudioManager::MusicOf(PlayMode playMode) const {
  switch (playMode) {
    case PlayMode::VeinConnector: return veinBg;
    case PlayMode::OrganDryer: return dryerBg;
    case PlayMode::SkeletonConstructor: return skeletonBg;
    case PlayMode::MuscleConstructor: return muscleBg;
    case PlayMode::HeartAttack: return heartAttackBg;
    case PlayMode::MiniGameShooting: return virusBg;
  }
  return nullptr;
}

void AudioManager::PlayBGAudio(PlayMode playMode, float volume) {
  if (!SoundOn() || _SourceBG == nullptr) return;
  playedClip = _SourceBG->clip;
  _SourceBG->SetVolume(volume);
  _SourceBG->clip = MusicOf(playMode);
  if (_SourceBG->clip != playedClip) _SourceBG->Play();
}

const AudioClip* AudioManager::ClipOf(SoundId soundId) const {
  switch (soundId) {
    case SoundId::None: return nullptr;
    case SoundId::SFX_HeartBeat: return sfx_HeartBeat;
    case SoundId::SFX_CollectOrgans: return sfx_CollectOrgans;
    case SoundId::SFX_HeaterNotify: return sfx_HeaterNotify;
    case SoundId::SFX_LaserLoop: return sfx_LaserLoop;
    case SoundId::SFX_MergeVein: return sfx_MergeVein;
    case SoundId::SFX_OrganHeater: return sfx_OrganHeater;
    case SoundId::SFX_PlugVein: return sfx_PlugVein;
    case SoundId::SFX_RaiseBlood: return sfx_RaiseBlood;
    case SoundId::SFX_UIAdsClose: return sfx_UIAdsClose;
    case SoundId::SFX_UIAdsPopup: return sfx_UIAdsPopup;
    case SoundId::SFX_UIClick: return sfx_UIClick;
    case SoundId::SFX_VirusDeath1: return sfx_VirusDeath1;
    case SoundId::SFX_VirusDeath2: return sfx_VirusDeath2;
    case SoundId::SFX_Warning: return sfx_Warning;
  }
  return nullptr;
}

void AudioManager::PlaySoundEffect(SoundId soundId, float volume) {
  if (!SoundOn()) return;
  AudioSource* player = nullptr;
  for (AudioSource* s : _SourceEffects)
    if (!s->IsPlaying()) {
      player = s;
      break;
    }
  if (player == nullptr) {
    AudioSource& made = MakePlayer("Effect", *Transform);
    if (_SourceEffectPrefabs != nullptr) {
      made.clip = _SourceEffectPrefabs->clip;
      made.loop = _SourceEffectPrefabs->loop;
      made.SetVolume(_SourceEffectPrefabs->Volume());
    }
    _SourceEffects.push_back(&made);
    player = &made;
  }
  player->SetVolume(volume);
  // None sets no clip: the player replays whatever it played last.
  if (soundId != SoundId::None) player->clip = ClipOf(soundId);
  player->Play();
}

void AudioManager::PlayLazerSource() {
  if (SoundOn() && lazerSource != nullptr && !lazerSource->IsPlaying()) lazerSource->Play();
}

void AudioManager::StopLaszerSource() {
  if (lazerSource != nullptr) lazerSource->Stop();
}

void AudioManager::PlayWarningSource() {
  if (!SoundOn() || warningSource == nullptr || warningSource->IsPlaying()) return;
  warningSource->Play();
  // Real time: the warning is a sound of 1.5 s, whatever the game's time scale does meanwhile.
  warningStop_ = world().DelayedCall(kWarningSeconds, [this] { warningSource->Stop(); }, true);
  warningStop_.SetLink(node());
}

void AudioManager::StopWarningSource() {
  warningStop_.Kill();
  if (warningSource != nullptr) warningSource->Stop();
}

void AudioManager::PlayOrganDrySource() {
  if (SoundOn() && organResource != nullptr && !organResource->IsPlaying()) organResource->Play();
}

void AudioManager::StopOrganDrySource() {
  if (organResource != nullptr) organResource->Stop();
}

void AudioManager::ChangeMusicState(bool play) {
  if (play) PlayMusic();
  else PauseMusic();
}

void AudioManager::ChangeSoundState(bool play) {
  if (play) PlaySound();
  else PauseSound();
}

}  // namespace game
