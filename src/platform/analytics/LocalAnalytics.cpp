#include "platform/analytics/LocalAnalytics.h"

#include <chrono>

#include "engine/core/World.h"

namespace platform {

void LocalAnalytics::Write(const std::string& service, const std::string& name, const nlohmann::ordered_json& params) {
  double gameTime = 0.0;
  double wall = std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
  if (world_ != nullptr) {
    gameTime = world_->time().time;
    wall = std::chrono::duration<double>(world_->services().Clock().Now().time_since_epoch()).count();
  }
  log_.Write(service, name, params, gameTime, wall);
}

void LocalAnalytics::LogEvent(const std::string& name, const engine::AnalyticsParams& params) {
  nlohmann::ordered_json values = nlohmann::ordered_json::object();
  for (const engine::AnalyticsParam& p : params) {
    if (p.isNumber)
      values[p.name] = p.number;
    else
      values[p.name] = p.text;
  }
  Write("analytics", name, values);
}

void LocalAnalytics::SetUserProperty(const std::string& name, const std::string& value) {
  nlohmann::ordered_json values = nlohmann::ordered_json::object();
  values["name"] = name;
  values["value"] = value;
  Write("analytics", "user_property", values);
}

void LocalAnalytics::SendEvent(const std::string& name, const engine::AttributionValues& values) {
  nlohmann::ordered_json params = nlohmann::ordered_json::object();
  for (const auto& [k, v] : values) params[k] = v;
  Write("attribution", name, params);
}

void LocalAnalytics::Init(std::function<void(bool ok)> done) {
  pending_.push_back([this, done = std::move(done)] {
    socialInitialized_ = true;
    if (done) done(true);
  });
}

void LocalAnalytics::ActivateApp() { Write("social", "activate_app", nlohmann::ordered_json::object()); }

void LocalAnalytics::Advance() {
  std::vector<std::function<void()>> due;
  due.swap(pending_);
  for (auto& f : due) f();
}

}  // namespace platform
