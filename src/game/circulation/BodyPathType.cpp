#include "game/circulation/BodyPathType.h"

#include <utility>

namespace game {

namespace {
constexpr std::array<std::pair<BodyPathType, std::string_view>, 9> kNames = {{
    {BodyPathType::None, "None"},
    {BodyPathType::Heart, "Heart"},
    {BodyPathType::Brain, "Brain"},
    {BodyPathType::Kidney1, "Kidney1"},
    {BodyPathType::Kidney2, "Kidney2"},
    {BodyPathType::Stomach, "Stomach"},
    {BodyPathType::Lungs1, "Lungs1"},
    {BodyPathType::Lungs2, "Lungs2"},
    {BodyPathType::Liver, "Liver"},
}};
}  // namespace

std::string_view EnumName(BodyPathType type) {
  for (const auto& [value, name] : kNames)
    if (value == type) return name;
  return "None";
}

std::optional<BodyPathType> BodyPathTypeFromName(std::string_view name) {
  for (const auto& [value, n] : kNames)
    if (n == name) return value;
  return std::nullopt;
}

std::optional<BodyPathType> BodyPathTypeFromInt(int value) {
  if (value < -1 || value > 7) return std::nullopt;
  return static_cast<BodyPathType>(value);
}

}  // namespace game
