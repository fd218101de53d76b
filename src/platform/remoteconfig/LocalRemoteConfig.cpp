#include "platform/remoteconfig/LocalRemoteConfig.h"

#include <chrono>
#include <cmath>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/services/Clock.h"

namespace platform {
namespace {

using Kind = engine::RemoteDefault::Kind;

std::string Shown(const nlohmann::json& value) {
  std::string text = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  if (text.size() > 40) text = text.substr(0, 37) + "...";
  return text;
}

// The value's text as the service keeps it, or nullopt with what was wrong.
std::optional<std::string> Take(const nlohmann::json& value, std::optional<Kind> kind, std::string& wrong) {
  if (kind == Kind::Bool || (!kind && value.is_boolean())) {
    if (value.is_boolean()) return value.get<bool>() ? "true" : "false";
    wrong = "not true or false";
    return std::nullopt;
  }
  if (value.is_number()) {
    const double number = value.get<double>();
    if (!std::isfinite(number)) {
      wrong = "not a finite number";
      return std::nullopt;
    }
    if (value.is_number_integer()) return value.dump();
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out.precision(17);
    out << number;
    return out.str();
  }
  if (kind == Kind::Number) {
    wrong = "not a number";
    return std::nullopt;
  }
  if (value.is_string()) return value.get<std::string>();
  wrong = "not a text, a number or true or false";
  return std::nullopt;
}

}  // namespace

LocalRemoteConfig::LocalRemoteConfig(std::filesystem::path file, Options options)
    : file_(std::move(file)), options_(options) {}

double LocalRemoteConfig::Now() const {
  const auto now = clock_ != nullptr ? clock_->Now() : std::chrono::system_clock::now();
  return std::chrono::duration<double>(now.time_since_epoch()).count();
}

std::optional<LocalRemoteConfig::Parsed> LocalRemoteConfig::Parse(
    const std::string& text, const std::map<std::string, engine::RemoteDefault>& defaults, std::string* problem) {
  const nlohmann::json object = nlohmann::json::parse(text, nullptr, false);
  if (object.is_discarded() || !object.is_object()) {
    if (problem != nullptr) *problem = object.is_discarded() ? "not JSON" : "not a JSON object of key to value";
    return std::nullopt;
  }
  Parsed parsed;
  for (const auto& [key, value] : object.items()) {
    auto it = defaults.find(key);
    const std::optional<Kind> kind = it != defaults.end() ? std::optional<Kind>(it->second.kind) : std::nullopt;
    std::string wrong;
    if (std::optional<std::string> taken = Take(value, kind, wrong)) {
      parsed.values[key] = *taken;
    } else {
      parsed.rejected.push_back(key + " is " + Shown(value) + ", " + wrong + "; using the default");
    }
  }
  return parsed;
}

bool LocalRemoteConfig::ReadFile() {
  const std::string name = file_.filename().string();
  std::ifstream in(file_, std::ios::binary);
  if (!in) {
    // Nothing published: the fetch succeeds and brings no values.
    engine::Log::Info(name + ": none; the registered defaults serve");
    fetched_ = std::map<std::string, std::string>{};
    return true;
  }
  std::stringstream text;
  text << in.rdbuf();
  std::string problem;
  std::optional<Parsed> parsed = Parse(text.str(), defaults_, &problem);
  if (!parsed) {
    engine::Log::Warning(name + ": " + problem + "; the values active before serve");
    return false;
  }
  for (const std::string& line : parsed->rejected) engine::Log::Warning(name + ": " + line);
  fetched_ = std::move(parsed->values);
  return true;
}

void LocalRemoteConfig::SetDefaults(const std::vector<engine::RemoteDefault>& defaults, std::function<void()> done) {
  for (const engine::RemoteDefault& d : defaults) defaults_[d.key] = d;
  if (done) pending_.push_back({0.0, std::move(done)});
}

void LocalRemoteConfig::FetchAndActivate(std::function<void(bool activated)> done) {
  info_.status = engine::LastFetchStatus::Pending;
  Later([this, done = std::move(done)] {
    const FetchResult result = FetchNow();
    if (result == FetchResult::Fetched) active_ = *fetched_;
    if (result == FetchResult::NoNetwork)
      engine::Log::Info(file_.filename().string() + ": no network; the values active before serve");
    if (done) done(result == FetchResult::Fetched);
  });
}

LocalRemoteConfig::FetchResult LocalRemoteConfig::FetchNow() {
  const FetchResult result = network_ != nullptr && !network_->IsReachable() ? FetchResult::NoNetwork
                             : ReadFile()                                   ? FetchResult::Fetched
                                                                            : FetchResult::Unreadable;
  const bool fetched = result == FetchResult::Fetched;
  info_.status = fetched ? engine::LastFetchStatus::Success : engine::LastFetchStatus::Failure;
  info_.reason = fetched ? engine::FetchFailureReason::None : engine::FetchFailureReason::Error;
  if (fetched) info_.fetchTime = Now();
  return result;
}

void LocalRemoteConfig::Fetch(double cacheSeconds, std::function<void(engine::FetchOutcome)> done) {
  const double now = Now();
  if (lastFetch_ && now - *lastFetch_ < options_.throttleSeconds && cacheSeconds <= 0.0) {
    info_.status = engine::LastFetchStatus::Failure;
    info_.reason = engine::FetchFailureReason::Throttled;
    info_.throttledEndTime = *lastFetch_ + options_.throttleSeconds;
    Later([done = std::move(done)] {
      if (done) done(engine::FetchOutcome::Faulted);
    });
    return;
  }
  lastFetch_ = now;
  info_.status = engine::LastFetchStatus::Pending;
  Later([this, done = std::move(done)] {
    const engine::FetchOutcome outcome =
        FetchNow() == FetchResult::Fetched ? engine::FetchOutcome::Completed : engine::FetchOutcome::Faulted;
    if (done) done(outcome);
  });
}

engine::RemoteValue LocalRemoteConfig::GetValue(const std::string& key) const {
  if (auto it = active_.find(key); it != active_.end()) return {engine::RemoteValue::Source::Remote, it->second};
  if (auto it = defaults_.find(key); it != defaults_.end()) return {engine::RemoteValue::Source::Default, it->second.text};
  return {};
}

void LocalRemoteConfig::Advance(double seconds) {
  std::vector<std::function<void()>> due;
  for (auto it = pending_.begin(); it != pending_.end();) {
    it->left -= seconds;
    if (it->left <= 0.0) {
      due.push_back(std::move(it->answer));
      it = pending_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto& answer : due) answer();
}

}  // namespace platform

namespace platform {

std::filesystem::path EnsureRemoteConfigFile(const std::filesystem::path& dir) {
  const std::filesystem::path file = dir / "remote-config.json";
  std::error_code ec;
  if (std::filesystem::exists(file, ec)) return file;
  // The registered defaults, with the banner switched on as the live game has it.
  const char* text =
      "{\n"
      "  \"remote_aoa_active\": false,\n"
      "  \"remote_aoa_time_between_step\": 60,\n"
      "  \"remote_aoa_show_first_time_active\": false,\n"
      "  \"remote_aoa_pause_time_need_to_show_ads\": 60,\n"
      "  \"remote_interstital_rate_time\": 180,\n"
      "  \"remote_inter_reward_interspersed\": false,\n"
      "  \"remote_inter_reward_interspersed_time\": 10,\n"
      "  \"active_banner_ads\": true\n"
      "}\n";
  std::ofstream out(file, std::ios::binary);
  out << text;
  if (!out) engine::Log::Warning(file.string() + ": cannot be written; the registered defaults serve");
  return file;
}

}  // namespace platform
