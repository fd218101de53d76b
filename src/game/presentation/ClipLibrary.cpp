#include "game/presentation/ClipLibrary.h"

#include <string>
#include <vector>

#include "game/presentation/Synth.h"

namespace game {

using synth::Buffer;
using synth::Envelope;
using synth::Note;
using synth::Tone;
using synth::Wave;

namespace {

engine::AudioClipData Finish(std::string name, Buffer& buffer, float peak) {
  buffer.Normalise(peak);
  engine::AudioClipData data;
  data.name = std::move(name);
  data.sampleRate = synth::kSampleRate;
  data.samples = std::move(buffer.Samples());
  return data;
}

// A low thump with a falling pitch and a soft click on top: one half of a heartbeat.
void Thump(Buffer& b, float at, float gain, float pitch) {
  b.Add(at, 0.22f, Tone{Wave::Sine, pitch * 1.6f, pitch}, Envelope::Percussive(0.004f, 0.06f), gain);
  b.Add(at, 0.22f, Tone{Wave::Sine, pitch * 3.2f, pitch * 2.0f}, Envelope::Percussive(0.003f, 0.03f), gain * 0.35f);
  b.Add(at, 0.03f, Tone{Wave::Noise}, Envelope::Percussive(0.001f, 0.008f), gain * 0.12f);
}

// A bell-like note: a sine with two inharmonic partials.
void Bell(Buffer& b, float at, float length, float freq, float gain) {
  b.Add(at, length, Tone{Wave::Sine, freq, freq}, Envelope::Percussive(0.003f, length * 0.35f), gain);
  b.Add(at, length, Tone{Wave::Sine, freq * 2.76f, freq * 2.76f}, Envelope::Percussive(0.002f, length * 0.12f), gain * 0.3f);
  b.Add(at, length, Tone{Wave::Sine, freq * 5.4f, freq * 5.4f}, Envelope::Percussive(0.001f, length * 0.05f), gain * 0.12f);
}

struct MusicStyle {
  const char* name;
  float beat;                  // seconds per beat
  int beats;                   // loop length in beats
  int root;                    // MIDI note of the key
  std::vector<int> melody;     // scale steps above the root, one per beat; -1 = rest
  std::vector<int> bass;       // one bass note per bar of four beats, semitones above root - 24
  Wave lead;
  float noteDecay;             // seconds
  bool pulse;                  // a soft kick on every beat (tense modes)
};

engine::AudioClipData Music(const MusicStyle& s) {
  const float length = s.beat * static_cast<float>(s.beats);
  Buffer b(length);
  for (int i = 0; i < s.beats; ++i) {
    const int step = s.melody[static_cast<size_t>(i) % s.melody.size()];
    if (step < 0) continue;
    const float f = Note(s.root + step);
    // Notes ring on past the loop point and wrap, so the loop joins without a gap.
    b.Add(i * s.beat, s.beat * 2.0f, Tone{s.lead, f, f, 0.004f, 5.0f}, Envelope::Percussive(0.02f, s.noteDecay), 0.35f, true);
    b.Add(i * s.beat, s.beat * 2.0f, Tone{Wave::Sine, f * 2.0f, f * 2.0f}, Envelope::Percussive(0.02f, s.noteDecay * 0.5f), 0.08f, true);
  }
  const int bars = s.beats / 4;
  for (int bar = 0; bar < bars; ++bar) {
    const int step = s.bass[static_cast<size_t>(bar) % s.bass.size()];
    const float f = Note(s.root - 24 + step);
    b.Add(bar * 4 * s.beat, 4 * s.beat, Tone{Wave::Triangle, f, f}, Envelope::Pad(0.15f, 0.4f), 0.3f, true);
  }
  if (s.pulse)
    for (int i = 0; i < s.beats; ++i) Thump(b, i * s.beat, 0.25f, 50.0f);
  b.LowPass(3200.0f, true);
  return Finish(s.name, b, 0.5f);
}

}  // namespace

bool IsLoopingEffect(SoundId id) {
  return id == SoundId::SFX_LaserLoop || id == SoundId::SFX_Warning || id == SoundId::SFX_OrganHeater;
}

engine::AudioClipData SynthesiseEffect(SoundId id) {
  const std::string name(EnumName(id));
  switch (id) {
    case SoundId::None: {
      engine::AudioClipData none;
      none.name = "None";
      return none;
    }
    case SoundId::SFX_HeartBeat: {  // lub ... dub
      Buffer b(0.55f);
      Thump(b, 0.0f, 1.0f, 48.0f);
      Thump(b, 0.2f, 0.7f, 58.0f);
      b.LowPass(900.0f);
      return Finish(name, b, 0.95f);
    }
    case SoundId::SFX_CollectOrgans: {  // a bright rising jingle
      Buffer b(0.6f);
      Bell(b, 0.0f, 0.35f, Note(76), 0.6f);
      Bell(b, 0.08f, 0.35f, Note(79), 0.6f);
      Bell(b, 0.16f, 0.44f, Note(84), 0.7f);
      return Finish(name, b, 0.8f);
    }
    case SoundId::SFX_HeaterNotify: {  // ding-ding
      Buffer b(0.8f);
      Bell(b, 0.0f, 0.4f, Note(88), 0.7f);
      Bell(b, 0.22f, 0.58f, Note(88), 0.7f);
      return Finish(name, b, 0.75f);
    }
    case SoundId::SFX_LaserLoop: {  // a buzzing hum, exactly 1 s so 110 Hz loops seamlessly
      Buffer b(1.0f);
      b.Add(0.0f, 1.0f, Tone{Wave::Saw, 110.0f, 110.0f, 0.0f, 0.0f}, Envelope::Pad(0.0f, 0.0f), 0.5f);
      b.Add(0.0f, 1.0f, Tone{Wave::Square, 220.0f, 220.0f, 0.0f, 0.0f}, Envelope::Pad(0.0f, 0.0f), 0.2f);
      b.Add(0.0f, 1.0f, Tone{Wave::Sine, 880.0f, 880.0f, 0.0f, 0.0f}, Envelope::Pad(0.0f, 0.0f), 0.08f);
      b.LowPass(1800.0f, true);
      b.Saturate(1.5f);
      return Finish(name, b, 0.5f);
    }
    case SoundId::SFX_MergeVein: {  // a rising whoosh ending in a pop
      Buffer b(0.45f);
      b.Add(0.0f, 0.3f, Tone{Wave::Triangle, 260.0f, 900.0f}, Envelope{0.05f, 0.0f, 0.08f}, 0.5f);
      b.Add(0.0f, 0.3f, Tone{Wave::Noise}, Envelope{0.1f, 0.0f, 0.1f}, 0.15f);
      b.Add(0.28f, 0.15f, Tone{Wave::Sine, 1200.0f, 500.0f}, Envelope::Percussive(0.002f, 0.04f), 0.6f);
      b.LowPass(4000.0f);
      return Finish(name, b, 0.8f);
    }
    case SoundId::SFX_OrganHeater: {  // warm hiss over a low hum, 2 s loop
      Buffer b(2.0f);
      b.Add(0.0f, 2.0f, Tone{Wave::Noise}, Envelope::Pad(0.0f, 0.0f), 0.4f);
      b.LowPass(700.0f, true);
      b.Add(0.0f, 2.0f, Tone{Wave::Sine, 60.0f, 60.0f, 0.0f, 0.0f}, Envelope::Pad(0.0f, 0.0f), 0.25f);
      return Finish(name, b, 0.4f);
    }
    case SoundId::SFX_PlugVein: {  // a soft squelchy plug
      Buffer b(0.18f);
      b.Add(0.0f, 0.16f, Tone{Wave::Sine, 420.0f, 140.0f}, Envelope::Percussive(0.002f, 0.04f), 0.8f);
      b.Add(0.0f, 0.05f, Tone{Wave::Noise}, Envelope::Percussive(0.001f, 0.01f), 0.2f);
      b.LowPass(2500.0f);
      return Finish(name, b, 0.8f);
    }
    case SoundId::SFX_RaiseBlood: {  // a bubbly blip
      Buffer b(0.14f);
      b.Add(0.0f, 0.12f, Tone{Wave::Sine, 480.0f, 820.0f}, Envelope::Percussive(0.004f, 0.035f), 0.7f);
      return Finish(name, b, 0.6f);
    }
    case SoundId::SFX_UIAdsClose: {  // falling two tones
      Buffer b(0.28f);
      Bell(b, 0.0f, 0.14f, Note(79), 0.5f);
      Bell(b, 0.1f, 0.18f, Note(72), 0.5f);
      return Finish(name, b, 0.6f);
    }
    case SoundId::SFX_UIAdsPopup: {  // rising two tones
      Buffer b(0.3f);
      Bell(b, 0.0f, 0.14f, Note(72), 0.5f);
      Bell(b, 0.1f, 0.2f, Note(79), 0.5f);
      return Finish(name, b, 0.6f);
    }
    case SoundId::SFX_UIClick: {  // a short tick
      Buffer b(0.05f);
      b.Add(0.0f, 0.04f, Tone{Wave::Sine, 2200.0f, 1400.0f}, Envelope::Percussive(0.0005f, 0.008f), 0.7f);
      b.Add(0.0f, 0.02f, Tone{Wave::Noise}, Envelope::Percussive(0.0005f, 0.004f), 0.25f);
      return Finish(name, b, 0.6f);
    }
    case SoundId::SFX_VirusDeath1: {  // a wet squish
      Buffer b(0.32f);
      b.Add(0.0f, 0.3f, Tone{Wave::Noise}, Envelope::Percussive(0.002f, 0.06f), 0.5f);
      b.LowPass(1500.0f);
      b.Add(0.0f, 0.25f, Tone{Wave::Square, 600.0f, 90.0f}, Envelope::Percussive(0.002f, 0.05f), 0.35f);
      return Finish(name, b, 0.75f);
    }
    case SoundId::SFX_VirusDeath2: {  // a higher pop
      Buffer b(0.25f);
      b.Add(0.0f, 0.2f, Tone{Wave::Sine, 1500.0f, 300.0f}, Envelope::Percussive(0.001f, 0.04f), 0.7f);
      b.Add(0.0f, 0.06f, Tone{Wave::Noise}, Envelope::Percussive(0.001f, 0.012f), 0.3f);
      b.HighPass(200.0f);
      return Finish(name, b, 0.75f);
    }
    case SoundId::SFX_Warning: {  // beep-beep, looping every 0.5 s
      Buffer b(0.5f);
      b.Add(0.0f, 0.14f, Tone{Wave::Square, 880.0f, 880.0f}, Envelope{0.005f, 0.0f, 0.02f}, 0.5f);
      b.Add(0.2f, 0.14f, Tone{Wave::Square, 880.0f, 880.0f}, Envelope{0.005f, 0.0f, 0.02f}, 0.5f);
      b.LowPass(5000.0f, true);
      return Finish(name, b, 0.55f);
    }
  }
  return {};
}

engine::AudioClipData SynthesiseMusic(PlayMode mode) {
  // Scale steps: major pentatonic 0 2 4 7 9 12, minor 0 3 5 7 10 12.
  switch (mode) {
    case PlayMode::VeinConnector:
      return Music({"veinBg", 0.6f, 8, 72, {0, 4, 7, 4, 9, 7, 4, 2}, {0, 5}, Wave::Sine, 0.5f, false});
    case PlayMode::OrganDryer:
      return Music({"dryerBg", 0.65f, 8, 65, {0, -1, 4, 7, 9, -1, 7, 4}, {0, 7}, Wave::Triangle, 0.45f, false});
    case PlayMode::SkeletonConstructor:
      return Music({"skeletonBg", 0.4f, 8, 69, {0, 3, 7, 10, 7, 3, 5, 7}, {0, 5}, Wave::Square, 0.15f, false});
    case PlayMode::MuscleConstructor:
      return Music({"muscleBg", 0.55f, 8, 67, {0, 2, 4, 7, 4, 2, 0, -1}, {0, 7}, Wave::Triangle, 0.35f, false});
    case PlayMode::HeartAttack:
      return Music({"heartAttackBg", 0.35f, 8, 62, {0, 3, 0, 7, 0, 3, 10, 7}, {0, 3}, Wave::Saw, 0.12f, true});
    case PlayMode::MiniGameShooting:
      return Music({"virusBg", 0.3f, 8, 74, {0, 4, 7, 12, 9, 7, 4, 7}, {0, 5}, Wave::Square, 0.1f, false});
  }
  return {};
}

}  // namespace game
