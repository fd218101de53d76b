#pragma once
// The outside services the game reports to, as its analytics code sees them: an analytics
// service (events with ordered parameters, user properties), an attribution service (a few named
// events) and a social service (app activation). A real SDK adapter or the local services of the
// platform implement them; a bare World drops everything.
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// One event parameter: a text, or a number where the service keeps numbers.
struct AnalyticsParam {
  std::string name;
  std::string text;
  bool isNumber = false;
  double number = 0.0;

  static AnalyticsParam Text(std::string n, std::string v) { return {std::move(n), std::move(v), false, 0.0}; }
  static AnalyticsParam Number(std::string n, double v) { return {std::move(n), {}, true, v}; }
};
using AnalyticsParams = std::vector<AnalyticsParam>;
using AttributionValues = std::vector<std::pair<std::string, std::string>>;

class IAnalyticsService {
 public:
  virtual ~IAnalyticsService() = default;
  virtual void LogEvent(const std::string& name, const AnalyticsParams& params) = 0;
  virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;
};

class IAttributionService {
 public:
  virtual ~IAttributionService() = default;
  virtual void SendEvent(const std::string& name, const AttributionValues& values) = 0;
};

class ISocialService {
 public:
  virtual ~ISocialService() = default;
  virtual bool IsInitialized() const = 0;
  // `done(ok)` on the main thread once initialisation has finished.
  virtual void Init(std::function<void(bool ok)> done) = 0;
  virtual void ActivateApp() = 0;
  // The user logged in on the device, empty when none.
  virtual std::string LoggedInUserId() const = 0;
};

class NoAnalytics final : public IAnalyticsService, public IAttributionService, public ISocialService {
 public:
  void LogEvent(const std::string&, const AnalyticsParams&) override {}
  void SetUserProperty(const std::string&, const std::string&) override {}
  void SendEvent(const std::string&, const AttributionValues&) override {}
  bool IsInitialized() const override { return false; }
  void Init(std::function<void(bool)>) override {}
  void ActivateApp() override {}
  std::string LoggedInUserId() const override { return {}; }
};

}  // namespace engine
