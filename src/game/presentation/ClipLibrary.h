#pragma once
// The recipes of the game's sounds: every effect and one soft music loop per play mode, made by
// the synthesiser. Each is short (effects under a second, loops of a few seconds) so that making
// one on first use costs a few milliseconds.
#include "engine/services/Audio.h"
#include "game/flow/PlayMode.h"
#include "game/presentation/SoundId.h"

namespace game {

// The clip of an effect; SoundId::None gives an empty clip.
engine::AudioClipData SynthesiseEffect(SoundId id);
// The music loop of a mode.
engine::AudioClipData SynthesiseMusic(PlayMode mode);
// Whether the effect's dedicated player loops it (laser, warning, drying).
bool IsLoopingEffect(SoundId id);

}  // namespace game
