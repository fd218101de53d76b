// BigNumber against the algorithms it had before its fast paths
// (BigNumberReference.h), on many seeded random operands: every result must be
// the same to the bit, and every text the same to the character, because saves
// store the fields and players see the texts.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "BigNumberReference.h"
#include "game/foundation/BigNumber.h"

namespace game {
namespace {

// Rounds per random test. The ASSERT macros end a test at its first mismatch, so a broken
// algorithm reports one case and not thousands.
constexpr int kCases = 200000;

// Same bits, or both NaN (a NaN's payload is never observable: its text is "NaN").
bool SameDouble(double a, double b) {
    // Comparing bits tells 0.0 from -0.0, which == would call equal.
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b) || (std::isnan(a) && std::isnan(b));
}

::testing::AssertionResult Same(const BigNumber& ours, const reference::Number& theirs) {
    // Both fields must match. Two pairs for the same amount, such as (5, 4) and (50, 3), count as
    // different.
    if (SameDouble(ours.value, theirs.value) && ours.exp == theirs.exp) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << std::hexfloat << ours.value << ", " << ours.exp
                                         << "), the old algorithm gives (" << theirs.value << ", " << theirs.exp
                                         << ")";
}

std::string Describe(double value, int exp) {
    char buf[64];
    // %a writes the mantissa in hexadecimal without rounding, so the operand of a failed case can
    // be put back exactly.
    std::snprintf(buf, sizeof buf, "(%a, %d)", value, exp);
    return buf;
}

// Operands of every kind the game and its saves produce, and the awkward ones:
// normal form, constructor form, unnormalised mantissas far from [1, 1000),
// negatives, zeros of both signs, denormals, infinities, NaN, and mantissas on
// or next to the halves the text form rounds.
class Operands {
public:
    // Each test passes its own fixed seed, so a failure comes back on the next run of the same
    // build and does not depend on which other tests ran.
    explicit Operands(std::uint64_t seed) : rng_(seed) {}

    double Mantissa() {
        switch (Pick(12)) {
            case 0:
            case 1:
            case 2: return Uniform(1.0, 1000.0);  // normal form
            case 3: return Uniform(0.0, 1.0);     // constructor form of amounts below 1000
            case 4: return std::pow(10.0, Uniform(-30.0, 30.0)) * Sign();
            // Reaches below the smallest normal double, about 2.2e-308, so some of these mantissas
            // are denormal.
            case 5: return std::pow(10.0, Uniform(-320.0, 308.0)) * Sign();
            case 6: {  // on or one step from a half of the one-decimal or whole form
                const double scale = Pick(2) == 0 ? 10.0 : 1.0;
                // With scale 10 a pick of 12 gives 12.5 / 10 = 1.25, which lies halfway between
                // 1.2 and 1.3. With scale 1 it gives 12.5, halfway between two whole numbers.
                double v = (static_cast<double>(Pick(20000)) + 0.5) / scale;
                // One representable step off the half, towards zero or away from it, where the
                // rounding must no longer treat it as a tie.
                if (Pick(3) == 0) v = std::nextafter(v, Pick(2) == 0 ? 0.0 : 1e9);
                return v * Sign();
            }
            // Decimal amounts with up to three places: 1234567 with a pick of 2 gives 12345.67.
            case 7: return static_cast<double>(Pick(2000000)) / std::pow(10.0, static_cast<double>(Pick(4)));
            case 8: return Uniform(-1000.0, 0.0);
            case 9: {
                constexpr double kSpecial[] = {0.0,
                                               -0.0,
                                               1.0,
                                               1000.0,
                                               999.9999999999999,
                                               0.9999999999999999,
                                               std::numeric_limits<double>::denorm_min(),
                                               -std::numeric_limits<double>::denorm_min(),
                                               std::numeric_limits<double>::min(),
                                               std::numeric_limits<double>::max(),
                                               -std::numeric_limits<double>::max(),
                                               std::numeric_limits<double>::infinity(),
                                               -std::numeric_limits<double>::infinity(),
                                               std::numeric_limits<double>::quiet_NaN(),
                                               9.0e15,
                                               1e14,
                                               99999999999999.99};
                return kSpecial[Pick(std::size(kSpecial))];
            }
            default: return Uniform(0.0, 1e6);
        }
    }

    // Far from the int limits: the old arithmetic on exponents is defined there.
    int Exp() {
        switch (Pick(5)) {
            case 0:
            case 1: return 3 * static_cast<int>(Pick(30));  // normal form, up to past the suffix table
            case 2: return static_cast<int>(Pick(100));
            // The cast comes before the subtraction because Pick returns an unsigned type, which
            // would wrap below zero.
            case 3: return static_cast<int>(Pick(200)) - 100;
            // Two such exponents add up to at most two million either way, so a product stays far
            // from overflow.
            default: return static_cast<int>(Pick(2000001)) - 1000000;
        }
    }

    BigNumber Number() { return BigNumber::FromParts(Mantissa(), Exp()); }

    double Factor() {
        switch (Pick(6)) {
            case 0: return Uniform(0.0, 10.0);
            // Negative factors take the branch of Multiply that skips the multiplication and still
            // normalises.
            case 1: return -Uniform(0.0, 10.0);
            case 2: return std::pow(10.0, Uniform(-20.0, 20.0));
            // Half of the picks reuse the mantissas, which brings in infinities, NaN and zeros of
            // both signs as factors.
            default: return Mantissa();
        }
    }

    // The distribution includes both ends, hence n - 1. n must be at least 1, since 0 would wrap
    // to the largest size.
    std::size_t Pick(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng_); }
    double Uniform(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng_); }
    // One pick in four is negative.
    double Sign() { return Pick(4) == 0 ? -1.0 : 1.0; }
    std::mt19937_64& Rng() { return rng_; }

private:
    std::mt19937_64 rng_;
};

// Copies the fields as they are, without normalising, so both algorithms start from the same bits.
reference::Number Ref(const BigNumber& n) { return {n.value, n.exp}; }

TEST(BigNumberReference, PowersOfTenMatchStdPow) {
    for (int i = 0; i <= BigNumber::MAX_MAGNITUDE; ++i) {
        // Aligning 1 from exponent 0 up to i divides it by the i-th power of ten, so the quotient
        // shows whether that power has the bits std::pow gives.
        BigNumber one = BigNumber::FromParts(1.0, 0);
        one.align(i);
        EXPECT_EQ(std::bit_cast<std::uint64_t>(one.value), std::bit_cast<std::uint64_t>(1.0 / std::pow(10.0, i)))
            << "10^" << i;
    }
}

TEST(BigNumberReference, AddAndSubstract) {
    Operands gen(1);
    for (int i = 0; i < kCases; ++i) {
        // The operands stay const and each operation works on a fresh copy, so the subtraction
        // does not start from the sum and the messages print the original input.
        const BigNumber a = gen.Number();
        const BigNumber b = gen.Number();
        BigNumber sum = a;
        sum.Add(b);
        reference::Number refSum = Ref(a);
        reference::Add(refSum, Ref(b));
        ASSERT_TRUE(Same(sum, refSum)) << Describe(a.value, a.exp) << " + " << Describe(b.value, b.exp);

        BigNumber difference = a;
        difference.Substract(b);
        reference::Number refDifference = Ref(a);
        reference::Substract(refDifference, Ref(b));
        ASSERT_TRUE(Same(difference, refDifference)) << Describe(a.value, a.exp) << " - " << Describe(b.value, b.exp);
    }
}

TEST(BigNumberReference, MultiplyAndProduct) {
    Operands gen(2);
    for (int i = 0; i < kCases; ++i) {
        const BigNumber a = gen.Number();
        const BigNumber b = gen.Number();
        const double factor = gen.Factor();

        BigNumber scaled = a;
        scaled.Multiply(factor);
        reference::Number refScaled = Ref(a);
        reference::Multiply(refScaled, factor);
        ASSERT_TRUE(Same(scaled, refScaled)) << Describe(a.value, a.exp) << " x " << std::hexfloat << factor;

        // Taken from the untouched operands, not from the scaled copy above.
        const BigNumber product = a * b;
        ASSERT_TRUE(Same(product, reference::Product(Ref(a), Ref(b))))
            << Describe(a.value, a.exp) << " * " << Describe(b.value, b.exp);
    }
}

TEST(BigNumberReference, NormalizeAlignAndIsBigger) {
    Operands gen(3);
    for (int i = 0; i < kCases; ++i) {
        const BigNumber a = gen.Number();
        const BigNumber b = gen.Number();
        const std::string what = Describe(a.value, a.exp) + " vs " + Describe(b.value, b.exp);

        BigNumber n = a;
        n.normalize();
        reference::Number refN = Ref(a);
        reference::Normalize(refN);
        ASSERT_TRUE(Same(n, refN)) << "normalize " << what;

        BigNumber aligned = a;
        // A random target covers all three outcomes: a lower or equal exponent changes nothing, a
        // gap of up to 28 divides, and a wider one clears the mantissa.
        aligned.align(b.exp);
        reference::Number refAligned = Ref(a);
        reference::Align(refAligned, b.exp);
        ASSERT_TRUE(Same(aligned, refAligned)) << "align " << what;

        BigNumber have = a;
        const BigNumber price = b;
        // IsBigger changes its left side, so this copy is kept by name: the answer is compared
        // first, then the pair the call leaves behind.
        reference::Number refHave = Ref(a);
        ASSERT_EQ(have.IsBigger(price), reference::IsBigger(refHave, Ref(b))) << what;
        ASSERT_TRUE(Same(have, refHave)) << "IsBigger leaves this normalised as before " << what;
        ASSERT_TRUE(Same(price, Ref(b))) << "the price is not touched";

        // Normal operands, the path that skips normalising.
        BigNumber x = a;
        BigNumber y = b;
        // One call does not always reach normal form: (5e-6, 6) stops at (0.005, 3). Such pairs
        // are compared here as well.
        x.normalize();
        y.normalize();
        reference::Number refX = Ref(x);
        ASSERT_EQ(x.IsBigger(y), reference::IsBigger(refX, Ref(y))) << what;

        // Run on the operand as drawn, since the conversion works on unnormalised pairs too.
        ASSERT_TRUE(SameDouble(a.ToDouble(), reference::ToDouble(Ref(a)))) << what;
    }
}

TEST(BigNumberReference, Text) {
    Operands gen(4);
    for (int i = 0; i < kCases; ++i) {
        const BigNumber a = gen.Number();
        // ToString normalises in place, so both sides get a copy, and the pairs left behind are
        // compared after the texts.
        BigNumber ours = a;
        reference::Number theirs = Ref(a);
        ASSERT_EQ(ours.ToString(), reference::ToString(theirs)) << Describe(a.value, a.exp);
        ASSERT_TRUE(Same(ours, theirs)) << "ToString normalises as before " << Describe(a.value, a.exp);

        // Every mantissa again in the range the short form is built for.
        BigNumber shown = BigNumber::FromParts(gen.Uniform(0.0, 1000.0) * gen.Sign(), 3 * static_cast<int>(gen.Pick(29)));
        // Copied before ToText runs, so both forms start from the same pair. The exponents go from
        // 0 to 84, which is the whole suffix table and the first step past it.
        reference::Number refShown = Ref(shown);
        const BigNumber::Text text = shown.ToText();
        ASSERT_EQ(std::string(text.view()), reference::ToString(refShown)) << Describe(shown.value, shown.exp);
    }
}

TEST(BigNumberReference, Construction) {
    Operands gen(5);
    for (int i = 0; i < kCases; ++i) {
        // The extra power spreads the input over the range of double. A large mantissa can
        // overflow to infinity here, which is a valid input too.
        const double d = gen.Mantissa() * (gen.Pick(2) == 0 ? 1.0 : std::pow(10.0, gen.Uniform(0.0, 300.0)));
        ASSERT_TRUE(Same(BigNumber(d), reference::FromDouble(d))) << std::hexfloat << d;

        // The range lies on both sides of 1000, where construction changes from dividing by 1000
        // to taking the logarithm.
        float f = static_cast<float>(gen.Uniform(-2000.0, 1e7));
        if (gen.Pick(4) == 0) f = std::bit_cast<float>(static_cast<std::uint32_t>(gen.Rng()()));  // any bits
        ASSERT_TRUE(Same(BigNumber(f), reference::FromFloat(f))) << std::hexfloat << f;

        // The random shift spreads the numbers over all magnitudes. Without it nearly all would
        // have 18 or 19 digits and small amounts would hardly occur. The signed shift keeps
        // negatives negative.
        const auto i64 = static_cast<std::int64_t>(gen.Rng()()) >> gen.Pick(64);
        ASSERT_TRUE(Same(BigNumber(i64), reference::FromInt64(i64))) << i64;
        // The unsigned shift fills with zeros; with a shift of 0, about half of the values lie
        // above the int64 range.
        const auto u64 = gen.Rng()() >> gen.Pick(64);
        ASSERT_TRUE(Same(BigNumber(u64), reference::FromUint64(u64))) << u64;
        // Takes the low 32 bits, so negative ints are as likely as others. Widening an int to 64
        // bits is exact, which lets FromInt64 serve as its reference.
        const auto i32 = static_cast<int>(static_cast<std::uint32_t>(gen.Rng()()));
        ASSERT_TRUE(Same(BigNumber(i32), reference::FromInt64(i32))) << i32;
    }
}

}  // namespace
}  // namespace game
