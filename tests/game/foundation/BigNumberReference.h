/*
 * Keeps an amount as a mantissa and a power of ten, and does arithmetic, comparison and short text
 * on such pairs. The From functions build pairs that are not normalised yet. Add and Substract
 * first raise the smaller exponent with Align; they, Multiply and Product all finish in Normalize.
 * IsBigger and ToString normalise their first argument in place, so a call can change the pair it
 * was given.
 */
#pragma once

// The big-number algorithms as they were before the fast paths, kept verbatim
// (on a plain pair) so a differential test can hold today's BigNumber to them:
// saves and texts depend on every bit of these results. Only defined for
// exponents away from the int limits, where the old code did no overflowing
// arithmetic.

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

namespace game::reference {

struct Number {
    double value = 0.0;
    int exp = 0;
};

constexpr int kMaxMagnitude = 28;
constexpr int kTenCubed = 1000;

inline const char* Suffix(int index) {
    static constexpr std::array<const char*, 28> kSuffixes = {
        "",  "a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m",
        "n", "o", "p", "q", "r", "s", "t", "u", "v", "w", "x", "y", "z", "aa",
    };
    // Index 27 is the last entry. nullptr sends ToString to its e form, as for exponent 84 (84 / 3
    // = 28).
    if (index < 0 || index >= 28) return nullptr;
    return kSuffixes[static_cast<std::size_t>(index)];
}

// The callers compare with 1000 in their own type, before widening. Negatives count as below: -5
// becomes (-0.005, 3).
inline Number Construct(bool belowThousand, double number) {
    Number n;
    if (belowThousand) {
        n.exp = 3;
        n.value = number / 1000.0;
        return n;
    }
    // The log10 of an infinity or a NaN does not convert to an int.
    if (!std::isfinite(number)) {
        n.exp = 0;
        n.value = number;
        return n;
    }
    // Truncated, and not brought to a multiple of 3: 50000 gives 5.0 at exponent 4.
    n.exp = static_cast<int>(std::log10(number));
    n.value = number / std::pow(10.0, n.exp);
    return n;
}
inline Number FromFloat(float number) { return Construct(number < 1000.0f, static_cast<double>(number)); }
inline Number FromDouble(double number) { return Construct(number < 1000.0, number); }
inline Number FromInt64(std::int64_t number) { return Construct(number < 1000, static_cast<double>(number)); }
inline Number FromUint64(std::uint64_t number) { return Construct(number < 1000u, static_cast<double>(number)); }

inline double Pow10(int n) { return std::pow(10.0, static_cast<double>(n)); }

inline void Align(Number& n, int target) {
    const int gap = target - n.exp;
    if (gap <= 0) return;
    if (gap <= kMaxMagnitude) {
        n.value = n.value / Pow10(gap);
    } else {
        // Past the gap the mantissa is dropped whatever it was, infinite or NaN included.
        n.value = 0.0;
    }
    n.exp = target;
}

inline void Normalize(Number& n) {
    // One step down per call. Negatives land here too: (-1, 3) becomes (-1000, 0), and the next
    // call makes it zero.
    if (n.value < 1.0 && n.exp != 0) {
        n.value *= kTenCubed;
        n.exp -= 3;
    } else if (n.value >= kTenCubed) {
        while (n.value >= kTenCubed && std::isfinite(n.value)) {
            // Dividing by 1000 instead could change the last bit.
            n.value *= 0.001;
            n.exp += 3;
        }
    } else if (n.value <= 0.0) {
        n.value = 0.0;
        n.exp = 0;
    }
    if (n.exp > 3) {
        // (2.5, 5) has remainder 2 and becomes (250, 3).
        const int r = n.exp % 3;
        n.value *= Pow10(r);
        n.exp -= r;
    }
}

inline void Add(Number& n, Number other) {
    if (n.exp > other.exp) {
        Align(other, n.exp);
    } else if (other.exp > n.exp) {
        Align(n, other.exp);
    }
    n.value += other.value;
    Normalize(n);
}

inline void Substract(Number& n, Number other) {
    if (n.exp > other.exp) {
        Align(other, n.exp);
    } else if (other.exp > n.exp) {
        Align(n, other.exp);
    }
    n.value -= other.value;
    Normalize(n);
}

inline void Multiply(Number& n, double factor) {
    // A negative or NaN factor leaves the mantissa as it is.
    if (factor >= 0.0) n.value *= factor;
    Normalize(n);
}

inline Number Product(const Number& left, const Number& right) {
    Number p = left;
    p.value *= right.value;
    p.exp += right.exp;
    Normalize(p);
    return p;
}

inline bool IsBigger(Number& n, Number other) {
    Normalize(n);
    Normalize(other);
    return n.exp > other.exp || (n.exp == other.exp && n.value >= other.value);
}

inline double ToDouble(const Number& n) {
    // As a float, the power is infinite from exponent 39 on.
    const float power = static_cast<float>(std::pow(10.0, static_cast<double>(n.exp)));
    return n.value * static_cast<double>(power);
}

inline void AppendScaled(std::string& out, double whole, int decimals) {
    // Whole doubles below this bound convert to long long exactly. With one decimal, whole counts
    // tenths: 123 prints as 12.3.
    if (std::fabs(whole) < 9.0e15) {
        auto v = static_cast<long long>(whole);
        if (v < 0) {
            out += '-';
            v = -v;
        }
        char buf[24];
        char* p = buf + sizeof buf;
        int written = 0;
        do {
            if (decimals == 1 && written == 1) *--p = '.';
            *--p = static_cast<char>('0' + v % 10);
            v /= 10;
            ++written;
        } while (v > 0 || (decimals == 1 && written < 2));
        out.append(p, buf + sizeof buf);
        return;
    }
    char buf[400];
    auto res = std::to_chars(buf, buf + sizeof buf, decimals == 1 ? whole / 10.0 : whole, std::chars_format::fixed,
                             decimals);
    out.append(buf, res.ptr);
}

inline double RoundScaled(double v, double scale) {
    const double t = v * scale;
    double r = std::round(t);
    // The product itself may have been rounded onto the half, and fma recovers what was lost. 0.35
    // * 10 gives 3.5, but the stored 0.35 is slightly less, so the result is 3, not 4.
    if (std::fabs(t - std::trunc(t)) == 0.5) {
        const double err = std::fma(v, scale, -t);
        if (err != 0.0 && ((t > 0) != (err > 0))) r = std::trunc(t);
    }
    return r;
}

inline std::string ToString(Number& n) {
    Normalize(n);
    if (std::isnan(n.value)) return "NaN";
    if (std::isinf(n.value)) return n.value > 0 ? "inf" : "-inf";
    const double whole = std::trunc(n.value);
    const bool fractional = n.exp >= 3 && (whole == 0.0 || n.value != whole);
    std::string text;
    if (fractional) {
        AppendScaled(text, RoundScaled(n.value, 10.0), 1);
    } else {
        AppendScaled(text, RoundScaled(n.value, 1.0), 0);
    }
    if (const char* suffix = Suffix(n.exp / 3)) {
        text += suffix;
    } else {
        text += 'e';
        text += std::to_string(n.exp);
    }
    return text;
}

}  // namespace game::reference
