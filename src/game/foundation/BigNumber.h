#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace game {

// A currency amount that can grow far past 64-bit integers: value x 10^exp.
//
// The representation is deliberately loose, and the economy depends on its
// exact behaviour, so the rules below are kept as they are rather than tidied:
//  - constructors do not normalise (amounts below 1000 are held as a fraction
//    of a thousand at exp 3; larger ones at any exp);
//  - normalize() makes one step per call, so a tiny remainder at a large exp
//    climbs down one power of a thousand per call;
//  - aligning two operands more than MAX_MAGNITUDE powers apart drops the
//    smaller one to 0;
//  - ToDouble() builds its power of ten in single precision.
//
// Every int is a valid exponent (a damaged save can hold any): exponent
// arithmetic never overflows. A normalising step that would carry the
// exponent past the int range is not taken (the mantissa keeps the excess),
// and a product's exponent sum saturates at the int limits.
//
// It is a value type: an operand passed in is never changed; only the number
// an operation is called on is.
class BigNumber {
public:
    static constexpr int MAX_MAGNITUDE = 28;
    static constexpr int TEN_CUBED = 1000;
    static constexpr int MAX_EXP = std::numeric_limits<int>::max();
    static constexpr int MIN_EXP = std::numeric_limits<int>::min();

    double value = 0.0;
    int exp = 0;

    BigNumber() = default;
    BigNumber(const BigNumber&) = default;
    BigNumber& operator=(const BigNumber&) = default;

    // A 32-bit integer and a float convert implicitly, as the economy code
    // passes them around freely; the wider forms must be asked for.
    BigNumber(int number);  // NOLINT(google-explicit-constructor)
    BigNumber(float number);  // NOLINT(google-explicit-constructor)
    explicit BigNumber(std::int64_t number);
    explicit BigNumber(std::uint64_t number);
    explicit BigNumber(double number);

    // Builds a number from its two stored fields as they are (no normalising).
    // Any pair is safe to compute with, whatever a save held.
    static BigNumber FromParts(double value, int exp) {
        BigNumber n;
        n.value = value;
        n.exp = exp;
        return n;
    }

    BigNumber& Add(const BigNumber& bigNum);
    BigNumber& Substract(const BigNumber& bigNum);
    // A negative factor is ignored (value unchanged), the number is still normalised.
    BigNumber& Multiply(double factor);

    // "At least": true when this amount is >= amount. Normalises this number
    // in place and compares against a normalised copy of amount. Numbers that
    // normalising leaves alone (the normal form every operation leaves behind)
    // compare on exp, then value, with no normalising work.
    bool IsBigger(const BigNumber& amount) {
        const std::uint64_t mine = std::bit_cast<std::uint64_t>(value);
        const std::uint64_t theirs = std::bit_cast<std::uint64_t>(amount.value);
        if (InNormalRange(mine) && InNormalRange(theirs) && NoExpStep(exp) && NoExpStep(amount.exp)) [[likely]] {
            // Both mantissas are positive and finite: their bits order as they do.
            return exp != amount.exp ? exp > amount.exp : mine >= theirs;
        }
        return IsBiggerSlow(amount);
    }

    // value x 10^exp with the power computed as a float: infinite from exp 39.
    double ToDouble() const;

    // The short text form in a buffer of its own (no heap): what ToString returns.
    struct Text {
        // Room for the longest text there is: a sign, the 309 digits of the
        // largest double, a decimal, and "e-2147483648".
        static constexpr std::size_t kCapacity = 328;
        char data[kCapacity];
        std::size_t size = 0;
        std::string_view view() const { return {data, size}; }
    };
    // Short text form: "999", "1a", "1.5a", "12.3a", "2b". Normalises first.
    Text ToText();
    std::string ToString() {
        const Text text = ToText();
        return std::string(text.data, text.size);
    }

    BigNumber& normalize() {
        if (IsNormal()) return *this;
        return NormalizeStep();
    }
    BigNumber& align(int exp);

    // True when normalize() would leave this number as it is: a cheap test
    // that covers the normal form of amounts from 1 up, the usual case (value
    // in [1, 1000), exp a multiple of 3). False says nothing: normalize() may
    // still change nothing.
    bool IsNormal() const { return InNormalRange(std::bit_cast<std::uint64_t>(value)) && NoExpStep(exp); }

    // Exact field comparison, no normalising: 0 from an integer (0 at exp 3)
    // differs from a normalised 0 (0 at exp 0).
    bool operator==(const BigNumber& other) const { return value == other.value && exp == other.exp; }
    bool operator!=(const BigNumber& other) const { return !(*this == other); }

    // Suffix of the short form for exp / 3, or nullptr past the table.
    static const char* Suffix(int index);
    static constexpr int SUFFIX_COUNT = 28;

private:
    // value in [1, 1000), tested on its bits: a positive double's bits order
    // as its value does, and negatives and NaN lie outside the range.
    static constexpr bool InNormalRange(std::uint64_t bits) {
        constexpr std::uint64_t kOne = std::bit_cast<std::uint64_t>(1.0);
        constexpr std::uint64_t kThousand = std::bit_cast<std::uint64_t>(1000.0);
        return bits - kOne < kThousand - kOne;
    }
    // For a mantissa in [1, 1000): normalising leaves exp as it is. True for
    // every multiple of 3 from 0 up (an unsigned multiple of 3 times the
    // inverse of 3 modulo 2^32 is its third, at most UINT_MAX / 3), and for
    // some negatives, which normalising never changes either (only exp > 3
    // is brought to a multiple of 3).
    static constexpr bool NoExpStep(int e) { return static_cast<std::uint32_t>(e) * 0xAAAAAAABu <= 0x55555555u; }
    // The comparison of two normalised numbers.
    static bool AtLeast(const BigNumber& a, const BigNumber& b) {
        return a.exp > b.exp || (a.exp == b.exp && a.value >= b.value);
    }
    // normalize() without the first question; for results that are as likely
    // to need a step as not (a product), where asking costs more than it saves.
    BigNumber& NormalizeStep();
    friend BigNumber operator*(const BigNumber& left, const BigNumber& right);
    bool IsBiggerSlow(const BigNumber& amount);
};

// Product of two numbers: a new, normalised number; the operands are unchanged.
BigNumber operator*(const BigNumber& left, const BigNumber& right);

// Stored form inside a save record: {"value": <number>, "exp": <integer>}.
void to_json(nlohmann::json& j, const BigNumber& number);
void from_json(const nlohmann::json& j, BigNumber& number);

}  // namespace game
