#include "game/presentation/AudioClip.h"

#include <map>
#include <mutex>

namespace game {

namespace {

// Samples by clip name, shared by every World of the process: synthesis is deterministic, so a
// second boot (a test, a second run) reuses the first one's work.
std::shared_ptr<const engine::AudioClipData> Cached(const std::string& name, const AudioClip::Recipe& recipe) {
  static std::mutex mutex;
  static std::map<std::string, std::shared_ptr<const engine::AudioClipData>> cache;
  std::lock_guard<std::mutex> lock(mutex);
  auto& slot = cache[name];
  if (!slot) slot = std::make_shared<const engine::AudioClipData>(recipe());
  return slot;
}

}  // namespace

AudioClip::AudioClip(std::string name, Recipe recipe) : name_(std::move(name)), recipe_(std::move(recipe)) {}

const engine::AudioClipData& AudioClip::Data() const {
  if (!data_) data_ = Cached(name_, recipe_);
  return *data_;
}

engine::ClipId AudioClip::IdIn(engine::IAudioOutput& output) const {
  auto it = loaded_.find(&output);
  if (it != loaded_.end()) return it->second;
  const engine::ClipId id = output.LoadClip(Data());
  loaded_[&output] = id;
  return id;
}

}  // namespace game
