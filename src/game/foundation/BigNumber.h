#pragma once

#include <cstdint>
#include <string>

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
// It is a value type: an operand passed in is never changed; only the number
// an operation is called on is.
class BigNumber {
public:
    static constexpr int MAX_MAGNITUDE = 28;
    static constexpr int TEN_CUBED = 1000;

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
    static BigNumber FromParts(double value, int exp);

    BigNumber& Add(const BigNumber& bigNum);
    BigNumber& Substract(const BigNumber& bigNum);
    // A negative factor is ignored (value unchanged), the number is still normalised.
    BigNumber& Multiply(double factor);

    // "At least": true when this amount is >= amount. Normalises this number
    // in place and compares against a normalised copy of amount.
    bool IsBigger(const BigNumber& amount);

    // value x 10^exp with the power computed as a float: infinite from exp 39.
    double ToDouble() const;

    // Short text form: "999", "1a", "1.5a", "12.3a", "2b". Normalises first.
    std::string ToString();

    BigNumber& normalize();
    BigNumber& align(int exp);

    // Exact field comparison, no normalising: 0 from an integer (0 at exp 3)
    // differs from a normalised 0 (0 at exp 0).
    bool operator==(const BigNumber& other) const { return value == other.value && exp == other.exp; }
    bool operator!=(const BigNumber& other) const { return !(*this == other); }

    // Suffix of the short form for exp / 3, or nullptr past the table.
    static const char* Suffix(int index);
    static constexpr int SUFFIX_COUNT = 28;
};

// Product of two numbers: a new, normalised number; the operands are unchanged.
BigNumber operator*(const BigNumber& left, const BigNumber& right);

// Stored form inside a save record: {"value": <number>, "exp": <integer>}.
void to_json(nlohmann::json& j, const BigNumber& number);
void from_json(const nlohmann::json& j, BigNumber& number);

}  // namespace game
