#include "game/heartattack/ShockStatus.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace game {

std::string_view EnumName(ShockStatus status) {
  switch (status) {
    case ShockStatus::None: return "None";
    case ShockStatus::Perfect: return "Perfect";
    case ShockStatus::Good: return "Good";
    case ShockStatus::Bad: return "Bad";
    case ShockStatus::Worst: return "Worst";
  }
  return {};
}

ShockStatus GradeShock(float x, float perfectRange, float goodRange, float badRange) {
  const float d = std::abs(x);
  if (d <= perfectRange / 2.0f) return ShockStatus::Perfect;
  if (d <= goodRange / 2.0f) return ShockStatus::Good;
  if (d <= badRange / 2.0f) return ShockStatus::Bad;
  return ShockStatus::Worst;
}

float ProgressPercent(float process) { return std::min(process * 10.0f, 100.0f); }

std::string ProgressText(float percent) {
  char buffer[32];
  if (percent == std::floor(percent)) std::snprintf(buffer, sizeof buffer, "%.0f/100", percent);
  else std::snprintf(buffer, sizeof buffer, "%g/100", percent);
  return buffer;
}

}  // namespace game
