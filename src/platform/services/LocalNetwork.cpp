#include "platform/services/LocalNetwork.h"

#include <strings.h>

#include <cstdlib>
#include <string>

#include "engine/Log.h"

namespace platform {

std::optional<bool> LocalNetwork::ParseOffline(const char* value) {
  if (!value) return std::nullopt;
  for (const char* yes : {"1", "true", "yes", "on"})
    if (strcasecmp(value, yes) == 0) return true;
  for (const char* no : {"0", "false", "no", "off", ""})
    if (strcasecmp(value, no) == 0) return false;
  return std::nullopt;
}

LocalNetwork LocalNetwork::FromEnvironment() {
  const char* value = std::getenv("HEARTFLOW_OFFLINE");
  const std::optional<bool> offline = ParseOffline(value);
  if (value && !offline)
    engine::Log::Warning(std::string("network: HEARTFLOW_OFFLINE='") + value + "' is not a yes/no value; staying online");
  return LocalNetwork(offline.value_or(false));
}

}  // namespace platform
