#include "game/foundation/NumberText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace game {

namespace {

// Exponent form from this decimal exponent on (the general format's
// precision for a float).
constexpr int kFloatGeneralPrecision = 9;

std::string NonFiniteText(float value) {
    if (std::isnan(value)) return "NaN";
    return value > 0 ? "Infinity" : "-Infinity";
}

// Splits a float's scientific text into its significant digits and decimal
// exponent: 1234.5 -> {"12345", 3}.
struct Digits {
    std::string digits;
    int exponent = 0;
    bool negative = false;
};

Digits SplitScientific(const char* first, const char* last) {
    Digits d;
    const char* p = first;
    if (p != last && *p == '-') {
        d.negative = true;
        ++p;
    }
    for (; p != last && *p != 'e'; ++p) {
        if (*p != '.') d.digits.push_back(*p);
    }
    if (p != last) std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), last, d.exponent);
    return d;
}

Digits ShortestDigits(float value) {
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    Digits d = SplitScientific(buf, res.ptr);
    while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
    return d;
}

// Seven significant digits, the precision at which a float is laid into a pattern.
Digits SevenDigits(float value) {
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, 6);
    return SplitScientific(buf, res.ptr);
}

struct Pattern {
    std::string prefix;
    std::string suffix;
    int minInt = 0;
    int minDec = 0;
    int maxDec = 0;
    bool grouping = false;
};

[[noreturn]] void Fail(std::string_view format, const std::string& problem) {
    throw std::invalid_argument("format \"" + std::string(format) + "\": " + problem);
}

Pattern ParsePattern(std::string_view spec, std::string_view whole) {
    Pattern p;
    const auto isNumberChar = [](char c) { return c == '0' || c == '#' || c == '.' || c == ','; };
    const auto first = spec.find_first_of("0#.");
    if (first == std::string_view::npos) Fail(whole, "no digit placeholder in \"" + std::string(spec) + "\"");
    std::size_t last = first;
    for (std::size_t i = first; i < spec.size(); ++i) {
        if (isNumberChar(spec[i])) last = i;
    }
    p.prefix = std::string(spec.substr(0, first));
    p.suffix = std::string(spec.substr(last + 1));
    for (char c : p.prefix + p.suffix) {
        if (std::string_view("%;\\'\"").find(c) != std::string_view::npos) {
            Fail(whole, std::string("unsupported character '") + c + "'");
        }
    }
    bool afterPoint = false;
    bool seenDigit = false;
    for (std::size_t i = first; i <= last; ++i) {
        const char c = spec[i];
        if (c == '.') {
            if (afterPoint) Fail(whole, "two decimal points");
            afterPoint = true;
        } else if (c == ',') {
            if (!afterPoint && seenDigit) p.grouping = true;
        } else if (c == '0' || c == '#') {
            seenDigit = true;
            if (afterPoint) {
                ++p.maxDec;
                if (c == '0') p.minDec = p.maxDec;
            } else if (c == '0') {
                ++p.minInt;
            }
        } else {
            Fail(whole, std::string("unsupported character '") + c + "' among the digits");
        }
    }
    return p;
}

// value laid into a custom pattern, halves rounded away from zero.
std::string CustomText(float value, const Pattern& p) {
    if (!std::isfinite(value)) return NonFiniteText(value);
    const Digits d = SevenDigits(value);
    // d.digits (7 of them) x 10^(exponent - 6); scale by 10^maxDec and keep
    // the whole part of that.
    const int shift = d.exponent - 6 + p.maxDec;
    std::string scaled;
    if (shift >= 0) {
        scaled = d.digits + std::string(static_cast<std::size_t>(shift), '0');
    } else {
        const int keep = static_cast<int>(d.digits.size()) + shift;
        if (keep < 0) {
            scaled = "0";
        } else {
            scaled = keep == 0 ? "0" : d.digits.substr(0, static_cast<std::size_t>(keep));
            if (d.digits[static_cast<std::size_t>(keep)] >= '5') {
                int i = static_cast<int>(scaled.size()) - 1;
                for (; i >= 0 && scaled[static_cast<std::size_t>(i)] == '9'; --i) scaled[static_cast<std::size_t>(i)] = '0';
                if (i < 0) {
                    scaled.insert(scaled.begin(), '1');
                } else {
                    ++scaled[static_cast<std::size_t>(i)];
                }
            }
        }
    }
    scaled.erase(0, std::min(scaled.find_first_not_of('0'), scaled.size()));
    const bool zero = scaled.empty();
    const std::size_t width = static_cast<std::size_t>(p.maxDec + p.minInt);
    if (scaled.size() < width) scaled.insert(0, width - scaled.size(), '0');

    std::string whole = scaled.substr(0, scaled.size() - static_cast<std::size_t>(p.maxDec));
    std::string fraction = scaled.substr(whole.size());
    while (static_cast<int>(fraction.size()) > p.minDec && fraction.back() == '0') fraction.pop_back();
    if (p.grouping) {
        for (int i = static_cast<int>(whole.size()) - 3; i > 0; i -= 3) whole.insert(static_cast<std::size_t>(i), ",");
    }

    std::string out;
    if (d.negative && !zero) out += '-';
    out += p.prefix;
    out += whole;
    if (!fraction.empty()) {
        out += '.';
        out += fraction;
    }
    out += p.suffix;
    return out;
}

}  // namespace

std::string DefaultFloatText(float value) {
    if (!std::isfinite(value)) return NonFiniteText(value);
    const Digits d = ShortestDigits(value);
    const int n = static_cast<int>(d.digits.size());
    std::string out = d.negative ? "-" : "";
    if (d.exponent > -5 && d.exponent < std::max(n, kFloatGeneralPrecision)) {
        if (d.exponent >= 0) {
            const int wholeDigits = d.exponent + 1;
            if (wholeDigits >= n) {
                out += d.digits;
                out.append(static_cast<std::size_t>(wholeDigits - n), '0');
            } else {
                out += d.digits.substr(0, static_cast<std::size_t>(wholeDigits));
                out += '.';
                out += d.digits.substr(static_cast<std::size_t>(wholeDigits));
            }
        } else {
            out += "0.";
            out.append(static_cast<std::size_t>(-d.exponent - 1), '0');
            out += d.digits;
        }
        return out;
    }
    out += d.digits[0];
    if (n > 1) {
        out += '.';
        out += d.digits.substr(1);
    }
    out += 'E';
    out += d.exponent < 0 ? '-' : '+';
    const int e = std::abs(d.exponent);
    if (e < 10) out += '0';
    out += std::to_string(e);
    return out;
}

std::string FormatComposite(std::string_view format, float value) {
    std::string out;
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        if (c == '}') {
            if (i + 1 < format.size() && format[i + 1] == '}') {
                out += '}';
                ++i;
                continue;
            }
            Fail(format, "unmatched '}'");
        }
        if (c != '{') {
            out += c;
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '{') {
            out += '{';
            ++i;
            continue;
        }
        const std::size_t close = format.find('}', i);
        if (close == std::string_view::npos) Fail(format, "unclosed '{'");
        const std::string_view item = format.substr(i + 1, close - i - 1);
        const std::size_t colon = item.find(':');
        const std::string_view head = item.substr(0, colon);
        const std::string_view spec = colon == std::string_view::npos ? std::string_view{} : item.substr(colon + 1);

        const std::size_t comma = head.find(',');
        const std::string_view index = head.substr(0, comma);
        if (index != "0") Fail(format, "placeholder \"{" + std::string(item) + "}\" must refer to argument 0");
        int align = 0;
        if (comma != std::string_view::npos) {
            const std::string_view a = head.substr(comma + 1);
            auto [ptr, ec] = std::from_chars(a.data(), a.data() + a.size(), align);
            if (ec != std::errc{} || ptr != a.data() + a.size()) Fail(format, "bad width \"" + std::string(a) + "\"");
        }

        std::string text = spec.empty() ? DefaultFloatText(value) : CustomText(value, ParsePattern(spec, format));
        const std::size_t w = static_cast<std::size_t>(std::abs(align));
        if (text.size() < w) {
            if (align > 0) {
                text.insert(0, w - text.size(), ' ');
            } else {
                text.append(w - text.size(), ' ');
            }
        }
        out += text;
        i = close;
    }
    return out;
}

}  // namespace game
