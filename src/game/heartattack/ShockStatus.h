#pragma once
// How well a defibrillator shock was timed, and the pure rules of the gauge: which zone a marker
// position falls in, and how the progress reads.
#include <string>
#include <string_view>

namespace game {

enum class ShockStatus {
  None = 0,
  Perfect = 1,
  Good = 2,
  Bad = 3,
  Worst = 4,
};

std::string_view EnumName(ShockStatus status);

// The grade of a marker at `x` from the gauge centre, with the widths of the perfect, good and bad
// zones (each centred on the gauge). A border belongs to the better zone.
ShockStatus GradeShock(float x, float perfectRange, float goodRange, float badRange);

// The progress shown for `process` shock points: ten per point, at most 100.
float ProgressPercent(float process);
// "50/100": the percent without decimals when whole.
std::string ProgressText(float percent);

}  // namespace game
