#include "engine/core/Services.h"

#include <algorithm>
#include <map>
#include <variant>

namespace engine {
namespace {

// Keeps values for the life of the World; the platform's SQLite store replaces it in the app.
class MemoryStore final : public IPreferenceStore {
 public:
  bool HasKey(const std::string& key) const override { return values_.count(key) > 0; }
  std::optional<PrefType> TypeOf(const std::string& key) const override {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return static_cast<PrefType>(it->second.index());
  }
  std::string GetString(const std::string& key, const std::string& fallback) const override {
    auto it = values_.find(key);
    if (it == values_.end() || !std::holds_alternative<std::string>(it->second)) return fallback;
    return std::get<std::string>(it->second);
  }
  int GetInt(const std::string& key, int fallback) const override {
    auto it = values_.find(key);
    if (it == values_.end() || !std::holds_alternative<int>(it->second)) return fallback;
    return std::get<int>(it->second);
  }
  float GetFloat(const std::string& key, float fallback) const override {
    auto it = values_.find(key);
    if (it == values_.end() || !std::holds_alternative<float>(it->second)) return fallback;
    return std::get<float>(it->second);
  }
  void SetString(const std::string& key, const std::string& value) override { values_[key] = value; }
  void SetInt(const std::string& key, int value) override { values_[key] = value; }
  void SetFloat(const std::string& key, float value) override { values_[key] = value; }
  void DeleteKey(const std::string& key) override { values_.erase(key); }
  std::vector<std::string> Keys() const override {
    std::vector<std::string> keys;
    for (const auto& [k, v] : values_) keys.push_back(k);
    return keys;
  }

 private:
  // Alternative order matches PrefType: String, Int, Float.
  std::map<std::string, std::variant<std::string, int, float>> values_;
};

// Tracks which voices "play" so game code that polls IsPlaying behaves as with a sound card,
// minus the sound. Looping voices play until stopped; one-shots end at once.
class SilentAudio final : public IAudioOutput {
 public:
  ClipId LoadClip(const AudioClipData&) override { return nextClip_++; }
  VoiceId CreateVoice() override {
    playing_.push_back(false);
    return static_cast<VoiceId>(playing_.size() - 1);
  }
  void Play(VoiceId voice, ClipId, bool loop, float) override {
    if (Valid(voice)) playing_[voice] = loop;
  }
  void Stop(VoiceId voice) override {
    if (Valid(voice)) playing_[voice] = false;
  }
  bool IsPlaying(VoiceId voice) const override { return Valid(voice) && playing_[voice]; }
  void SetVolume(VoiceId, float) override {}

 private:
  bool Valid(VoiceId v) const { return v >= 0 && static_cast<size_t>(v) < playing_.size(); }
  ClipId nextClip_ = 0;
  std::vector<bool> playing_;
};

class SilentHaptics final : public IHaptics {
 public:
  void Play(const std::string&) override {}
};

class SystemClock final : public IClock {
 public:
  std::chrono::system_clock::time_point Now() const override { return std::chrono::system_clock::now(); }
  std::chrono::minutes UtcOffset() const override { return std::chrono::minutes(0); }
};

class ReachableNetwork final : public INetwork {
 public:
  bool IsReachable() const override { return true; }
};

}  // namespace

Services::Services()
    : defaultStore_(std::make_unique<MemoryStore>()),
      defaultAudio_(std::make_unique<SilentAudio>()),
      defaultHaptics_(std::make_unique<SilentHaptics>()),
      defaultClock_(std::make_unique<SystemClock>()),
      defaultNetwork_(std::make_unique<ReachableNetwork>()),
      defaultAds_(std::make_unique<NoAdsMediation>()),
      defaultAnalytics_(std::make_unique<NoAnalytics>()),
      defaultRemoteConfig_(std::make_unique<NoRemoteConfig>()),
      defaultAppOpenAds_(std::make_unique<NoAppOpenAds>()) {}

Services::~Services() = default;

}  // namespace engine
