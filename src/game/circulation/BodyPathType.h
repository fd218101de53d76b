#pragma once
// The organ paths of the body. The numbers are stored in saves; the names key events and assets.
#include <array>
#include <optional>
#include <string_view>

namespace game {

enum class BodyPathType {
  None = -1,
  Heart = 0,
  Brain = 1,
  Kidney1 = 2,
  Kidney2 = 3,
  Stomach = 4,
  Lungs1 = 5,
  Lungs2 = 6,
  Liver = 7,
};

// The seven organ paths that must fill for a body to be complete, in enumeration order.
inline constexpr std::array<BodyPathType, 7> kOrganPaths = {
    BodyPathType::Brain,   BodyPathType::Kidney1, BodyPathType::Kidney2, BodyPathType::Stomach,
    BodyPathType::Lungs1,  BodyPathType::Lungs2,  BodyPathType::Liver};

std::string_view EnumName(BodyPathType type);
// The member whose name is `name`, or nothing for an unknown name.
std::optional<BodyPathType> BodyPathTypeFromName(std::string_view name);
// The member with stored number `value`, or nothing when no member has it.
std::optional<BodyPathType> BodyPathTypeFromInt(int value);

}  // namespace game
