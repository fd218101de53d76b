#include "game/foundation/TimeUtil.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "game/foundation/NumberText.h"
#include "support/TestNames.h"

namespace game {
namespace {

struct ConvertCase {
    float value;
    const char* format;
    const char* text;
};

class ConvertFloatToString : public ::testing::TestWithParam<ConvertCase> {};

TEST_P(ConvertFloatToString, Text) {
    const ConvertCase& c = GetParam();
    EXPECT_EQ(TimeUtil::ConvertFloatToString(c.value, c.format), c.text) << c.value << " with " << c.format;
}

INSTANTIATE_TEST_SUITE_P(
    Values, ConvertFloatToString,
    ::testing::Values(ConvertCase{3.0f, "{0:0.00}", "3"}, ConvertCase{3.25f, "{0:0.00}", "3.25"},
                      ConvertCase{0.0f, "{0:0.00}", "0"}, ConvertCase{5.0f, "{0:0.00}", "5"},
                      ConvertCase{2.5f, "{0:0.00}", "2.50"}, ConvertCase{0.1f, "{0:0.00}", "0.10"},
                      ConvertCase{-2.5f, "{0:0.00}", "-2.50"}, ConvertCase{1234.5f, "{0:0.00}", "1234.50"},
                      // Whole values use the plain float text, whatever the format.
                      ConvertCase{1e9f, "{0:0.00}", "1E+09"}, ConvertCase{16777216.0f, "{0:0.00}", "16777216"},
                      // Past the int range there is no truncation to compare with: formatted.
                      ConvertCase{3e9f, "{0:0.00}", "3000000000.00"}, ConvertCase{-3e9f, "{0:0}", "-3000000000"},
                      ConvertCase{2147483648.0f, "{0:0.0}", "2147484000.0"},
                      ConvertCase{std::numeric_limits<float>::quiet_NaN(), "{0:0.00}", "NaN"},
                      ConvertCase{std::numeric_limits<float>::infinity(), "{0:0.00}", "Infinity"},
                      // Rounding: the float's seven significant digits, halves away from zero.
                      ConvertCase{2.675f, "{0:0.00}", "2.68"}, ConvertCase{0.125f, "{0:0.00}", "0.13"},
                      ConvertCase{0.994f, "{0:0.0}", "1.0"}, ConvertCase{0.004f, "{0:0.00}", "0.00"},
                      ConvertCase{-0.004f, "{0:0.00}", "0.00"}),
    [](const auto& info) { return testnames::Number(info.param.value) + "_gives_" + testnames::Readable(info.param.text); });

struct DefaultCase {
    float value;
    const char* text;
};

class DefaultText : public ::testing::TestWithParam<DefaultCase> {};

TEST_P(DefaultText, ShortestRoundTrip) {
    EXPECT_EQ(DefaultFloatText(GetParam().value), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Values, DefaultText,
                         ::testing::Values(DefaultCase{5.0f, "5"}, DefaultCase{0.0f, "0"}, DefaultCase{-0.0f, "-0"},
                                           DefaultCase{0.1f, "0.1"}, DefaultCase{2.5f, "2.5"},
                                           DefaultCase{-7.0f, "-7"}, DefaultCase{100.0f, "100"},
                                           DefaultCase{123456792.0f, "123456790"},
                                           DefaultCase{1e9f, "1E+09"}, DefaultCase{1.5e10f, "1.5E+10"},
                                           DefaultCase{0.0001f, "0.0001"}, DefaultCase{1e-5f, "1E-05"},
                                           DefaultCase{3.4028235e38f, "3.4028235E+38"}),
                         [](const auto& info) { return "Gives_" + testnames::Readable(info.param.text); });

struct FormatCase {
    const char* name;
    const char* format;
    float value;
    const char* text;
};

class Composite : public ::testing::TestWithParam<FormatCase> {};

TEST_P(Composite, Formats) {
    EXPECT_EQ(FormatComposite(GetParam().format, GetParam().value), GetParam().text) << GetParam().format;
}

INSTANTIATE_TEST_SUITE_P(Patterns, Composite,
                         ::testing::Values(FormatCase{"Plain", "{0}", 2.5f, "2.5"},
                                           FormatCase{"SignAndTwoDecimals", "+{0:0.00}", 2.5f, "+2.50"},
                                           FormatCase{"OptionalDigitsDropTheLeadingZero", "{0:#.##}", 0.5f, ".5"},
                                           FormatCase{"OptionalDigitsDropTrailingZeros", "{0:0.##}", 2.0f, "2"},
                                           FormatCase{"ZeroPadded", "{0:000}", 7.0f, "007"},
                                           FormatCase{"ThousandsSeparated", "{0:#,0}", 1234567.0f, "1,234,567"},
                                           FormatCase{"LiteralSuffix", "{0:0.0 ml}", 2.25f, "2.3 ml"},
                                           FormatCase{"RightAligned", "{0,6:0.0}", 2.5f, "   2.5"},
                                           FormatCase{"LeftAligned", "{0,-6:0.0}|", 2.5f, "2.5   |"},
                                           FormatCase{"EscapedBraces", "{{{0:0}}}", 2.0f, "{2}"},
                                           FormatCase{"OneValueTwoFormats", "{0:0.00} of {0:0}", 9.5f, "9.50 of 10"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Composite, BrokenFormatsAreRejected) {
    EXPECT_THROW(FormatComposite("{1}", 1.5f), std::invalid_argument);
    EXPECT_THROW(FormatComposite("{0", 1.5f), std::invalid_argument);
    EXPECT_THROW(FormatComposite("0}", 1.5f), std::invalid_argument);
    EXPECT_THROW(FormatComposite("{0:0%}", 1.5f), std::invalid_argument);
    EXPECT_THROW(FormatComposite("{0:abc}", 1.5f), std::invalid_argument);
    EXPECT_THROW(FormatComposite("{0,x}", 1.5f), std::invalid_argument);
}

}  // namespace
}  // namespace game
