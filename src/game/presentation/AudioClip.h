#pragma once
// A sound the game can play: a name and the recipe that synthesises its samples. The samples are
// made on first use and kept for the process (every World shares them); each audio output gets
// its own copy loaded once, on the first play through it.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/services/Audio.h"

namespace game {

class AudioClip {
 public:
  using Recipe = std::function<engine::AudioClipData()>;

  AudioClip(std::string name, Recipe recipe);

  const std::string& Name() const { return name_; }
  // The samples, synthesised on the first call.
  const engine::AudioClipData& Data() const;
  // The clip's id in `output`, loading it there on the first call.
  engine::ClipId IdIn(engine::IAudioOutput& output) const;

 private:
  std::string name_;
  Recipe recipe_;
  mutable std::shared_ptr<const engine::AudioClipData> data_;
  mutable std::map<const engine::IAudioOutput*, engine::ClipId> loaded_;
};

}  // namespace game
