#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace game {

// Text forms of a float as the interface shows them. The decimal mark is
// always a point, whatever the process locale, so every counter reads alike.

// The plain text of a float: the shortest digits that read back as the same
// float; written with an exponent ("1E+09", "1E-05") from 10^9 up and below
// 10^-4, as general-number formatting does.
std::string DefaultFloatText(float value);

// A composite format with one argument, value: "{0:0.00}" gives "2.50" for
// 2.5, "+{0:#,0}" gives "+1,234". Supported inside a placeholder: the index 0,
// an optional width (",5" right-aligns, ",-5" left-aligns) and an optional
// custom numeric pattern of '0', '#', '.', ',' with literal text around it.
// Rounds half away from zero on the float's first seven significant digits.
// An unsupported or broken format throws std::invalid_argument.
std::string FormatComposite(std::string_view format, float value);

}  // namespace game
