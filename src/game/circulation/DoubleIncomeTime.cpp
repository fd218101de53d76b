#include "game/circulation/DoubleIncomeTime.h"

#include <cstdio>

namespace game {

using namespace std::chrono;

std::string FormatLocalTime(SystemTime moment, minutes utcOffset) {
  const auto local = time_point_cast<milliseconds>(moment) + utcOffset;
  const auto day = floor<days>(local);
  const year_month_day ymd{day};
  const hh_mm_ss<milliseconds> tod{local - day};
  const long offset = utcOffset.count();
  const long absOffset = offset < 0 ? -offset : offset;
  char buf[64];
  std::snprintf(buf, sizeof buf, "%04d-%02u-%02u %02ld:%02ld:%02ld.%03ld %c%02ld:%02ld", static_cast<int>(ymd.year()),
                static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                static_cast<long>(tod.hours().count()), static_cast<long>(tod.minutes().count()),
                static_cast<long>(tod.seconds().count()), static_cast<long>(tod.subseconds().count()),
                offset < 0 ? '-' : '+', absOffset / 60, absOffset % 60);
  return buf;
}

std::optional<SystemTime> ParseLocalTime(const std::string& text) {
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0, ms = 0, oh = 0, om = 0;
  char sign = 0;
  int consumed = 0;
  if (std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d.%3d %c%2d:%2d%n", &y, &mo, &d, &h, &mi, &s, &ms, &sign, &oh,
                  &om, &consumed) != 10 ||
      consumed != static_cast<int>(text.size()))
    return std::nullopt;
  if ((sign != '+' && sign != '-') || h > 23 || mi > 59 || s > 59 || ms < 0 || oh > 23 || om > 59) return std::nullopt;
  const year_month_day ymd{year{y}, month{static_cast<unsigned>(mo)}, day{static_cast<unsigned>(d)}};
  if (!ymd.ok()) return std::nullopt;
  const minutes offset{(sign == '-' ? -1 : 1) * (oh * 60 + om)};
  const auto local = sys_days{ymd} + hours{h} + minutes{mi} + seconds{s} + milliseconds{ms};
  return time_point_cast<system_clock::duration>(local - offset);
}

system_clock::duration SecondsToDuration(float seconds) {
  return duration_cast<system_clock::duration>(duration<double>(seconds));
}

float DurationToSeconds(system_clock::duration d) { return static_cast<float>(duration<double>(d).count()); }

}  // namespace game
