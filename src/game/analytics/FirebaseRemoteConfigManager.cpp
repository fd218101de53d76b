/*
 * Wraps the remote configuration service in two flows: InitRemoteConfig sets the defaults and then
 * fetches, while FetchData fetches on demand and reports only success. Handlers that use this
 * object first check a weak reference to life_, since the service may answer after it has gone.
 */
#include "game/analytics/FirebaseRemoteConfigManager.h"

#include "engine/Log.h"
#include "engine/core/World.h"
#include "game/analytics/AnalyticsText.h"
#include "game/analytics/RemoteKeys.h"

namespace game {

engine::IRemoteConfig& FirebaseRemoteConfigManager::Service() const { return world_.services().RemoteConfig(); }

// The fetch starts only once the defaults are in place, so a value the server does not send still
// has one.
void FirebaseRemoteConfigManager::InitRemoteConfig(std::function<void()> done) {
  Service().SetDefaults(Keys::Defaults(), [this, life = std::weak_ptr<int>(life_), done = std::move(done)]() mutable {
    if (life.expired()) return;
    // The result is ignored: done runs whether or not new values arrived, so a start waiting on it
    // goes on with the defaults.
    Service().FetchAndActivate([done = std::move(done)](bool) {
      if (done) done();
    });
  });
}

engine::RemoteValue FirebaseRemoteConfigManager::GetValues(const std::string& key) const { return Service().GetValue(key); }

void FirebaseRemoteConfigManager::FetchData(std::function<void()> fetchSuccessCallback) {
  // Stored before the fetch starts, so an immediate answer finds it; a later call replaces it.
  m_FetchSuccessCallback = std::move(fetchSuccessCallback);
  try {
    Service().Fetch(0.0, [this, life = std::weak_ptr<int>(life_)](engine::FetchOutcome outcome) {
      if (!life.expired()) FetchComplete(outcome);
    });
  } catch (const std::exception&) {
    // A fetch that cannot start is the same as one that never answers.
  }
}

void FirebaseRemoteConfigManager::FetchComplete(engine::FetchOutcome outcome) {
  switch (outcome) {
    case engine::FetchOutcome::Canceled: engine::Log::Info("Fetch canceled."); break;
    case engine::FetchOutcome::Faulted: engine::Log::Info("Fetch encountered an error."); break;
    case engine::FetchOutcome::Completed: engine::Log::Info("Fetch completed successfully!"); break;
  }
  // The outcome above is only logged. The service's own status decides whether the success handler
  // runs.
  const engine::FetchInfo info = Service().Info();
  switch (info.status) {
    case engine::LastFetchStatus::Success:
      // Activation is requested before the success handler runs, because fetched values are not
      // served until activated.
      Service().FetchAndActivate(nullptr);
      engine::Log::Info("Remote data loaded and ready (last fetch time " + analytics::UtcSeconds(info.fetchTime) + ").");
      if (m_FetchSuccessCallback) m_FetchSuccessCallback();
      break;
    case engine::LastFetchStatus::Failure:
      if (info.reason == engine::FetchFailureReason::Throttled)
        engine::Log::Info("Fetch throttled until " + analytics::UtcSeconds(info.throttledEndTime));
      else if (info.reason == engine::FetchFailureReason::Error)
        engine::Log::Info("Fetch failed for unknown reason");
      break;
    case engine::LastFetchStatus::Pending: engine::Log::Info("Latest Fetch call still pending."); break;
    case engine::LastFetchStatus::NoFetchYet: break;
  }
}

}  // namespace game
