#pragma once
// Network reachability. The game's online services are local here, so the network is reachable
// unless the player or a test says otherwise: HEARTFLOW_OFFLINE=1 (or "true"/"yes") in the
// environment, or SetOffline at run time (an --offline option, a cheat).
#include <optional>

#include "engine/services/Clock.h"

namespace platform {

class LocalNetwork final : public engine::INetwork {
 public:
  explicit LocalNetwork(bool offline = false) : offline_(offline) {}
  // Offline when HEARTFLOW_OFFLINE holds a true value; an unreadable value counts as online and
  // is logged.
  static LocalNetwork FromEnvironment();
  // true/false for "1"/"0", "true"/"false", "yes"/"no", "on"/"off" (any case), empty when unset
  // or unreadable.
  static std::optional<bool> ParseOffline(const char* value);

  bool IsReachable() const override { return !offline_; }
  void SetOffline(bool offline) { offline_ = offline; }

 private:
  bool offline_;
};

}  // namespace platform
