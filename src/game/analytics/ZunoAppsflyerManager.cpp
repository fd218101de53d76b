/*
 * Forwards attribution events to the World's service and brings up the social service at start.
 * The social part either activates the app at once or waits for the initialisation to answer, then
 * notes who is logged in.
 */
#include "game/analytics/ZunoAppsflyerManager.h"

#include "engine/Log.h"
#include "engine/core/World.h"

namespace game {

void ZunoAppsflyerManager::SendEvent(const std::string& eventName) { SendEvent(eventName, {}); }

void ZunoAppsflyerManager::SendEvent(const std::string& eventName, const engine::AttributionValues& pairs) {
  world().services().Attribution().SendEvent(eventName, pairs);
}

void ZunoAppsflyerManager::onConversionDataFail(const std::string& error) {
  engine::Log::Info("onConversionDataFail " + error);
}

void ZunoAppsflyerManager::onAppOpenAttribution(const std::string& attributionData) {
  engine::Log::Info("onAppOpenAttribution " + attributionData);
}

void ZunoAppsflyerManager::onAppOpenAttributionFailure(const std::string& error) {
  engine::Log::Info("onAppOpenAttributionFailure " + error);
}

void FacebookManager::Start() {
  engine::ISocialService& social = world().services().Social();
  // When the service is already up, a second Init is skipped and only the activation is reported.
  if (social.IsInitialized()) {
    social.ActivateApp();
    return;
  }
  // The answer may come after this object has gone; the weak pointer to life_ tells the lambda so
  // before it touches this.
  social.Init([this, life = std::weak_ptr<int>(life_)](bool ok) {
    if (!life.expired()) InitCallback(ok);
  });
}

void FacebookManager::InitCallback(bool ok) {
  engine::ISocialService& social = world().services().Social();
  if (!ok) {
    engine::Log::Info("Failed to Initialize the Facebook SDK");
    return;
  }
  social.ActivateApp();
  engine::Log::Info("INIT success");
  // An empty id means nobody is logged in, and userId_ keeps its value.
  if (const std::string user = social.LoggedInUserId(); !user.empty()) {
    engine::Log::Info("FB is LoggedIn");
    userId_ = user;
  }
}

}  // namespace game
