#include "game/circulation/DoubleIncomeTime.h"

#include <gtest/gtest.h>

namespace game {
namespace {

using namespace std::chrono;

TEST(DoubleIncomeTime, ReadsBackToTheSameMomentInAnyOffset) {
  const SystemTime moment = sys_days{year{2026} / 3 / 29} + hours{1} + minutes{59} + seconds{59} + milliseconds{250};
  for (int offsetMinutes : {0, 60, 120, -300, 330, -570, 840}) {
    const std::string text = FormatLocalTime(moment, minutes{offsetMinutes});
    const auto back = ParseLocalTime(text);
    ASSERT_TRUE(back.has_value()) << text;
    EXPECT_EQ(time_point_cast<milliseconds>(*back), time_point_cast<milliseconds>(moment)) << text;
  }
}

TEST(DoubleIncomeTime, WritesLocalWallClockWithItsOffset) {
  const SystemTime moment = sys_days{year{2026} / 12 / 31} + hours{23} + minutes{30};
  EXPECT_EQ(FormatLocalTime(moment, minutes{60}), "2027-01-01 00:30:00.000 +01:00");
  EXPECT_EQ(FormatLocalTime(moment, minutes{-90}), "2026-12-31 22:00:00.000 -01:30");
}

TEST(DoubleIncomeTime, RejectsTextsOfAnyOtherForm) {
  for (const char* text : {"", "soon", "2026-13-01 00:00:00.000 +00:00", "2026-02-30 00:00:00.000 +00:00",
                           "2026-01-01 24:00:00.000 +00:00", "2026-01-01 00:00:00.000", "2026-01-01 00:00:00.000 +00:00x",
                           "12/23/2026 10:00:00 AM"})
    EXPECT_FALSE(ParseLocalTime(text).has_value()) << text;
}

}  // namespace
}  // namespace game
