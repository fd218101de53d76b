#pragma once
// The tutorials, in the numbers the tutorial record stores.
#include <array>
#include <optional>
#include <string_view>

namespace game {

enum class TutorialType {
  None = 0,
  PurchaseBlood = 1,
  PurchaseVein = 2,
  DryOrgan = 3,
  SkeletonTutoral = 4,
  HeartTap = 5,
  DryOrgan2 = 6,
};

inline constexpr std::array<TutorialType, 7> kTutorialTypes = {
    TutorialType::None,     TutorialType::PurchaseBlood,   TutorialType::PurchaseVein, TutorialType::DryOrgan,
    TutorialType::SkeletonTutoral, TutorialType::HeartTap, TutorialType::DryOrgan2};

std::string_view EnumName(TutorialType type);
std::optional<TutorialType> TutorialTypeFromName(std::string_view name);

}  // namespace game
