#pragma once
// The text form of the double-income end time: local date and time with milliseconds and the UTC
// offset in force, e.g. "2026-12-23 14:05:09.250 +01:00". Keeping the offset makes the text read
// back to the same moment even after a daylight-saving change.
#include <chrono>
#include <optional>
#include <string>

namespace game {

using SystemTime = std::chrono::system_clock::time_point;

std::string FormatLocalTime(SystemTime moment, std::chrono::minutes utcOffset);
// The moment written by FormatLocalTime, or nothing when the text is not in that form.
std::optional<SystemTime> ParseLocalTime(const std::string& text);

std::chrono::system_clock::duration SecondsToDuration(float seconds);
float DurationToSeconds(std::chrono::system_clock::duration d);

}  // namespace game
