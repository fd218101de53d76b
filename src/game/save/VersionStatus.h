#pragma once
// The build flavour: whether analytics are sent and which test tools are shown.
#include <optional>
#include <string_view>

namespace game {

enum class VersionStatus {
  Publish = 0,  // analytics sent
  Cheat = 1,    // cheat panel and debug console
  NoCheat = 2,  // debug console
  Normal = 3,
};

std::string_view EnumName(VersionStatus status);
// The member whose name is `name`, or nothing for an unknown name.
std::optional<VersionStatus> VersionStatusFromName(std::string_view name);

}  // namespace game
