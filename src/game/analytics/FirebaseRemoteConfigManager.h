#pragma once
// The kit's side of remote configuration: registers the defaults, fetches and activates at
// start-up, reads single values and runs the on-demand fetch. It talks to the World's
// remote-configuration service, whatever serves it.
#include <functional>
#include <memory>
#include <string>

#include "engine/services/RemoteConfig.h"

namespace engine {
class World;
}

namespace game {

class FirebaseRemoteConfigManager {
 public:
  explicit FirebaseRemoteConfigManager(engine::World& world) : world_(world) {}

  // Defaults, then fetch and activate; `done` once the activation has finished, whatever its
  // outcome.
  void InitRemoteConfig(std::function<void()> done);
  engine::RemoteValue GetValues(const std::string& key) const;
  // A fetch that ignores the cache; `fetchSuccessCallback` after a successful one.
  void FetchData(std::function<void()> fetchSuccessCallback);

 private:
  engine::IRemoteConfig& Service() const;
  void FetchComplete(engine::FetchOutcome outcome);

  engine::World& world_;
  std::function<void()> m_FetchSuccessCallback;
  // The service answers later, maybe after this object has gone.
  std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

}  // namespace game
