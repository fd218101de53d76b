#pragma once
// The local analytics, attribution and social services: each writes every event it receives to
// the shared EventLog ("analytics", "attribution", "social"), with the game time of the World it
// is attached to and the wall time of that World's clock. User properties are events of their
// own ("user_property" with the name and value). The social service initialises on its next
// Advance and reports the app's activation. Nothing here reaches the game log but failures.
#include <functional>
#include <vector>

#include "engine/services/Analytics.h"
#include "platform/analytics/EventLog.h"

namespace engine {
class World;
}

namespace platform {

class LocalAnalytics final : public engine::IAnalyticsService,
                             public engine::IAttributionService,
                             public engine::ISocialService {
 public:
  explicit LocalAnalytics(EventLog& log) : log_(log) {}

  // The world whose game time and clock stamp the lines; null detaches.
  void AttachWorld(engine::World* world) { world_ = world; }
  // Delivers the completions raised since the last call.
  void Advance();

  // --- analytics ---
  void LogEvent(const std::string& name, const engine::AnalyticsParams& params) override;
  void SetUserProperty(const std::string& name, const std::string& value) override;
  // --- attribution ---
  void SendEvent(const std::string& name, const engine::AttributionValues& values) override;
  // --- social ---
  bool IsInitialized() const override { return socialInitialized_; }
  void Init(std::function<void(bool ok)> done) override;
  void ActivateApp() override;
  std::string LoggedInUserId() const override { return {}; }

 private:
  void Write(const std::string& service, const std::string& name, const nlohmann::ordered_json& params);

  EventLog& log_;
  engine::World* world_ = nullptr;
  bool socialInitialized_ = false;
  std::vector<std::function<void()>> pending_;
};

}  // namespace platform
