#include "game/save/VersionStatus.h"

#include <array>
#include <utility>

namespace game {

namespace {
constexpr std::array<std::pair<VersionStatus, std::string_view>, 4> kNames = {{
    {VersionStatus::Publish, "Publish"},
    {VersionStatus::Cheat, "Cheat"},
    {VersionStatus::NoCheat, "NoCheat"},
    {VersionStatus::Normal, "Normal"},
}};
}  // namespace

std::string_view EnumName(VersionStatus status) {
  for (const auto& [value, name] : kNames)
    if (value == status) return name;
  return {};
}

std::optional<VersionStatus> VersionStatusFromName(std::string_view name) {
  for (const auto& [value, n] : kNames)
    if (n == name) return value;
  return std::nullopt;
}

}  // namespace game
