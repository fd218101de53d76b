#include "game/tutorial/TutorialType.h"

namespace game {

std::string_view EnumName(TutorialType type) {
  switch (type) {
    case TutorialType::None: return "None";
    case TutorialType::PurchaseBlood: return "PurchaseBlood";
    case TutorialType::PurchaseVein: return "PurchaseVein";
    case TutorialType::DryOrgan: return "DryOrgan";
    case TutorialType::SkeletonTutoral: return "SkeletonTutoral";
    case TutorialType::HeartTap: return "HeartTap";
    case TutorialType::DryOrgan2: return "DryOrgan2";
  }
  return {};
}

std::optional<TutorialType> TutorialTypeFromName(std::string_view name) {
  for (TutorialType type : kTutorialTypes)
    if (EnumName(type) == name) return type;
  return std::nullopt;
}

}  // namespace game
