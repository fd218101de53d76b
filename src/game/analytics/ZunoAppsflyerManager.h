#pragma once
// Sends the attribution events to the World's attribution service, and writes the service's
// conversion failures and app-open attributions to the log.
#include <memory>
#include <string>

#include "engine/services/Analytics.h"
#include "game/flow/Singleton.h"

namespace game {

class ZunoAppsflyerManager : public Singleton<ZunoAppsflyerManager> {
 public:
  static constexpr const char* kSingletonName = "ZunoAppsflyerManager";

  void SendEvent(const std::string& eventName);
  void SendEvent(const std::string& eventName, const engine::AttributionValues& pairs);

  // The attribution service's conversion callbacks.
  void onConversionDataSuccess(const std::string&) {}
  void onConversionDataFail(const std::string& error);
  void onAppOpenAttribution(const std::string& attributionData);
  void onAppOpenAttributionFailure(const std::string& error);

 protected:
  bool DestroyDuplicate() const override { return true; }
};

// Starts the social service and reports the app's activation.
class FacebookManager : public Singleton<FacebookManager> {
 public:
  static constexpr const char* kSingletonName = "FacebookManager";

  const std::string& UserId() const { return userId_; }

 protected:
  int ExecutionOrder() const override { return -1000; }
  void Start() override;

 private:
  void InitCallback(bool ok);
  std::string userId_;
  std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

}  // namespace game
