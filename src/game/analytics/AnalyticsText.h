#pragma once
// How numbers and times are written into analytics parameters, the tracking journal and the
// kit's log lines: whatever the device's locale, always with a decimal point.
#include <string>

namespace game::analytics {

// The shortest text that reads back as the same float ("12.5", "0.1", "3").
std::string FloatText(float value);
// Four decimals ("12.5000").
std::string Fixed4(float value);
// A UTC time given in seconds since the epoch, as "2026-12-23 19:04:30Z".
std::string UtcSeconds(double secondsSinceEpoch);

}  // namespace game::analytics
