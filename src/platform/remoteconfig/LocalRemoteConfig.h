#pragma once
// The local remote-configuration source: the values a designer would publish, read from
// `remote-config.json` in the data directory, a JSON object of key to value. It behaves as a
// remote service does: a fetch answers after `fetchSeconds` on the caller's clock, fails while
// the network is unreachable, and an on-demand fetch within `throttleSeconds` of the last is
// throttled. Each fetch reads the file afresh. A missing file holds no values; a file that does
// not parse fails the fetch; a value of the wrong kind for its key's registered default is
// named in the log and left out, so the default serves. Values are texts as the service keeps
// them; nothing of them reaches the log but the key and the bad value.
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/services/RemoteConfig.h"

namespace engine {
class INetwork;
class IClock;
}  // namespace engine

namespace platform {

class LocalRemoteConfig final : public engine::IRemoteConfig {
 public:
  struct Options {
    double fetchSeconds = 1.0;
    double throttleSeconds = 60.0;
  };

  explicit LocalRemoteConfig(std::filesystem::path file) : LocalRemoteConfig(std::move(file), Options{}) {}
  LocalRemoteConfig(std::filesystem::path file, Options options);

  // Reachability and wall time; unset, the network is reachable and the time is the system's.
  void SetNetwork(const engine::INetwork* network) { network_ = network; }
  void SetClock(const engine::IClock* clock) { clock_ = clock; }
  // Moves the clock on and delivers the fetches that have answered.
  void Advance(double seconds);

  void SetDefaults(const std::vector<engine::RemoteDefault>& defaults, std::function<void()> done) override;
  void FetchAndActivate(std::function<void(bool activated)> done) override;
  void Fetch(double cacheSeconds, std::function<void(engine::FetchOutcome)> done) override;
  engine::RemoteValue GetValue(const std::string& key) const override;
  engine::FetchInfo Info() const override { return info_; }

  // What a file's text holds, checked against the defaults: the values taken and a line per
  // value left out. nullopt with `problem` set when the text is not a JSON object.
  struct Parsed {
    std::map<std::string, std::string> values;
    std::vector<std::string> rejected;
  };
  static std::optional<Parsed> Parse(const std::string& text, const std::map<std::string, engine::RemoteDefault>& defaults,
                                     std::string* problem);

 private:
  struct Pending {
    double left = 0.0;
    std::function<void()> answer;
  };
  // Reads the file into `fetched_`; false when the fetch fails.
  bool ReadFile();
  enum class FetchResult { Fetched, NoNetwork, Unreadable };
  // One fetch as the delayed answers make it: the file read (unless the network is down) and
  // the last-fetch information set.
  FetchResult FetchNow();
  double Now() const;
  void Later(std::function<void()> answer) { pending_.push_back({options_.fetchSeconds, std::move(answer)}); }

  std::filesystem::path file_;
  Options options_;
  const engine::INetwork* network_ = nullptr;
  const engine::IClock* clock_ = nullptr;
  std::map<std::string, engine::RemoteDefault> defaults_;
  std::optional<std::map<std::string, std::string>> fetched_;
  std::map<std::string, std::string> active_;
  engine::FetchInfo info_;
  std::optional<double> lastFetch_;
  std::vector<Pending> pending_;
};

}  // namespace platform

namespace platform {
// Writes `dir/remote-config.json` with the values a published game starts from when the file is
// missing; an existing file is never rewritten. Returns the file's path.
std::filesystem::path EnsureRemoteConfigFile(const std::filesystem::path& dir);
}  // namespace platform
