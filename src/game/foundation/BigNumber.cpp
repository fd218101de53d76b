#include "game/foundation/BigNumber.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>

#include <nlohmann/json.hpp>

namespace game {

namespace {

struct SuffixText {
    char text[2];
    std::size_t size;
};
constexpr std::array<SuffixText, BigNumber::SUFFIX_COUNT> kSuffixes = {{
    {{0, 0}, 0},       {{'a', 0}, 1}, {{'b', 0}, 1}, {{'c', 0}, 1}, {{'d', 0}, 1}, {{'e', 0}, 1}, {{'f', 0}, 1},
    {{'g', 0}, 1},     {{'h', 0}, 1}, {{'i', 0}, 1}, {{'j', 0}, 1}, {{'k', 0}, 1}, {{'l', 0}, 1}, {{'m', 0}, 1},
    {{'n', 0}, 1},     {{'o', 0}, 1}, {{'p', 0}, 1}, {{'q', 0}, 1}, {{'r', 0}, 1}, {{'s', 0}, 1}, {{'t', 0}, 1},
    {{'u', 0}, 1},     {{'v', 0}, 1}, {{'w', 0}, 1}, {{'x', 0}, 1}, {{'y', 0}, 1}, {{'z', 0}, 1}, {{'a', 'a'}, 2},
}};
constexpr std::array<const char*, BigNumber::SUFFIX_COUNT> kSuffixNames = {
    "",  "a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m",
    "n", "o", "p", "q", "r", "s", "t", "u", "v", "w", "x", "y", "z", "aa",
};

// 10^n for the small powers alignment and normalisation use, bit for bit what
// std::pow(10, n) gives (a test holds them to it). They are the literals except
// 10^23, a halfway case that the literal rounds down and pow rounds up.
constexpr std::array<double, BigNumber::MAX_MAGNITUDE + 1> kPow10 = {
    1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14,
    1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22, 0x1.52d02c7e14af7p+76, 1e24, 1e25, 1e26, 1e27, 1e28,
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
    // A finite double from 1000 up has a logarithm from 3 to 308.3.
    n.exp = static_cast<int>(std::log10(number));
    n.value = number / std::pow(10.0, n.exp);
}

int SaturatedExp(std::int64_t exp) {
    return static_cast<int>(std::clamp<std::int64_t>(exp, BigNumber::MIN_EXP, BigNumber::MAX_EXP));
}

// Writes a whole number held in a double; `decimals` of 1 puts a point
// before its last digit (the number is then ten times the value shown).
// The general form, for mantissas the fast path of ToText leaves out.
void AppendScaled(char*& out, double whole, int decimals) {
    if (std::fabs(whole) < 9.0e15) {
        auto n = static_cast<long long>(whole);
        if (n < 0) {
            *out++ = '-';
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
        const auto size = static_cast<std::size_t>(buf + sizeof buf - p);
        std::memcpy(out, p, size);
        out += size;
        return;
    }
    // At most a sign, 309 digits, a point and one decimal.
    char* end = out + 312;
    const auto res = std::to_chars(out, end, decimals == 1 ? whole / 10.0 : whole, std::chars_format::fixed, decimals);
    out = res.ptr;
}

// Rounds v * scale to a whole number, exact halves away from zero (what a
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

// "00" to "99", for writing two digits at a time.
constexpr std::array<char, 200> kDigitPairs = [] {
    std::array<char, 200> t{};
    for (int i = 0; i < 100; ++i) {
        t[static_cast<std::size_t>(2 * i)] = static_cast<char>('0' + i / 10);
        t[static_cast<std::size_t>(2 * i + 1)] = static_cast<char>('0' + i % 10);
    }
    return t;
}();

// Writes n in decimal at out and returns the end. Mantissas shown are mostly
// below 10 000, so those take a few comparisons and table loads.
char* WriteWhole(char* out, std::uint64_t n) {
    const auto pair = [](char* at, std::uint64_t two) { std::memcpy(at, &kDigitPairs[2 * two], 2); };
    if (n < 10) {
        *out = static_cast<char>('0' + n);
        return out + 1;
    }
    if (n < 100) {
        pair(out, n);
        return out + 2;
    }
    if (n < 1000) {
        *out = static_cast<char>('0' + n / 100);
        pair(out + 1, n % 100);
        return out + 3;
    }
    if (n < 10000) {
        pair(out, n / 100);
        pair(out + 2, n % 100);
        return out + 4;
    }
    char buf[20];
    char* p = buf + sizeof buf;
    while (n >= 100) {
        p -= 2;
        pair(p, n % 100);
        n /= 100;
    }
    if (n >= 10) {
        p -= 2;
        pair(p, n);
    } else {
        *--p = static_cast<char>('0' + n);
    }
    const auto size = static_cast<std::size_t>(buf + sizeof buf - p);
    std::memcpy(out, p, size);
    return out + size;
}

// The largest mantissa the fast path of ToText takes: ten times it, and so
// every whole number it rounds to, stays far inside the exact range of a
// double and of a 64-bit integer.
constexpr double kFastTextLimit = 1e14;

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

BigNumber& BigNumber::align(int target) {
    const std::int64_t gap = std::int64_t{target} - exp;
    if (gap <= 0) return *this;
    if (gap <= MAX_MAGNITUDE) {
        value = value / kPow10[static_cast<std::size_t>(gap)];
    } else {
        value = 0.0;
    }
    exp = target;
    return *this;
}

BigNumber& BigNumber::NormalizeStep() {
    if (value < 1.0 && exp != 0) {
        // At the bottom of the int range the step is not taken.
        if (exp >= MIN_EXP + 3) {
            value *= TEN_CUBED;
            exp -= 3;
        }
    } else if (value >= TEN_CUBED) {
        // An infinite mantissa never drops below 1000; leave it as it is. At
        // the top of the int range the mantissa keeps what the exponent cannot.
        while (value >= TEN_CUBED && std::isfinite(value) && exp <= MAX_EXP - 3) {
            value *= 0.001;
            exp += 3;
        }
    } else if (value <= 0.0) {
        value = 0.0;
        exp = 0;
    }
    if (exp > 3) {
        const int r = exp % 3;
        if (r != 0) {
            value *= kPow10[static_cast<std::size_t>(r)];
            exp -= r;
        }
    }
    return *this;
}

BigNumber& BigNumber::Add(const BigNumber& bigNum) {
    double other = bigNum.value;
    if (exp > bigNum.exp) {
        other = BigNumber::FromParts(other, bigNum.exp).align(exp).value;
    } else if (bigNum.exp > exp) {
        align(bigNum.exp);
    }
    value += other;
    return normalize();
}

BigNumber& BigNumber::Substract(const BigNumber& bigNum) {
    double other = bigNum.value;
    if (exp > bigNum.exp) {
        other = BigNumber::FromParts(other, bigNum.exp).align(exp).value;
    } else if (bigNum.exp > exp) {
        align(bigNum.exp);
    }
    value -= other;
    return normalize();
}

BigNumber& BigNumber::Multiply(double factor) {
    if (factor >= 0.0) value *= factor;
    return NormalizeStep();
}

BigNumber operator*(const BigNumber& left, const BigNumber& right) {
    BigNumber product = BigNumber::FromParts(left.value * right.value,
                                             SaturatedExp(std::int64_t{left.exp} + right.exp));
    return product.NormalizeStep();
}

bool BigNumber::IsBiggerSlow(const BigNumber& amount) {
    normalize();
    BigNumber other = amount;
    other.normalize();
    return AtLeast(*this, other);
}

double BigNumber::ToDouble() const {
    // The power of ten is a float on purpose: amounts from 10^39 read as
    // infinite. (Past the float range the power is set to infinity outright:
    // narrowing such a double to float is not defined.)
    const double power = std::pow(10.0, static_cast<double>(exp));
    const float powerF = power > static_cast<double>(std::numeric_limits<float>::max())
                             ? std::numeric_limits<float>::infinity()
                             : static_cast<float>(power);
    return value * static_cast<double>(powerF);
}

const char* BigNumber::Suffix(int index) {
    if (index < 0 || index >= SUFFIX_COUNT) return nullptr;
    return kSuffixNames[static_cast<std::size_t>(index)];
}

BigNumber::Text BigNumber::ToText() {
    normalize();
    Text text;
    char* out = text.data;
    const auto put = [&out](std::string_view s) {
        std::memcpy(out, s.data(), s.size());
        out += s.size();
    };

    const double magnitude = std::fabs(value);
    if (magnitude < kFastTextLimit && exp >= 0 && exp < 3 * SUFFIX_COUNT) {
        // The usual case, in integers. Same rules as the general path below:
        // below 1 the integer part is 0 and the mantissa always counts as
        // fractional; from 1 up, "value mod its integer part is not 0" is
        // exactly "value is not whole".
        const auto whole = static_cast<std::int64_t>(magnitude);
        const bool fractional = exp >= 3 && (whole == 0 || magnitude != static_cast<double>(whole));
        std::int64_t rounded;
        if (fractional) {
            const double t = magnitude * 10.0;
            const auto ti = static_cast<std::int64_t>(t);
            const double rest = t - static_cast<double>(ti);  // exact
            rounded = ti + (rest >= 0.5 ? 1 : 0);
            // A product that rounded onto a half: its exact value decides.
            if (rest == 0.5 && std::fma(magnitude, 10.0, -t) < 0.0) rounded = ti;
        } else {
            rounded = whole + (magnitude - static_cast<double>(whole) >= 0.5 ? 1 : 0);
        }
        // A negative amount that rounds to 0 shows no sign.
        if (value < 0.0 && rounded != 0) *out++ = '-';
        if (fractional) {
            out = WriteWhole(out, static_cast<std::uint64_t>(rounded / 10));
            out[0] = '.';
            out[1] = static_cast<char>('0' + rounded % 10);
            out += 2;
        } else {
            out = WriteWhole(out, static_cast<std::uint64_t>(rounded));
        }
        const SuffixText& suffix = kSuffixes[static_cast<std::size_t>(exp / 3)];
        out[0] = suffix.text[0];
        out[1] = suffix.text[1];
        out += suffix.size;
        text.size = static_cast<std::size_t>(out - text.data);
        return text;
    }

    if (std::isnan(value)) {
        put("NaN");
    } else if (std::isinf(value)) {
        put(value > 0 ? "inf" : "-inf");
    } else {
        const double whole = std::trunc(value);
        const bool fractional = exp >= 3 && (whole == 0.0 || value != whole);
        // Formatting never consults the locale, so the decimal mark is always a point.
        if (fractional) {
            AppendScaled(out, RoundScaled(value, 10.0), 1);
        } else {
            AppendScaled(out, RoundScaled(value, 1.0), 0);
        }
        if (const char* suffix = Suffix(exp / 3)) {
            put(suffix);
        } else {
            // Past "aa" (10^84 and up) there are no more letters: the mantissa
            // keeps its usual form and the exponent is written out.
            *out++ = 'e';
            out = std::to_chars(out, text.data + Text::kCapacity, exp).ptr;
        }
    }
    text.size = static_cast<std::size_t>(out - text.data);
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
