/*
 * Turns numbers and times into text with to_chars, which ignores the locale, and with UTC calendar
 * time.
 */
#include "game/analytics/AnalyticsText.h"

#include <charconv>
#include <cmath>
#include <ctime>

namespace game::analytics {

std::string FloatText(float value) {
  // NaN is the one value that differs from itself.
  if (!std::isfinite(value)) return value != value ? "NaN" : (value > 0 ? "Infinity" : "-Infinity");
  char out[32];
  const auto result = std::to_chars(out, out + sizeof out, value);
  return std::string(out, result.ptr);
}

std::string Fixed4(float value) {
  if (!std::isfinite(value)) return FloatText(value);
  // Room enough: the largest float has 39 digits, plus sign, point and four decimals, 45 in all.
  char out[64];
  const auto result = std::to_chars(out, out + sizeof out, value, std::chars_format::fixed, 4);
  return std::string(out, result.ptr);
}

std::string UtcSeconds(double secondsSinceEpoch) {
  // Drops the fraction of a second.
  const std::time_t t = static_cast<std::time_t>(secondsSinceEpoch);
  std::tm tm{};
  gmtime_r(&t, &tm);
  char out[40];
  std::strftime(out, sizeof out, "%Y-%m-%d %H:%M:%SZ", &tm);
  return out;
}

}  // namespace game::analytics
