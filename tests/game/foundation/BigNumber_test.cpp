/*
 * Checks BigNumber against fixed expected results: building, normalising, aligning, arithmetic,
 * comparison, short text, the JSON form and behaviour at the int limits of the exponent. Many
 * groups are tables whose rows run through one parameterised test and carry a label that names the
 * case. Results are mostly read as the pair of mantissa and exponent, because one amount can be
 * held in several forms and the form itself is part of what is expected. Several calls normalise
 * the number they are made on, so the order of calls within a test matters.
 */
#include "game/foundation/BigNumber.h"

#include <gtest/gtest.h>

#include "CaseName.h"

#include <cctype>

#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <locale>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace game {
namespace {

using test::CaseName;

using Parts = std::pair<double, int>;

// Pairs compare with plain ==, so this suits results that come out exactly; rounded ones are
// checked with EXPECT_DOUBLE_EQ. A NaN mantissa never equals anything, and -0.0 equals 0.0.
Parts PartsOf(const BigNumber& n) { return {n.value, n.exp}; }

// ---------------------------------------------------------------- construction

struct ConstructCase {
    // Shown when the row fails and handed to CaseName for the test's name.
    const char* label;
    // Built by the constructor under test while the table is set up; the argument's type in each
    // row picks the overload.
    BigNumber number;
    double value;
    int exp;
};

class BigNumberConstruct : public ::testing::TestWithParam<ConstructCase> {};

TEST_P(BigNumberConstruct, KeepsTheUnnormalisedForm) {
    const ConstructCase& c = GetParam();
    // The mantissa is a quotient, so a few units in the last place are allowed; the exponent must
    // match exactly.
    EXPECT_DOUBLE_EQ(c.number.value, c.value) << c.label;
    EXPECT_EQ(c.number.exp, c.exp) << c.label;
}

// Below 1000 the number is divided by 1000 and gets exponent 3, so 500 is held as (0.5, 3). From
// 1000 up the exponent is the whole part of log10: 50000 has 4.69..., hence (5, 4) and not (50,
// 3).
INSTANTIATE_TEST_SUITE_P(
    Forms, BigNumberConstruct,
    ::testing::Values(
        ConstructCase{"int 500", BigNumber(500), 0.5, 3},
        ConstructCase{"int 5000", BigNumber(5000), 5.0, 3},
        ConstructCase{"int 50000 stays at exp 4", BigNumber(50000), 5.0, 4},
        ConstructCase{"int 2500000", BigNumber(2500000), 2.5, 6},
        ConstructCase{"int 999", BigNumber(999), 0.999, 3},
        ConstructCase{"int 1000", BigNumber(1000), 1.0, 3},
        ConstructCase{"int 0", BigNumber(0), 0.0, 3},
        ConstructCase{"negative int", BigNumber(-5), -0.005, 3},
        ConstructCase{"float below 1000", BigNumber(12.5f), 0.0125, 3},
        ConstructCase{"float 2.5e6", BigNumber(2.5e6f), 2.5, 6},
        ConstructCase{"int64", BigNumber(std::int64_t{7'000'000'000}), 7.0, 9},
        ConstructCase{"uint64 above int64", BigNumber(std::uint64_t{10'000'000'000'000'000'000u}), 1.0, 19},
        ConstructCase{"double 1e40", BigNumber(1e40), 1.0, 40},
        ConstructCase{"empty", BigNumber(), 0.0, 0},
        ConstructCase{"copy", BigNumber(BigNumber(50000)), 5.0, 4}),
    [](const auto& info) { return CaseName(info.param.label, info.index); });

TEST(BigNumber, FloatComparesAsFloatButDividesInDouble) {
    // 12.7f is not 12.7: the mantissa is that float's double value / 1000.
    const BigNumber n(12.7f);
    EXPECT_EQ(n.exp, 3);
    // Exact on purpose: a division done in float would give other bits.
    EXPECT_EQ(n.value, static_cast<double>(12.7f) / 1000.0);
}

TEST(BigNumber, NonFiniteInputIsKeptAndDoesNotHang) {
    BigNumber inf(std::numeric_limits<float>::infinity());
    // Infinity is not below 1000, so it is not divided and does not get exponent 3.
    EXPECT_EQ(inf.exp, 0);
    EXPECT_TRUE(std::isinf(inf.value));
    EXPECT_EQ(inf.ToString(), "inf");
    BigNumber nan(std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(nan.ToString(), "NaN");
}

// ---------------------------------------------------------------- normalisation

struct NormalizeCase {
    const char* label;
    Parts before;
    Parts after;
};

class BigNumberNormalize : public ::testing::TestWithParam<NormalizeCase> {};

TEST_P(BigNumberNormalize, OneCall) {
    const NormalizeCase& c = GetParam();
    // Sets the fields directly, since no constructor would produce most of these pairs.
    BigNumber n = BigNumber::FromParts(c.before.first, c.before.second);
    n.normalize();
    EXPECT_DOUBLE_EQ(n.value, c.after.first) << c.label;
    EXPECT_EQ(n.exp, c.after.second) << c.label;
}

// (0.5, 7) steps down to (500, 4); the remainder 1 of 4 / 3 then moves into the mantissa, giving
// (5000, 3). That is above 1000 and stays so until the next call. Climbing has no such limit per
// call: (5e6, 3) passes (5000, 6) and ends at (5, 9).
INSTANTIATE_TEST_SUITE_P(
    Steps, BigNumberNormalize,
    ::testing::Values(
        NormalizeCase{"zero from an int", {0.0, 3}, {0.0, 0}},
        NormalizeCase{"exp 4 becomes a multiple of 3", {5.0, 4}, {50.0, 3}},
        NormalizeCase{"exp 5", {2.5, 5}, {250.0, 3}},
        NormalizeCase{"large mantissa climbs", {5e6, 3}, {5.0, 9}},
        NormalizeCase{"one step down per call", {5e-6, 6}, {0.005, 3}},
        NormalizeCase{"step down then the exp-mod-3 fix", {0.5, 7}, {5000.0, 3}},
        NormalizeCase{"below one at exp 0 is kept", {0.5, 0}, {0.5, 0}},
        NormalizeCase{"negative at exp 0 becomes zero", {-1000.0, 0}, {0.0, 0}},
        NormalizeCase{"negative at exp 3 keeps its sign once", {-1.0, 3}, {-1000.0, 0}},
        NormalizeCase{"normal form untouched", {12.5, 6}, {12.5, 6}}),
    [](const auto& info) { return CaseName(info.param.label, info.index); });

TEST(BigNumber, TinyRemainderClimbsDownOnePowerOfThousandPerCall) {
    BigNumber n = BigNumber::FromParts(5e-6, 6);
    n.normalize();
    EXPECT_EQ(PartsOf(n), Parts(0.005, 3));
    // The first call left a mantissa below one; the second takes the remaining step, 0.005 * 1000
    // = 5 at exponent 0.
    n.normalize();
    EXPECT_DOUBLE_EQ(n.value, 5.0);
    EXPECT_EQ(n.exp, 0);
}

// ---------------------------------------------------------------- arithmetic

TEST(BigNumber, AlignAcrossTheTwentyEightPowerGap) {
    BigNumber within = BigNumber::FromParts(1.0, 0);
    // 28 is the widest gap that still divides.
    within.align(28);
    EXPECT_DOUBLE_EQ(within.value, 1e-28);
    EXPECT_EQ(within.exp, 28);

    BigNumber beyond = BigNumber::FromParts(1.0, 0);
    beyond.align(29);
    // One power further the mantissa is cleared, yet the exponent still moves to the target so the
    // pair can be added.
    EXPECT_EQ(beyond.value, 0.0);
    EXPECT_EQ(beyond.exp, 29);

    BigNumber lower = BigNumber::FromParts(3.0, 6);
    lower.align(3);  // never to a smaller exponent
    EXPECT_EQ(PartsOf(lower), Parts(3.0, 6));
}

TEST(BigNumber, AddBeyondTheGapLeavesTheLargerUnchanged) {
    BigNumber big = BigNumber::FromParts(10.0, 39);
    // Held as (0.005, 3), which is 36 powers below the other operand and so past the gap.
    const BigNumber five(5);
    big.Add(five);
    EXPECT_EQ(PartsOf(big), Parts(10.0, 39));
    EXPECT_EQ(PartsOf(five), Parts(0.005, 3)) << "the operand is never changed";

    // The smaller operand on the left is the one that is aligned away.
    BigNumber small(5);
    // The left side is cleared and raised to exponent 39, then takes over the other mantissa: 0 +
    // 10.
    small.Add(BigNumber::FromParts(10.0, 39));
    EXPECT_EQ(PartsOf(small), Parts(10.0, 39));
}

TEST(BigNumber, AddWithinTheGapCounts) {
    // An unnormalised tiny mantissa makes the 28th power visible in a double.
    BigNumber n = BigNumber::FromParts(1e-20, 28);
    // Aligned by 28 powers, the 1 becomes 1e-28. Against 1e-20 that is one part in 10^8, well
    // within a double's precision.
    n.Add(BigNumber::FromParts(1.0, 0));
    BigNumber without = BigNumber::FromParts(1e-20, 28);
    // Add ends by normalising, so the number to compare with must go through the same step; only
    // the added amount can then make a difference.
    without.normalize();
    EXPECT_GT(n.value, without.value);
    EXPECT_EQ(n.exp, without.exp);

    // With a gap of 29 the 1 is cleared, so the result must equal the number normalised alone,
    // exactly.
    BigNumber far = BigNumber::FromParts(1e-20, 29);
    far.Add(BigNumber::FromParts(1.0, 0));
    BigNumber farWithout = BigNumber::FromParts(1e-20, 29);
    farWithout.normalize();
    EXPECT_EQ(PartsOf(far), PartsOf(farWithout));
}

TEST(BigNumber, AddAndSubstract) {
    BigNumber one = BigNumber::FromParts(1.0, 0);
    // 1 at exponent 0 is aligned to 0.001 at exponent 3, and 0.001 + 1 = 1.001.
    one.Add(BigNumber(1000));
    EXPECT_DOUBLE_EQ(one.value, 1.001);
    EXPECT_EQ(one.exp, 3);
    // The mantissa is not whole, so one decimal is written even though it rounds to 0.
    EXPECT_EQ(one.ToString(), "1.0a");

    BigNumber coins(2000);
    coins.Substract(BigNumber(3000));
    // 2 - 3 leaves (-1, 3), and the single step down makes it (-1000, 0). Only a further normalize
    // finds a negative at exponent 0 and turns it into zero.
    EXPECT_EQ(PartsOf(coins), Parts(-1000.0, 0)) << "a negative result keeps its sign until exp 0";
    coins.normalize();
    EXPECT_EQ(PartsOf(coins), Parts(0.0, 0));

    BigNumber pay(5000);
    // The value of the call itself is checked here, so Substract has to hand back the changed
    // number.
    EXPECT_EQ(PartsOf(pay.Substract(BigNumber(2000))), Parts(3.0, 3));

    // Both parts are held as 0.6 at exponent 3. Their sum is already above one, so no step down
    // follows.
    BigNumber sum(600);
    sum.Add(BigNumber(600));
    EXPECT_DOUBLE_EQ(sum.value, 1.2);
    EXPECT_EQ(sum.exp, 3);
}

TEST(BigNumber, MultiplyIgnoresANegativeFactorButStillNormalises) {
    BigNumber n(1500);
    n.Multiply(2.0);
    EXPECT_EQ(PartsOf(n), Parts(3.0, 3));

    BigNumber neg = BigNumber::FromParts(5.0, 4);
    // The mantissa is not multiplied, but (5, 4) still becomes (50, 3).
    neg.Multiply(-2.0);
    EXPECT_EQ(PartsOf(neg), Parts(50.0, 3));

    BigNumber grow(5000);
    // 5 * 1e6 at exponent 3 climbs two steps of a thousand, to exponent 9.
    grow.Multiply(1e6);
    EXPECT_DOUBLE_EQ(grow.value, 5.0);
    EXPECT_EQ(grow.exp, 9);

    BigNumber zero(5000);
    zero.Multiply(0.0);
    // Zero counts as below one, so it takes one step from exponent 3 to 0.
    EXPECT_EQ(PartsOf(zero), Parts(0.0, 0));
}

TEST(BigNumber, ProductOfTwoNumbersLeavesOperandsAlone) {
    const BigNumber a(500);   // 0.5 @ 3
    const BigNumber b(4000);  // 4 @ 3
    // The mantissas multiply and the exponents add: 0.5 * 4 = 2 and 3 + 3 = 6.
    const BigNumber p = a * b;
    EXPECT_DOUBLE_EQ(p.value, 2.0);
    EXPECT_EQ(p.exp, 6);
    EXPECT_EQ(PartsOf(a), Parts(0.5, 3));
    EXPECT_EQ(PartsOf(b), Parts(4.0, 3));

    // 500 * 4 = 2000 at exponent 6 is too large a mantissa, so it climbs to (2, 9).
    const BigNumber big = BigNumber::FromParts(500.0, 3) * BigNumber::FromParts(4.0, 3);
    EXPECT_DOUBLE_EQ(big.value, 2.0);
    EXPECT_EQ(big.exp, 9);
}

// ---------------------------------------------------------------- comparison

struct CompareCase {
    const char* label;
    BigNumber have;
    BigNumber price;
    // True for equal amounts too: a player who has exactly the price can pay it.
    bool atLeast;
};

class BigNumberIsBigger : public ::testing::TestWithParam<CompareCase> {};

TEST_P(BigNumberIsBigger, AtLeast) {
    // A copy, because IsBigger normalises the number it is called on and the parameter is const.
    CompareCase c = GetParam();
    EXPECT_EQ(c.have.IsBigger(c.price), c.atLeast) << c.label;
}

// Normalising comes before the exponents are compared. 999 is built as (0.999, 3) and becomes
// (999, 0), so it loses to (1, 3) on the exponent alone. Zero built from an int, (0, 3), and the
// empty number, (0, 0), meet at (0, 0).
INSTANTIATE_TEST_SUITE_P(
    Prices, BigNumberIsBigger,
    ::testing::Values(CompareCase{"equal amounts", BigNumber(1500), BigNumber(1500), true},
                      CompareCase{"equal, differently held", BigNumber::FromParts(5.0, 4), BigNumber(50000), true},
                      CompareCase{"one short", BigNumber(999), BigNumber(1000), false},
                      CompareCase{"one over", BigNumber(1000), BigNumber(999), true},
                      CompareCase{"higher exponent wins", BigNumber::FromParts(1.0, 6), BigNumber::FromParts(999.0, 3), true},
                      CompareCase{"lower exponent loses", BigNumber::FromParts(999.0, 3), BigNumber::FromParts(1.0, 6), false},
                      CompareCase{"zero against a zero price", BigNumber(0), BigNumber(), true},
                      CompareCase{"nothing against a price", BigNumber(), BigNumber(1), false}),
    [](const auto& info) { return CaseName(info.param.label, info.index); });

TEST(BigNumber, IsBiggerNormalisesThisButNotTheArgument) {
    BigNumber have = BigNumber::FromParts(5.0, 4);
    const BigNumber price = BigNumber::FromParts(5.0, 4);
    EXPECT_TRUE(have.IsBigger(price));
    EXPECT_EQ(PartsOf(have), Parts(50.0, 3));
    EXPECT_EQ(PartsOf(price), Parts(5.0, 4));
}

TEST(BigNumber, EqualityComparesFieldsWithoutNormalising) {
    BigNumber fromInt(0);
    const BigNumber empty;
    // An int 0 is held as (0, 3) and the empty number as (0, 0): the same amount, but different
    // fields until normalised.
    EXPECT_FALSE(fromInt == empty);
    EXPECT_TRUE(fromInt != empty);
    fromInt.normalize();
    EXPECT_TRUE(fromInt == empty);
    // Both pairs stand for 50000.
    EXPECT_FALSE(BigNumber::FromParts(5.0, 4) == BigNumber::FromParts(50.0, 3));
}

TEST(BigNumber, ToDoubleUsesASinglePrecisionPower) {
    EXPECT_DOUBLE_EQ(BigNumber(1500).ToDouble(), 1500.0);
    EXPECT_DOUBLE_EQ(BigNumber(500).ToDouble(), 500.0);
    // The float nearest to 10^38 is not the double nearest to it, and the result must carry the
    // float's error.
    EXPECT_EQ(BigNumber::FromParts(1.0, 38).ToDouble(), static_cast<double>(1e38f));
    EXPECT_NE(BigNumber::FromParts(1.0, 38).ToDouble(), 1e38) << "the power is a float, not a double";
    // 10^39 is beyond the largest float, about 3.4e38, so the power becomes infinite.
    EXPECT_TRUE(std::isinf(BigNumber::FromParts(1.0, 39).ToDouble()));
    const BigNumber unnormalised = BigNumber::FromParts(5.0, 4);
    EXPECT_DOUBLE_EQ(unnormalised.ToDouble(), 50000.0);
}

// ---------------------------------------------------------------- text form

struct TextCase {
    const char* label;
    BigNumber number;
    const char* text;
};

class BigNumberText : public ::testing::TestWithParam<TextCase> {};

TEST_P(BigNumberText, ShortForm) {
    // A copy, because ToString normalises in place and the parameter is const.
    TextCase c = GetParam();
    EXPECT_EQ(c.number.ToString(), c.text) << c.label;
}

INSTANTIATE_TEST_SUITE_P(
    Examples, BigNumberText,
    ::testing::Values(
        TextCase{"999", BigNumber(999), "999"},
        TextCase{"1 000", BigNumber(1000), "1a"},
        TextCase{"1 500", BigNumber(1500), "1.5a"},
        TextCase{"12 345", BigNumber(12345), "12.3a"},
        TextCase{"2 000 000", BigNumber(2000000), "2b"},
        TextCase{"10^30", BigNumber(1e30), "1j"},
        TextCase{"12.7", BigNumber(12.7f), "13"},
        TextCase{"zero from an int", BigNumber(0), "0"},
        TextCase{"empty", BigNumber(), "0"},
        TextCase{"999.6 at exp 0 rounds up without suffix", BigNumber::FromParts(999.6, 0), "1000"},
        TextCase{"9.96 thousand keeps one decimal", BigNumber::FromParts(9.96, 3), "10.0a"},
        TextCase{"999 999 rounds into 1000.0a", BigNumber(999999), "1000.0a"},
        TextCase{"a fraction of a thousand at exp 6", BigNumber::FromParts(0.5, 6), "500a"},
        TextCase{"below one at exp 3 counts as fractional", BigNumber::FromParts(0.0005, 6), "0.5a"},
        TextCase{"negative before normalising to zero", BigNumber::FromParts(-1000.0, 0), "0"},
        TextCase{"half at one decimal goes away from zero", BigNumber::FromParts(1.25, 3), "1.3a"},
        TextCase{"half at no decimals goes away from zero", BigNumber::FromParts(2.5, 0), "3"},
        TextCase{"just below a half", BigNumber::FromParts(1.2499999, 3), "1.2a"},
        TextCase{"last single letter", BigNumber::FromParts(1.0, 78), "1z"},
        TextCase{"first of the table's end, aa", BigNumber::FromParts(1.0, 81), "1aa"},
        TextCase{"top of aa", BigNumber::FromParts(999.0, 81), "999aa"},
        TextCase{"beyond the table", BigNumber::FromParts(1.0, 84), "1e84"},
        TextCase{"beyond the table, with a fraction", BigNumber::FromParts(12.5, 90), "12.5e90"},
        TextCase{"a double far past the table", BigNumber(1e300), "1e300"},
        TextCase{"a negative exponent set by hand", BigNumber::FromParts(5.0, -3), "5e-3"},
        TextCase{"infinite", BigNumber::FromParts(std::numeric_limits<double>::infinity(), 3), "inf"}),
    [](const auto& info) { return CaseName(info.param.label, info.index); });

// The index is the exponent divided by 3, so 27 stands for exponent 81. Outside the table nullptr
// tells the text form to write the exponent as a number.
TEST(BigNumber, SuffixTable) {
    EXPECT_STREQ(BigNumber::Suffix(0), "");
    EXPECT_STREQ(BigNumber::Suffix(1), "a");
    EXPECT_STREQ(BigNumber::Suffix(3), "c");
    EXPECT_STREQ(BigNumber::Suffix(26), "z");
    EXPECT_STREQ(BigNumber::Suffix(27), "aa");
    EXPECT_EQ(BigNumber::Suffix(28), nullptr);
    EXPECT_EQ(BigNumber::Suffix(-1), nullptr);
}

TEST(BigNumber, ToStringNormalisesInPlace) {
    BigNumber n(50000);
    EXPECT_EQ(n.ToString(), "50a");
    // 50000 was built as (5, 4); printing it changed the held form.
    EXPECT_EQ(PartsOf(n), Parts(50.0, 3));
}

// A German locale writes 1,5; the short form must still read 1.5a. The locale
// is compiled on the fly when the system has none installed.
class BigNumberLocale : public ::testing::Test {
protected:
    void SetUp() override {
        // With nullptr, setlocale only reports the current locale. The text is copied into a
        // string because a later setlocale call may overwrite it.
        oldC_ = std::setlocale(LC_ALL, nullptr);
        oldCpp_ = std::locale();
        if (!TrySetGerman()) {
            const auto dir = std::filesystem::temp_directory_path() / "heartflow_test_locales";
            std::filesystem::create_directories(dir);
            const std::string cmd =
                "localedef -i de_DE -f UTF-8 '" + (dir / "de_DE.UTF-8").string() + "' >/dev/null 2>&1";
            if (std::system(cmd.c_str()) == 0) {
                // The C library looks for compiled locales in this directory, so it must be set
                // before the second attempt.
                setenv("LOCPATH", dir.c_str(), 1);
                TrySetGerman();
            }
        }
        if (!german_) {
            // No real German locale: a comma numpunct still covers stream formatting.
            struct Comma : std::numpunct<char> {
                char do_decimal_point() const override { return ','; }
            };
            // The locale takes ownership of the facet and deletes it, so there is no matching
            // delete here.
            std::locale::global(std::locale(std::locale::classic(), new Comma));
        }
    }
    // Both locales are global to the process, so later tests would print commas if they were not
    // restored. This also runs when an ASSERT has ended the test early.
    void TearDown() override {
        std::setlocale(LC_ALL, oldC_.c_str());
        std::locale::global(oldCpp_);
    }
    bool TrySetGerman() {
        if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr) return false;
        try {
            std::locale::global(std::locale("de_DE.UTF-8"));
        } catch (const std::runtime_error&) {
        }
        german_ = true;
        return true;
    }

    // Set once the C library has accepted the German locale; it decides whether the comma facet is
    // needed and whether the printf check can run.
    bool german_ = false;
    std::string oldC_;
    std::locale oldCpp_;
};

TEST_F(BigNumberLocale, CommaLocaleStillWritesAPoint) {
    // The comma facet reaches C++ streams only, so snprintf is checked just when the real locale
    // was found.
    if (german_) {
        char buf[16];
        std::snprintf(buf, sizeof buf, "%.1f", 1.5);
        ASSERT_STREQ(buf, "1,5") << "the locale is active for the C library";
    }
    std::ostringstream stream;
    stream << 1.5;
    // Shows that a comma is in force before the texts are checked; otherwise they would pass
    // without testing anything.
    ASSERT_EQ(stream.str(), "1,5") << "the locale is active for streams";

    EXPECT_EQ(BigNumber(1500).ToString(), "1.5a");
    EXPECT_EQ(BigNumber(12345).ToString(), "12.3a");
    // The form with a written exponent is checked as well as the suffix form.
    EXPECT_EQ(BigNumber::FromParts(12.5, 90).ToString(), "12.5e90");
}

// ---------------------------------------------------------------- stored form

TEST(BigNumber, StoredFormRoundTrips) {
    const BigNumber n = BigNumber::FromParts(12.345, 6);
    const nlohmann::json j = n;
    // The JSON library keeps object keys sorted, so exp comes before value whatever order they
    // were set in.
    EXPECT_EQ(j.dump(), R"({"exp":6,"value":12.345})");
    const BigNumber back = j.get<BigNumber>();
    EXPECT_TRUE(back == n);

    const BigNumber unnormalised(50000);
    // (5, 4) must come back as (5, 4), because equality compares the fields.
    EXPECT_TRUE(nlohmann::json(unnormalised).get<BigNumber>() == unnormalised) << "stored as held, not normalised";
}

TEST(BigNumber, StoredFormRejectsMissingOrWrongMembers) {
    // A missing member and a member of the wrong type raise different error classes; both derive
    // from json::exception.
    EXPECT_THROW(nlohmann::json::parse(R"({"value":1.5})").get<BigNumber>(), nlohmann::json::exception);
    EXPECT_THROW(nlohmann::json::parse(R"({"value":"x","exp":3})").get<BigNumber>(), nlohmann::json::exception);
}


// ---------------------------------------------------------------- exponent limits
// A save can hold any int as the exponent and any double as the mantissa. Every
// operation on every such pair must be defined (the sanitizer build checks the
// arithmetic) and end; exponents saturate at the int limits.

namespace limits {

constexpr int kIntMin = std::numeric_limits<int>::min();
constexpr int kIntMax = std::numeric_limits<int>::max();

// The values next to each limit are where a step of 3 just fits or just does not. The others cover
// ordinary, negative and very large exponents and the first one past the suffix table.
const int kExps[] = {kIntMin, kIntMin + 1, kIntMin + 2, kIntMin + 3, -1'000'000'000, -3, 0, 3, 84,
                     1'000'000'000, kIntMax - 3, kIntMax - 2, kIntMax - 1, kIntMax};
// Covers the cases Normalize tells apart: zero of either sign, below one, in range, 1000 and
// above, negative, and the values that are not finite.
const double kValues[] = {0.0,
                          -0.0,
                          0.5,
                          1.0,
                          999.0,
                          5000.0,
                          -0.5,
                          -5000.0,
                          1e300,
                          -1e300,
                          std::numeric_limits<double>::max(),
                          std::numeric_limits<double>::denorm_min(),
                          std::numeric_limits<double>::infinity(),
                          -std::numeric_limits<double>::infinity(),
                          std::numeric_limits<double>::quiet_NaN()};

std::vector<BigNumber> Extremes() {
    // 14 exponents by 15 mantissas make 210 numbers, so the pair loop in the test below runs 44100
    // times.
    std::vector<BigNumber> all;
    for (int e : kExps)
        for (double v : kValues) all.push_back(BigNumber::FromParts(v, e));
    return all;
}

}  // namespace limits

// Apart from the text's length no result is compared here: the operations only have to run and
// return. Expected values at the limits are in the BigNumberSaturates table.
TEST(BigNumberLimits, EveryOperationOnEveryExtremePairIsDefined) {
    const std::vector<BigNumber> all = limits::Extremes();
    for (const BigNumber& a : all) {
        BigNumber n = a;
        // One call steps down at most once, so repeating it starts from new pairs and carries the
        // exponent further towards the limit.
        for (int i = 0; i < 4; ++i) n.normalize();
        BigNumber t = a;
        const std::string text = t.ToString();
        EXPECT_FALSE(text.empty());
        // The text form has a fixed capacity, which even the most extreme pair must not exceed.
        EXPECT_LE(text.size(), BigNumber::Text::kCapacity);
        (void)a.ToDouble();
        // Each factor is applied to a fresh copy, so one result does not feed the next.
        for (double factor : limits::kValues) BigNumber(a).Multiply(factor);
        for (const BigNumber& b : all) {
            BigNumber sum = a;
            sum.Add(b);
            BigNumber difference = a;
            difference.Substract(b);
            (void)(a * b);
            BigNumber have = a;
            (void)have.IsBigger(b);
            BigNumber aligned = a;
            aligned.align(b.exp);
        }
    }
}

struct LimitCase {
    const char* label;
    BigNumber result;
    // Compared exactly, so a row cannot expect a NaN mantissa.
    Parts expected;
};

class BigNumberSaturates : public ::testing::TestWithParam<LimitCase> {};

TEST_P(BigNumberSaturates, Result) {
    const LimitCase& c = GetParam();
    EXPECT_EQ(PartsOf(c.result), c.expected) << c.label;
}

using limits::kIntMax;
using limits::kIntMin;

BigNumber Normalised(double value, int exp) { return BigNumber::FromParts(value, exp).normalize(); }
// Takes the left operand by value, so Add changes a copy and a whole sum fits into one table row.
BigNumber Sum(BigNumber a, const BigNumber& b) { return a.Add(b); }

// The highest int leaves remainder 1 when divided by 3, so (5, max) becomes (50, max - 1). The
// product of two such numbers saturates first, (25, max), and then becomes (250, max - 1). A step
// up from max - 1 would overflow, so 5000 stays there, while from max - 4 it still fits. At the
// bottom a step down needs at least min + 3.
INSTANTIATE_TEST_SUITE_P(
    Cases, BigNumberSaturates,
    ::testing::Values(
        // The crash from a save: aligning INT_MIN up to 0 is a gap of 2^31.
        LimitCase{"an amount at the lowest exponent adds as 0", Sum(BigNumber::FromParts(1.0, kIntMin), BigNumber::FromParts(1.0, 0)), {1.0, 0}},
        LimitCase{"the lowest exponent against the highest", Sum(BigNumber::FromParts(1.0, kIntMax), BigNumber::FromParts(1.0, kIntMin)), {10.0, kIntMax - 1}},
        LimitCase{"no step down past the lowest exponent", Normalised(0.5, kIntMin), {0.5, kIntMin}},
        LimitCase{"no step down within 3 of it", Normalised(0.5, kIntMin + 2), {0.5, kIntMin + 2}},
        LimitCase{"the last step down that fits", Normalised(0.5, kIntMin + 3), {500.0, kIntMin}},
        LimitCase{"at the top the mantissa keeps the excess", Normalised(5000.0, kIntMax - 1), {5000.0, kIntMax - 1}},
        LimitCase{"the last step up that fits", Normalised(5000.0, kIntMax - 4), {5.0, kIntMax - 1}},
        LimitCase{"the highest exponent becomes a multiple of 3", Normalised(5.0, kIntMax), {50.0, kIntMax - 1}},
        LimitCase{"a product's exponent saturates at the top", BigNumber::FromParts(5.0, kIntMax) * BigNumber::FromParts(5.0, kIntMax), {250.0, kIntMax - 1}},
        LimitCase{"a product's exponent saturates at the bottom", BigNumber::FromParts(5.0, kIntMin) * BigNumber::FromParts(5.0, kIntMin), {25.0, kIntMin}},
        LimitCase{"an infinite mantissa at the top stays", Normalised(std::numeric_limits<double>::infinity(), kIntMax - 1), {std::numeric_limits<double>::infinity(), kIntMax - 1}}),
    [](const auto& info) { return CaseName(info.param.label, info.index); });

TEST(BigNumberLimits, OrderSurvivesTheLimits) {
    // Sums of positive amounts are at least each part, also where the exponent
    // cannot grow any more.
    for (int e : limits::kExps) {
        // Doubling 500 or 999 reaches 1000 or more, which asks for a step up even where the
        // exponent has no room for one.
        for (double v : {1.0, 500.0, 999.0}) {
            const BigNumber a = BigNumber::FromParts(v, e);
            BigNumber doubled = a;
            doubled.Add(a);
            BigNumber part = a;
            EXPECT_TRUE(doubled.IsBigger(part)) << v << " at " << e;
            // IsBigger is also true for equal amounts, so that case is ruled out. The call stands
            // left of &&, so part is already normalised when its fields are compared.
            EXPECT_FALSE(part.IsBigger(doubled) && !(part == doubled)) << v << " at " << e;
        }
    }
    BigNumber top = BigNumber::FromParts(5000.0, kIntMax - 1);
    // The exponents are equal and cannot grow, so the oversized mantissa has to decide.
    EXPECT_TRUE(top.IsBigger(BigNumber::FromParts(999.0, kIntMax - 1)));
    BigNumber bottom = BigNumber::FromParts(0.5, kIntMin);
    // Neither side can step down at the lowest exponent, so 0.5 and 1 are compared as they are.
    EXPECT_FALSE(bottom.IsBigger(BigNumber::FromParts(1.0, kIntMin)));
}

TEST(BigNumberLimits, TextAndPlainNumberAtTheLimits) {
    EXPECT_EQ(BigNumber::FromParts(5000.0, kIntMax - 1).ToString(), "5000e2147483646");
    // Below exponent 3 no decimal is written, so 1.5 rounds to 2. The exponent is far outside the
    // suffix table and is written out.
    EXPECT_EQ(BigNumber::FromParts(1.5, kIntMin).ToString(), "2e-2147483648");
    // The power of ten underflows to zero.
    EXPECT_EQ(BigNumber::FromParts(1.0, kIntMin).ToDouble(), 0.0);
    EXPECT_TRUE(std::isinf(BigNumber::FromParts(1.0, kIntMax).ToDouble()));
    EXPECT_TRUE(std::isinf(BigNumber::FromParts(1.0, 300).ToDouble())) << "past the float range the power is infinite";
    // Zero times an infinite power is NaN, not zero.
    EXPECT_TRUE(std::isnan(BigNumber::FromParts(0.0, kIntMax).ToDouble()));
    // The longest text there is fits the buffer.
    BigNumber widest = BigNumber::FromParts(-std::numeric_limits<double>::max(), kIntMin);
    const BigNumber::Text text = widest.ToText();
    // A minus sign, the 309 digits of the largest double, and 12 characters for e-2147483648. The
    // mantissa is still at full size because no step down fits at the lowest exponent.
    EXPECT_EQ(text.size, 1 + 309 + 12u);
}

TEST(BigNumberLimits, ConstructionFromExtremeFloatsAndDoubles) {
    struct Case {
        double number;
        Parts expected;
    };
    const Case cases[] = {
        {std::numeric_limits<double>::max(), {std::numeric_limits<double>::max() / std::pow(10.0, 308), 308}},
        {-std::numeric_limits<double>::max(), {-std::numeric_limits<double>::max() / 1000.0, 3}},
        {std::numeric_limits<double>::denorm_min(), {std::numeric_limits<double>::denorm_min() / 1000.0, 3}},
        {-0.0, {-0.0, 3}},
    };
    // The largest double has a log10 of about 308.25, hence exponent 308. Its negative counts as
    // below 1000 and is only divided by 1000. The smallest denormal divided by 1000 is zero, and
    // the comparison does not tell -0.0 from 0.0.
    for (const Case& c : cases) EXPECT_EQ(PartsOf(BigNumber(c.number)), c.expected) << c.number;
    // The largest float is about 3.4e38.
    EXPECT_EQ(BigNumber(std::numeric_limits<float>::max()).exp, 38);
    EXPECT_EQ(BigNumber(std::numeric_limits<float>::denorm_min()).exp, 3);
    EXPECT_EQ(BigNumber(-std::numeric_limits<float>::infinity()).exp, 3) << "below 1000: a fraction of a thousand";
    // NaN is not below 1000 in any comparison, so it skips the division and is kept.
    EXPECT_TRUE(std::isnan(BigNumber(std::numeric_limits<float>::quiet_NaN()).value));
}

}  // namespace
}  // namespace game
