#pragma once
// Readable names for the cases of parameterised tests, so a failure and ctest's list say which
// case it was ("count_3p5", "Level2_x4") instead of an index or the case's raw bytes.
#include <cctype>
#include <cstdio>
#include <string>

namespace testnames {

// A gtest name from any text: letters and digits kept, a '.' between digits becomes 'p', a '-'
// before a digit becomes "minus", every other run of characters one '_'.
inline std::string Readable(const std::string& text) {
  std::string out;
  auto digit = [&text](size_t i) { return i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); };
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (std::isalnum(static_cast<unsigned char>(c))) {
      out += c;
    } else if (c == '.' && i > 0 && digit(i - 1) && digit(i + 1)) {
      out += 'p';
    } else if (c == '-' && digit(i + 1)) {
      if (!out.empty() && out.back() != '_') out += '_';
      out += "minus";
    } else if (!out.empty() && out.back() != '_') {
      out += '_';
    }
  }
  while (!out.empty() && out.back() == '_') out.pop_back();
  return out.empty() ? "blank" : out;
}

// A number as a name: 0.5 -> "0p5", -2 -> "minus2".
inline std::string Number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  return Readable(text);
}

}  // namespace testnames
