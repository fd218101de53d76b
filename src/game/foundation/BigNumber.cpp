#include "game/foundation/BigNumber.h"

#include <array>
#include <charconv>
#include <cmath>

#include <nlohmann/json.hpp>

namespace game {

namespace {

constexpr std::array<const char*, BigNumber::SUFFIX_COUNT> kSuffixes = {
    "",  "a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m",
    "n", "o", "p", "q", "r", "s", "t", "u", "v", "w", "x", "y", "z", "aa",
};

// Shared construction rule: amounts below 1000 become a fraction of a
// thousand at exp 3; larger ones take exp = floor(log10) and the matching
// mantissa. Infinite or NaN input has no logarithm to truncate: it is kept as
// the mantissa at exp 0 (a meaningless number, but a defined one).
void Construct(BigNumber& n, bool belowThousand, double number) {
    if (belowThousand) {
        n.exp = 3;
        n.value = number / 1000.0;
        return;
    }
    if (!std::isfinite(number)) {
        n.exp = 0;
        n.value = number;
        return;
    }
    n.exp = static_cast<int>(std::log10(number));
    n.value = number / std::pow(10.0, n.exp);
}

// 10^n for the small powers alignment and normalisation use, filled from
// std::pow so the results match it bit for bit (10^23 is a halfway case where
// pow and the literal differ), at a fraction of its cost per use.
// (A function-local table, so numbers built during static start-up elsewhere
// never see it unfilled.)
double Pow10(int n) {
    static const std::array<double, BigNumber::MAX_MAGNITUDE + 1> table = [] {
        std::array<double, BigNumber::MAX_MAGNITUDE + 1> t{};
        for (std::size_t i = 0; i < t.size(); ++i) t[i] = std::pow(10.0, static_cast<double>(i));
        return t;
    }();
    return table[static_cast<std::size_t>(n)];
}

// Writes a whole number held in a double; `decimals` of 1 puts a point
// before its last digit (the number is then ten times the value shown).
void AppendScaled(std::string& out, double whole, int decimals) {
    if (std::fabs(whole) < 9.0e15) {
        auto n = static_cast<long long>(whole);
        if (n < 0) {
            out += '-';
            n = -n;
        }
        char buf[24];
        char* p = buf + sizeof buf;
        int written = 0;
        do {
            if (decimals == 1 && written == 1) *--p = '.';
            *--p = static_cast<char>('0' + n % 10);
            n /= 10;
            ++written;
        } while (n > 0 || (decimals == 1 && written < 2));
        out.append(p, buf + sizeof buf);
        return;
    }
    char buf[400];
    auto res = std::to_chars(buf, buf + sizeof buf, decimals == 1 ? whole / 10.0 : whole, std::chars_format::fixed,
                             decimals);
    out.append(buf, res.ptr);
}

// Rounds v * 10^digits to a whole number, exact halves away from zero (what a
// player expects from "2.5 -> 3"). The product can round onto a false half, so
// the exact error of the product decides those.
double RoundScaled(double v, double scale) {
    const double t = v * scale;
    double r = std::round(t);
    if (std::fabs(t - std::trunc(t)) == 0.5) {
        const double err = std::fma(v, scale, -t);
        if (err != 0.0 && ((t > 0) != (err > 0))) r = std::trunc(t);
    }
    return r;
}

}  // namespace

BigNumber::BigNumber(int number) : BigNumber(static_cast<std::int64_t>(number)) {}

BigNumber::BigNumber(float number) {
    Construct(*this, number < 1000.0f, static_cast<double>(number));
}

BigNumber::BigNumber(std::int64_t number) {
    Construct(*this, number < 1000, static_cast<double>(number));
}

BigNumber::BigNumber(std::uint64_t number) {
    Construct(*this, number < 1000u, static_cast<double>(number));
}

BigNumber::BigNumber(double number) {
    Construct(*this, number < 1000.0, number);
}

BigNumber BigNumber::FromParts(double value, int exp) {
    BigNumber n;
    n.value = value;
    n.exp = exp;
    return n;
}

BigNumber& BigNumber::align(int target) {
    const int gap = target - exp;
    if (gap <= 0) return *this;
    if (gap <= MAX_MAGNITUDE) {
        value = value / Pow10(gap);
    } else {
        value = 0.0;
    }
    exp = target;
    return *this;
}

BigNumber& BigNumber::normalize() {
    if (value < 1.0 && exp != 0) {
        value *= TEN_CUBED;
        exp -= 3;
    } else if (value >= TEN_CUBED) {
        // An infinite mantissa never drops below 1000; leave it as it is.
        while (value >= TEN_CUBED && std::isfinite(value)) {
            value *= 0.001;
            exp += 3;
        }
    } else if (value <= 0.0) {
        value = 0.0;
        exp = 0;
    }
    if (exp > 3) {
        const int r = exp % 3;
        value *= Pow10(r);
        exp -= r;
    }
    return *this;
}

BigNumber& BigNumber::Add(const BigNumber& bigNum) {
    BigNumber other = bigNum;
    if (exp > other.exp) {
        other.align(exp);
    } else if (other.exp > exp) {
        align(other.exp);
    }
    value += other.value;
    return normalize();
}

BigNumber& BigNumber::Substract(const BigNumber& bigNum) {
    BigNumber other = bigNum;
    if (exp > other.exp) {
        other.align(exp);
    } else if (other.exp > exp) {
        align(other.exp);
    }
    value -= other.value;
    return normalize();
}

BigNumber& BigNumber::Multiply(double factor) {
    if (factor >= 0.0) value *= factor;
    return normalize();
}

BigNumber operator*(const BigNumber& left, const BigNumber& right) {
    BigNumber product = left;
    product.value *= right.value;
    product.exp += right.exp;
    return product.normalize();
}

bool BigNumber::IsBigger(const BigNumber& amount) {
    normalize();
    BigNumber other = amount;
    other.normalize();
    return exp > other.exp || (exp == other.exp && value >= other.value);
}

double BigNumber::ToDouble() const {
    // The power of ten is a float on purpose: amounts from 10^39 read as infinite.
    const float power = static_cast<float>(std::pow(10.0, static_cast<double>(exp)));
    return value * static_cast<double>(power);
}

const char* BigNumber::Suffix(int index) {
    if (index < 0 || index >= SUFFIX_COUNT) return nullptr;
    return kSuffixes[static_cast<std::size_t>(index)];
}

std::string BigNumber::ToString() {
    normalize();
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "inf" : "-inf";

    // "Has a fraction" is value modulo its integer part being non-zero; below
    // 1 the integer part is 0 and the mantissa always counts as fractional.
    // From 1 up, value mod trunc(value) is 0 exactly when value is whole, so
    // the cheaper comparison gives the same answer.
    const double whole = std::trunc(value);
    const bool fractional = exp >= 3 && (whole == 0.0 || value != whole);

    // Formatting never consults the locale, so the decimal mark is always a point.
    std::string text;  // short enough to stay in the string's own buffer
    if (fractional) {
        AppendScaled(text, RoundScaled(value, 10.0), 1);
    } else {
        AppendScaled(text, RoundScaled(value, 1.0), 0);
    }

    if (const char* suffix = Suffix(exp / 3)) {
        text += suffix;
    } else {
        // Past "aa" (10^84 and up) there are no more letters: the mantissa
        // keeps its usual form and the exponent is written out.
        text += 'e';
        text += std::to_string(exp);
    }
    return text;
}

void to_json(nlohmann::json& j, const BigNumber& number) {
    j = nlohmann::json{{"value", number.value}, {"exp", number.exp}};
}

void from_json(const nlohmann::json& j, BigNumber& number) {
    number.value = j.at("value").get<double>();
    number.exp = j.at("exp").get<int>();
}

}  // namespace game
