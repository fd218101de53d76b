#pragma once
// Starts the analytics and remote-configuration service and holds the readiness flag every
// analytics event passes through: events and user properties sent before the start-up has
// finished are dropped. When the start-up fetch has finished, whatever its outcome, it raises
// "UpdateRemoteConfigs" on the next frame, once per run. It also answers the ads facade's reads
// of remote values, each number checked against the range its consumer accepts.
#include <functional>
#include <memory>
#include <string>

#include "engine/services/Analytics.h"
#include "engine/services/RemoteConfig.h"
#include "game/ads/AdsManager.h"
#include "game/analytics/FirebaseRemoteConfigManager.h"
#include "game/flow/Singleton.h"

namespace game {

// The thin forwarder to the analytics service.
class FirebaseAnalyticsManager {
 public:
  explicit FirebaseAnalyticsManager(engine::World& world) : world_(world) {}
  void LogEvent(const std::string& name, const engine::AnalyticsParams& params);
  void SetUserProperty(const std::string& name, const std::string& value);

 private:
  engine::World& world_;
};

class ZunoFirebaseManager : public Singleton<ZunoFirebaseManager>, public IAdsRemoteValues {
 public:
  static constexpr const char* kSingletonName = "ZunoFirebaseManager";

  bool IsFirebaseReady() const { return m_IsLoaded; }
  void LogFirebaseEvent(const std::string& eventName);
  void LogFirebaseEvent(const std::string& eventName, const engine::AnalyticsParams& parameters);
  void LogFirebaseEvent(const std::string& eventName, const std::string& parameterName, double value);
  void SetUserProperty(const std::string& propertyName, const std::string& value);
  engine::RemoteValue GetConfigValue(const std::string& key) const;
  void FetchData(std::function<void()> successCallback);

  // A remote number, or its registered default (with a log line) when it lies outside the range
  // its consumer accepts.
  double GetNumber(const std::string& key) const;

  // --- IAdsRemoteValues ---
  double GetDouble(const std::string& key) const override { return GetNumber(key); }
  bool GetBool(const std::string& key) const override { return GetConfigValue(key).AsBool(); }

 protected:
  int ExecutionOrder() const override { return -800; }
  void Awake() override;
  void OnDestroy() override;

 private:
  void RemoteConfigReady();

  bool m_IsLoaded = false;
  // The service answers later, maybe after this manager has gone.
  std::shared_ptr<int> life_ = std::make_shared<int>(0);
  std::unique_ptr<FirebaseAnalyticsManager> analytics_;
  std::unique_ptr<FirebaseRemoteConfigManager> remoteConfig_;
};

// Becomes the instance when created; set up once remote configuration is ready.
class FirebaseDataManager : public Singleton<FirebaseDataManager> {
 public:
  static constexpr const char* kSingletonName = "FirebaseDataManager";
  void Setup();
};

}  // namespace game
