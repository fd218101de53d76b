#pragma once
// A remote-configuration service as the game's kit sees it: registered defaults, a start-up
// fetch-and-activate, an on-demand fetch, values by key read as a bool or a number, and the
// record of the last fetch. Completions arrive on the main thread, after the call that started
// them has returned. A real SDK adapter or the platform's local source implements it; a bare
// World's default keeps the defaults and never answers a fetch (a device whose SDK never starts).
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine {

// A value as the service holds it: its text and where it came from.
struct RemoteValue {
  enum class Source { Static, Default, Remote };
  Source source = Source::Static;  // Static: neither a default nor a fetched value
  std::string text;

  // "true", "1", "yes", "on" (any case) read true; everything else false.
  bool AsBool() const;
  // The number the text holds; 0 when it holds none.
  double AsDouble() const;
};

// A registered default, with the kind of value its key holds.
struct RemoteDefault {
  enum class Kind { Bool, Number, Text };
  std::string key;
  Kind kind = Kind::Text;
  std::string text;
};

enum class FetchOutcome { Completed, Faulted, Canceled };
enum class LastFetchStatus { NoFetchYet, Success, Failure, Pending };
enum class FetchFailureReason { None, Throttled, Error };

struct FetchInfo {
  LastFetchStatus status = LastFetchStatus::NoFetchYet;
  FetchFailureReason reason = FetchFailureReason::None;
  double fetchTime = 0.0;       // seconds since the epoch, UTC, of the last successful fetch
  double throttledEndTime = 0;  // seconds since the epoch, UTC
};

class IRemoteConfig {
 public:
  virtual ~IRemoteConfig() = default;
  virtual void SetDefaults(const std::vector<RemoteDefault>& defaults, std::function<void()> done) = 0;
  // Fetches and makes the fetched values active; `done(activated)`.
  virtual void FetchAndActivate(std::function<void(bool activated)> done) = 0;
  // Fetches values newer than `cacheSeconds` without activating them.
  virtual void Fetch(double cacheSeconds, std::function<void(FetchOutcome)> done) = 0;
  virtual RemoteValue GetValue(const std::string& key) const = 0;
  virtual FetchInfo Info() const = 0;
};

class NoRemoteConfig final : public IRemoteConfig {
 public:
  void SetDefaults(const std::vector<RemoteDefault>& defaults, std::function<void()> done) override;
  void FetchAndActivate(std::function<void(bool)>) override {}
  void Fetch(double, std::function<void(FetchOutcome)>) override {}
  RemoteValue GetValue(const std::string& key) const override;
  FetchInfo Info() const override { return {}; }

 private:
  std::map<std::string, std::string> defaults_;
};

}  // namespace engine
